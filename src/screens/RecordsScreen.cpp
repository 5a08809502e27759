/*
 * Shows the stored play history as pages of stages or of recent runs. Awake loads the statistics,
 * orders the stages, finds the widgets and builds a fixed set of rows; after that, changing the
 * tab or page only alters view and page and calls Refresh, which refills the same rows. Watch uses
 * the same page arithmetic to get from a pressed row back to its run and start the replay.
 */
#include "screens/RecordsScreen.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ports.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ReplayWatch.h"

namespace gv {

GV_REGISTER_COMPONENT(RecordsScreen);

namespace {

const Color kTabOn{1, 1, 1, 1};
const Color kTabOff{0.45f, 0.45f, 0.45f, 1};

template <class T>
T* Below(GameObject& root, const char* path) {
    // Gives null both when the path finds no object and when the object lacks the component.
    GameObject* o = root.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Only 1 takes the singular: "1 turn", but "0 turns".
std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "2026-12-25T09:40:04Z" -> "12-25 09:40"
std::string ShortTime(const std::string& time) {
    // Shorter text is returned as it stands, since substr throws when its start lies past the end.
    if (time.size() < 16) return time;
    return time.substr(5, 5) + " " + time.substr(11, 5);
}

}  // namespace

std::string RecordsScreen::TotalsText(const HistoryStats& s) {
    return "Played " + std::to_string(s.played) + "   Won " + std::to_string(s.won) + "\nKills " +
           std::to_string(s.kills) + "   Gold earned " + std::to_string(s.gold);
}

std::pair<std::string, std::string> RecordsScreen::StageLines(const StageRecord& r) {
    // An endless stage has no win to count, so it shows its runs and the longest one instead.
    if (r.endless) return {Plural(r.played, "run", "runs"), "longest " + Plural(r.longestRun, "turn", "turns")};
    return {"Won " + std::to_string(r.won) + " of " + std::to_string(r.played) + " (" +
                std::to_string(r.WinPercent()) + "%)",
            r.bestTurns > 0 ? "best win in " + Plural(r.bestTurns, "turn", "turns") : "no win yet"};
}

std::pair<std::string, std::string> RecordsScreen::RecentLines(const HistoryEntry& e) {
    std::string outcome = e.result;
    // The cause is added in brackets only for a run that was not won and has one recorded.
    if (!e.Won() && !e.cause.empty()) outcome += " (" + e.cause + ")";
    return {outcome + " · " + ShortTime(e.time),
            Plural(e.turns, "turn", "turns") + " · " + Plural(e.kills, "kill", "kills") + " · " +
                std::to_string(e.gold) + " gold"};
}

void RecordsScreen::Bind(const char* path, void (RecordsScreen::*action)()) {
    Button* button = Below<Button>(Owner(), path);
    // A missing button costs only its own action: it is logged and the rest of the screen goes on
    // working.
    if (!button) {
        Log::Warning(std::string("The Records screen has no button ") + path);
        return;
    }
    button->onClick.AddListener([this, action] { (this->*action)(); });
}

void RecordsScreen::Awake() {
    // Without file access stats keeps its initial value, and the screen is still built.
    if (IFiles* files = GetWorld().Files()) stats = StageHistory::Of(GetWorld()).Load(*files);
    // These are pointers into stats.stages, so that container must not be replaced or lose entries
    // while the screen is in use.
    for (const auto& item : stats.stages) stageItems.push_back(&item);
    // Normal stages in play order, then the endless clusters.
    std::stable_sort(stageItems.begin(), stageItems.end(), [](auto* a, auto* b) {
        // When just one of the two is endless, the other goes first; the stage number decides only
        // within the same kind.
        if (a->second.endless != b->second.endless) return !a->second.endless;
        return a->second.stage < b->second.stage;
    });
    GameObject& self = Owner();
    textTotals = Below<Text>(self, "TextTotals");
    textPage = Below<Text>(self, "Pager/TextPage");
    textEmpty = Below<Text>(self, "TextEmpty");
    textMessage = Below<Text>(self, "TextMessage");
    tabStages = Below<Button>(self, "ButtonTabStages");
    tabRecent = Below<Button>(self, "ButtonTabRecent");
    buttonPrev = Below<Button>(self, "Pager/ButtonPrev");
    buttonNext = Below<Button>(self, "Pager/ButtonNext");
    Bind("ButtonTabStages", &RecordsScreen::ShowStages);
    Bind("ButtonTabRecent", &RecordsScreen::ShowRecent);
    Bind("Pager/ButtonPrev", &RecordsScreen::PreviousPage);
    Bind("Pager/ButtonNext", &RecordsScreen::NextPage);
    // The rows must exist before Show, because its Refresh fills only what is in the list.
    BuildRows();
    // The list a player most likely came for: what they just played.
    Show(stats.recent.empty() ? View::Stages : View::Recent);
}

void RecordsScreen::BuildRows() {
    GameObject* parent = Owner().Find("Rows");
    if (!parent) {
        Log::Warning("The Records screen has no \"Rows\"");
        return;
    }
    for (int i = 0; i < kRowsPerPage; ++i) {
        GameObject* o = GetWorld().GetResources().Instantiate(kRowTemplate, parent);
        // If the template cannot be made, building stops here, and Refresh works with the rows
        // made so far.
        if (!o) return;
        o->SetName("Row" + std::to_string(i));
        // Row 0 stays at the top and each further row lies one kRowStep lower, hence the negative
        // y.
        if (auto* rect = o->GetComponent<RectTransform>())
            rect->anchoredPosition = {0, -kRowStep * static_cast<float>(i)};
        Row row{o, Below<Text>(*o, "TextName"), Below<Text>(*o, "TextDetail"),
                Below<Text>(*o, "TextMore"), Below<Button>(*o, "ButtonWatch")};
        // The listener keeps the row's position, not a run, because the same row shows different
        // runs as the page changes.
        if (row.watch) row.watch->onClick.AddListener([this, i] { Watch(i); });
        rows.push_back(row);
    }
}

int RecordsScreen::ItemCount() const {
    return view == View::Stages ? static_cast<int>(stageItems.size())
                                : static_cast<int>(stats.recent.size());
}

int RecordsScreen::PageCount() const {
    // Division rounding up: with 4 rows to a page, 9 items would give (9 + 3) / 4 = 3 pages. An
    // empty list still counts as one page, so the page text reads "1/1".
    return std::max(1, (ItemCount() + kRowsPerPage - 1) / kRowsPerPage);
}

void RecordsScreen::Show(View v) {
    view = v;
    // The other list may have fewer pages, so the old page number cannot be carried over.
    page = 0;
    Refresh();
}

void RecordsScreen::NextPage() {
    // Held at the last page, as PreviousPage holds at 0, so a call beyond either end just redraws.
    page = std::min(page + 1, PageCount() - 1);
    Refresh();
}

void RecordsScreen::PreviousPage() {
    page = std::max(page - 1, 0);
    Refresh();
}

void RecordsScreen::Watch(int row) {
    // Stage rows sum up many runs and have no single replay to start.
    if (view != View::Recent) return;
    int item = page * kRowsPerPage + row;
    if (item < 0 || item >= static_cast<int>(stats.recent.size())) return;
    // The list is shown from its end: of 10 entries, item 0 is index 9 and item 3 is index 6.
    // Refresh uses the same formula, and the two must agree or the button would start another run
    // than the one shown.
    const HistoryEntry& entry = stats.recent[stats.recent.size() - 1 - static_cast<size_t>(item)];
    std::string why;
    // On success nothing more is done here; on failure the reason goes into the message text,
    // which is hidden if the reason is empty.
    if (ReplayWatch::Start(GetWorld(), entry, why)) return;
    if (textMessage) {
        textMessage->text = why;
        textMessage->Owner().SetActive(!why.empty());
    }
}

void RecordsScreen::Refresh() {
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        int item = page * kRowsPerPage + static_cast<int>(i);
        // On the last page the rows beyond the end of the list are hidden and keep their old
        // texts.
        bool shown = item < ItemCount();
        row.root->SetActive(shown);
        if (!shown) continue;
        bool watchable = false;
        std::string name;
        std::pair<std::string, std::string> lines;
        if (view == View::Stages) {
            const StageRecord& r = stageItems[static_cast<size_t>(item)]->second;
            name = r.name.empty() ? "Stage " + std::to_string(r.stage) : r.name;
            lines = StageLines(r);
        } else {
            const HistoryEntry& e = stats.recent[stats.recent.size() - 1 - static_cast<size_t>(item)];
            name = e.name.empty() ? "Stage " + std::to_string(e.stage) : e.name;
            lines = RecentLines(e);
            // Set only for a run with a stored replay, so the watch button stays hidden on stage
            // rows.
            watchable = !e.replay.empty();
        }
        if (row.name) row.name->text = name;
        if (row.detail) row.detail->text = lines.first;
        if (row.more) row.more->text = lines.second;
        if (row.watch) row.watch->Owner().SetActive(watchable);
    }
    if (textTotals) textTotals->text = TotalsText(stats);
    if (textPage) textPage->text = std::to_string(page + 1) + "/" + std::to_string(PageCount());
    // The pager is hidden when everything fits on one page.
    if (GameObject* pager = Owner().Find("Pager")) pager->SetActive(PageCount() > 1);
    if (textEmpty) textEmpty->Owner().SetActive(ItemCount() == 0);
    if (buttonPrev) buttonPrev->interactable = page > 0;
    if (buttonNext) buttonNext->interactable = page + 1 < PageCount();
    // Brightens the tab of the current view and greys the other; the buttons themselves stay
    // usable.
    for (auto [tab, on] : {std::pair{tabStages, view == View::Stages}, {tabRecent, view == View::Recent}})
        if (tab)
            if (auto* image = tab->GetComponent<Image>()) image->color = on ? kTabOn : kTabOff;
}

// Collects the visible rows as text, three lines each for name, detail and more, with an empty
// line where a widget is missing. Hidden rows are left out because their texts may be from an
// earlier page.
std::vector<std::string> RecordsScreen::RowTexts() const {
    std::vector<std::string> out;
    for (const Row& row : rows)
        if (row.root->ActiveSelf())
            out.push_back((row.name ? row.name->text : "") + "\n" + (row.detail ? row.detail->text : "") +
                          "\n" + (row.more ? row.more->text : ""));
    return out;
}

}  // namespace gv
