#pragma once
// RecordsScreen: the "Records" scene's page of the player's history — totals at the top, then
// one of two lists a page of rows at a time: every stage played (win rate and the best win in
// fewest turns; the longest run of each endless cluster) or the last twenty stages, each with a
// Watch button that replays it in the in-game scene. The figures come from the stage history's
// index, so the page opens at the cost of reading it, however long the history is.

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "persistence/StageHistory.h"

namespace gv {

class Button;
class GameObject;
class Text;

class RecordsScreen : public Component {
public:
    static constexpr const char* kRowTemplate = "Prefabs/UI/RecordsRow";
    static constexpr int kRowsPerPage = 7;
    static constexpr float kRowStep = 100;

    enum class View { Stages, Recent };

    void Awake() override;

    void Show(View view);
    void ShowStages() { Show(View::Stages); }
    void ShowRecent() { Show(View::Recent); }
    void NextPage();
    void PreviousPage();
    // Replays the entry shown in the row (recent view only); when it cannot be, says why in one
    // line under the list.
    void Watch(int row);

    View CurrentView() const { return view; }
    int Page() const { return page; }
    int PageCount() const;
    // The row texts as shown (their three lines), for tests and the screen audit.
    std::vector<std::string> RowTexts() const;

    static std::string TotalsText(const HistoryStats& stats);
    // The two lines under a row's name: short enough for a phone at the largest text size.
    static std::pair<std::string, std::string> StageLines(const StageRecord& record);
    static std::pair<std::string, std::string> RecentLines(const HistoryEntry& entry);

private:
    struct Row {
        GameObject* root = nullptr;
        Text* name = nullptr;
        Text* detail = nullptr;
        Text* more = nullptr;
        Button* watch = nullptr;
    };
    void BuildRows();
    void Bind(const char* path, void (RecordsScreen::*action)());
    void Refresh();
    // The entries of the open view: stage keys or recent positions, newest first.
    int ItemCount() const;

    HistoryStats stats;
    std::vector<const std::pair<const std::string, StageRecord>*> stageItems;
    std::vector<Row> rows;
    View view = View::Stages;
    int page = 0;
    Text* textTotals = nullptr;
    Text* textPage = nullptr;
    Text* textEmpty = nullptr;
    Text* textMessage = nullptr;  // why a replay cannot be watched
    Button* tabStages = nullptr;
    Button* tabRecent = nullptr;
    Button* buttonPrev = nullptr;
    Button* buttonNext = nullptr;
};

}  // namespace gv
