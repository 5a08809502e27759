/*
 * Decides once, in Awake, whether an unfinished stage exists, and either hides the dialog or fills
 * in its text and binds its two buttons. Both answers hide the dialog and leave the journal work
 * to StageJournalRecorder.
 */
#include "screens/ResumeDialog.h"

#include "board/StageJournalRecorder.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generation/StageCatalog.h"
#include "generation/StageClusterDefinition.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(ResumeDialog);

void ResumeDialog::Awake() {
    std::optional<ParsedJournal> journal = StageJournalRecorder::Unfinished(GetWorld());
    // Returning here also leaves the buttons unbound, so neither action can be started from a
    // dialog that has nothing to offer.
    if (!journal) {
        Owner().SetActive(false);
        return;
    }
    if (auto* body = FindWidget<Text>(Owner(), "Panel/TextBody")) {
        std::string name;
        if (StageClusterDefinition* cluster = StageCatalog::Get().Cluster(journal->header.cluster))
            for (const StageDefinition& stage : cluster->Stages)
                if (stage.StageIndex == journal->header.stage) name = stage.StageName;
        // A stage not found in the catalogue, or found without a name, is shown by its index, and
        // a journal without entries counts as turn 1: index 3 then reads "Stage 3, turn 1".
        body->text = (name.empty() ? "Stage " + std::to_string(journal->header.stage) : name) +
                     ", turn " + std::to_string(journal->entries.empty()
                                                    ? 1
                                                    : journal->entries.back().value("turn", 1));
    }
    if (auto* go = FindWidget<Button>(Owner(), "Panel/ButtonContinue"))
        go->onClick.AddListener([this] { Continue(); });
    if (auto* drop = FindWidget<Button>(Owner(), "Panel/ButtonGiveUp"))
        drop->onClick.AddListener([this] { GiveUp(); });
}

void ResumeDialog::Continue() {
    // The deferred call captures the World rather than this dialog, so it does not depend on the
    // dialog still existing when the frame is over.
    World& world = GetWorld();
    Owner().SetActive(false);
    // The rebuild loads the stage and plays its frames: not from inside this frame.
    world.RunAfterFrame([&world] { StageJournalRecorder::Resume(world); });
}

void ResumeDialog::GiveUp() {
    StageJournalRecorder::GiveUp(GetWorld());
    Owner().SetActive(false);
}

}  // namespace gv
