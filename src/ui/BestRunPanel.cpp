/*
 * Loads, compares and saves the best run of one difficulty, and writes the outcome into two
 * labels. OnStart shows the stored record, while a player death goes through OnPlayerDeath and
 * CurrentRun into RecordRun, which either saves the run or falls back to ShowBest. The `recorded`
 * flag links the two paths: once a run has been taken, neither a later death nor a late OnStart
 * changes the labels. Both labels are optional, and the record is kept even when neither is set.
 */
#include "ui/BestRunPanel.h"

#include <cctype>
#include <string>

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "items/KillStatistics.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Texts.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

void BestRunPanel::Reflect(engine::FieldVisitor& v) {
    v("runText", runText);
    v("bestText", bestText);
    v("newBestColor", newBestColor);
}

void BestRunPanel::OnStart() {
    file = BestRun::DefaultFile();
    if (bestText) {
        bestColor = bestText->color;
    }
    // The observer is registered in OnEnable, so a run may already be recorded by now; loading the
    // best here would then overwrite its result.
    if (!recorded) {
        ShowBest(BestRun::Load(file, RunDifficulty().name));
    }
}

void BestRunPanel::OnEnable() {
    Quorvel::MessageCenter::AddMessageObserver(
        *this, NotificationDef::NOTIFICATION_ON_PLAYER_DEATH,
        [this](const Quorvel::MessageObject* data) { OnPlayerDeath(data); });
}

void BestRunPanel::OnDisable() {
    Quorvel::MessageCenter::RemoveAllObservers(*this);
}

void BestRunPanel::OnPlayerDeath(const Quorvel::MessageObject* /*data*/) {
    RecordRun(CurrentRun());
}

// A missing world, wave manager or kill statistics is no error: the matching field keeps the value
// a default BestRun gives it.
BestRun BestRunPanel::CurrentRun() {
    BestRun run;
    if (const GameWorld* world = GameWorld::Instance()) {
        if (world->waveManager) {
            run.night = world->waveManager->NightNumber();
        }
        if (world->killStatistics) {
            run.kills = world->killStatistics->KillCount();
        }
    }
    return run;
}

void BestRunPanel::RecordRun(const BestRun& run) {
    if (recorded) {
        return;
    }
    // Set before any other work, so a repeated death notification returns above and cannot compare
    // the run with the record it has just saved.
    recorded = true;
    // OnStart normally fills the path; this covers a run recorded before it.
    if (file.empty()) {
        file = BestRun::DefaultFile();
    }
    if (runText) {
        runText->text = Describe(run);
    }
    const std::string_view difficulty = RunDifficulty().name;
    // The old record must be read before Save, since it decides whether to save at all and is what
    // ShowBest displays when the run falls short.
    const std::optional<BestRun> best = BestRun::Load(file, difficulty);
    if (!run.IsBetter(best)) {
        ShowBest(best);
        return;
    }
    run.Save(file, difficulty);
    if (bestText) {
        bestText->text = engine::Texts::Of(engine()).Get(kNewBestKey);
        bestText->color = newBestColor;
        // With no earlier record ShowBest has hidden this object, so a first record has to switch
        // it on again.
        bestText->gameObject().SetActive(true);
    }
}

// Load, Save and the record's label all take their difficulty from here, which keeps a run from
// being compared with or stored under another difficulty's record.
const WaveDifficulty& BestRunPanel::RunDifficulty() const {
    const GameWorld* world = GameWorld::Instance();
    if (world != nullptr && world->waveManager) {
        return world->waveManager->Difficulty();
    }
    return WaveDifficulty::Chosen(engine::Settings::Of(engine()).current());
}

std::string BestRunPanel::Describe(const BestRun& run) {
    const std::string night = std::to_string(run.night);
    engine::Texts& texts = engine::Texts::Of(engine());
    // One kill has its own text, which is given only the night. Night 3 with 1 kill formats
    // run.result_one with "3"; with 0 kills it formats run.result with "3" and "0".
    if (run.kills == 1) {
        return texts.Format("run.result_one", night);
    }
    return texts.Format("run.result", {night, std::to_string(run.kills)});
}

void BestRunPanel::ShowBest(const std::optional<BestRun>& best) {
    if (!bestText) {
        return;
    }
    bestText->gameObject().SetActive(best.has_value());
    if (best) {
        // Normal's record reads as it always did; another difficulty's names it.
        const WaveDifficulty& difficulty = RunDifficulty();
        engine::Texts& texts = engine::Texts::Of(engine());
        bestText->text =
            difficulty.name == BestRun::kNormal
                ? texts.Format("run.best", Describe(*best))
                : texts.Format(
                      "run.best_at",
                      {texts.Get("difficulty." + std::string(difficulty.name)), Describe(*best)});
        bestText->color = bestColor;
    }
}
