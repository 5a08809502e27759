#pragma once
// StageJournalRecorder: keeps "stage.journal" (persistence/StageJournal) while a stage is played,
// so that a game killed mid-stage can be resumed exactly, and rebuilds the stage from it.
//
// Writing: when the in-game scene loads, the rules stream's state is taken; when the stage
// starts, the header (that state, the stage, the run and the game record) replaces any older
// journal; every input the game accepts is appended with its turn, and once the turn has settled
// (the board still, the coins it collected credited), the board hash and the currencies. The end of
// the stage (won, lost, given up) removes the file. Leaving the program mid-stage keeps it.
//
// Resuming: the game record and the run go back to the stage start, the stage's scene is loaded
// with the rules stream as it was, and the inputs are handed to the game again, each when the
// game is ready for it, frame after frame without drawing. Every turn's hash must match the
// journal's; the player then gets the board of the last completed turn, with every coin, kill
// and reward counted once. A journal cut off while the game waited for a choice (a magic offer,
// a fate card, the revive panel) hands the board over with that choice open. A journal that
// cannot be read or replayed is set aside with one log line and the stage is given up.
//
// Per World; the game reaches it through the static hooks below.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/StageJournal.h"

namespace gv {

class World;

class StageJournalRecorder {
public:
    // --- hooks of the game ---
    // The in-game scene is about to be built.
    static void SceneLoading(World& world);
    // GameManager::StartGame, before the run is reset for the new stage.
    static void StageStarted();
    // An input the game accepted: {"move":[x,y]}, {"skill":k}, {"magic":i}, {"fate":k},
    // {"revive":true}, {"giveup":true}, {"closed":popup}. The turn is added here.
    static void Input(nlohmann::json input);
    // Every frame of the in-game controller: writes the hash of a turn that came to rest.
    static void Frame();
    // The stage has ended ("won", "lost"): the journal is finished and removed.
    static void StageEnded(const std::string& result);
    // The in-game scene goes away (a change of scene gives the stage up; quitting keeps it).
    static void SceneLeft();
    static void Quitting();

    // --- resuming ---
    // The unfinished stage's journal in the data directory, if any; a damaged one is set aside
    // with one log line and nullopt returned.
    static std::optional<ParsedJournal> Unfinished(World& world);
    // Rebuilds the unfinished stage and hands it to the player. Call outside a frame
    // (World::RunAfterFrame). False (after one log line) when it could not be rebuilt: the
    // journal is set aside and the record is left at the stage's start.
    static bool Resume(World& world);
    // The player declines to continue: the stage counts as given up and its journal goes.
    static void GiveUp(World& world);
    // Whether a journal is being replayed right now (inputs come from it, not the player).
    static bool Replaying();

    // --- watching a kept stage (screens/ReplayWatch drives the replay at its own pace) ---
    // The run's state (the run's gold, weapons and bonuses), as a header keeps it, and back.
    static nlohmann::json RunState();
    static void RestoreRunState(const nlohmann::json& run);
    // Hands the next journal input to the game when the game is ready for it. True while inputs
    // remain.
    bool ApplyNext(World& world);

    // Called with the whole text of every journal of a stage that ended, before the file is
    // removed (a replay kept of the stage).
    std::function<void(const std::string& journalText)> OnStageFinished;
    static StageJournalRecorder& Of(World& world);

    // Per-World state.
    std::string rngAtLoad;
    bool recording = false;
    bool stageStartedInScene = false;
    bool turnPending = false;
    bool quitting = false;
    std::string lastHash;
    // While resuming: the journal's entries and how far the replay got.
    const ParsedJournal* replay = nullptr;
    size_t replayAt = 0;
    bool replayFailed = false;
    std::string replayWhy;

private:
    void SetRecording(bool on);
    void Append(World& world, const nlohmann::json& entry);
    static void KeepTakingsOfLastTurn(const std::string& journalText);
    void Finish(World& world, const std::string& result);
    void SetAside(World& world, const std::string& why);
};

}  // namespace gv
