#pragma once
// ReplayWatch: plays a kept stage again in the real in-game scene, as it was played, for the
// Records screen's Watch buttons, then returns to the Records screen.
//
// Watching changes nothing the player keeps: for its length the World works on an in-memory
// overlay of its files (the record, the history, the journal and every other file stay as they
// were on disk), the game record, the run and the skills are put back as they were when it
// ends, and the board takes no input but the replay's. ReplayControls, the overlay drawn over
// the in-game scene, feeds the recorded inputs one by one when the game is ready for each, with
// a pause between them so a player can follow; the World's time scale (the animation speed,
// 1x to 3x) sets the pace, and the overlay pauses it or leaves.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "persistence/SaveData.h"
#include "persistence/StageJournal.h"

namespace gv {

class Button;
class Skill;
class IAttributionSdk;
class IFiles;
class Text;
class World;
struct HistoryEntry;
struct StageClusterDefinition;
struct StageDefinition;
struct Weapon;
struct Skin;

// A kept replay read for watching; nullopt and a one-line reason a player can read when it
// cannot be watched (damaged, or recorded under other rules than these).
std::optional<ParsedJournal> ReadReplay(const std::string& text, std::string& why);

class ReplayWatch {
public:
    static constexpr const char* kControlsTemplate = "Prefabs/UI/ReplayControls";

    // The watch of the World (one per World).
    static ReplayWatch& Of(World& world);

    // Starts watching the entry's replay: false, with a one-line reason, when it cannot be.
    static bool Start(World& world, const HistoryEntry& entry, std::string& why);
    // Ends the watch (at once when none runs): the player's files, record, run and speed back as
    // they were, then the Records screen.
    static void Finish(World& world);
    static bool Active(World& world) { return Of(world).active; }

    const std::string& StageName() const { return stageName; }

private:
    void Snapshot(World& world);
    void Restore(World& world);

    bool active = false;
    std::optional<ParsedJournal> journal;
    std::string stageName;
    std::shared_ptr<IFiles> playerFiles;
    std::shared_ptr<IAttributionSdk> attribution;
    // What the stage may change in memory, as it was before the watch.
    SaveData record;
    std::vector<int> skillLevels, skillCooltimes;
    std::vector<Skill*> equipedSkills;
    const StageClusterDefinition* cluster = nullptr;
    const StageDefinition* stage = nullptr;
    int dungeonGold = 0, dungeonEnchant = 0, diedBosses = 0;
    bool firstDeath = true, continueWeapon = false, watchedRV = false;
    Weapon* startWeapon = nullptr;
    Skin* startSkin = nullptr;
    std::vector<Weapon*> equipedWeapons;
    Json run;  // the run's state (gold, weapons and bonuses of the run)
    float timeScale = 1;
};

// The overlay of a watched replay: a bar with the stage, pause, speed and exit, and a cover that
// keeps the board's input off. It lives across the scene change into the in-game scene.
class ReplayControls : public Component {
public:
    // Game seconds between two inputs, so each can be followed.
    static constexpr float kPause = 0.6f;

    void Awake() override;
    void Update() override;
    // Keeps the guided stage's panels and pointing finger hidden (after the turn's sequences,
    // which may open the next panel).
    void LateUpdate() override;

    void TogglePause();
    void NextSpeed();
    void Exit() { ReplayWatch::Finish(GetWorld()); }

    bool Paused() const { return paused; }
    bool Finished() const { return finished; }
    // The turn whose board differed from the recording, 0 while all agree.
    int DifferingTurn() const { return differingTurn; }
    // Recorded inputs applied so far.
    size_t Applied() const { return applied; }

private:
    // Hands the game the next recorded input once it is ready for it and the pause has passed;
    // notes a board that differs from the recording and the stage's end.
    void Step();
    void ShowMessage(const std::string& line);
    void Redraw();

    size_t applied = 0;
    float sinceLast = 0;
    bool paused = false;
    bool finished = false;
    int differingTurn = 0;
    int speed = 1;
    bool stageLineHidden = false;  // in the in-game scene shown now
    Text* textStatus = nullptr;
    Text* textSpeed = nullptr;
    Text* textPause = nullptr;
    Text* textMessage = nullptr;
};

}  // namespace gv
