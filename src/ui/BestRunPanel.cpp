/*
 * Shows the stored best run at start and, on the player's death, builds this run from the game
 * world and weighs it against the record. The recorded flag links the two paths: once a run is
 * recorded, neither a second death nor a late start changes the lines.
 */
#include "ui/BestRunPanel.h"

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "items/KillStatistics.h"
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
    // A run recorded before the start has already filled bestText, which the stored record must
    // not overwrite.
    if (!recorded) {
        ShowBest(BestRun::Load(file));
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

BestRun BestRunPanel::CurrentRun() {
    BestRun run;
    // Whatever the world lacks keeps the default value of a new BestRun.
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
    recorded = true;
    // RecordRun can be called before OnStart has set the path.
    if (file.empty()) {
        file = BestRun::DefaultFile();
    }
    if (runText) {
        runText->text = run.Describe();
    }
    // Read before saving, since the comparison needs the earlier record; with no record, best is
    // empty.
    const std::optional<BestRun> best = BestRun::Load(file);
    if (!run.IsBetter(best)) {
        ShowBest(best);
        return;
    }
    run.Save(file);
    if (bestText) {
        bestText->text = kNewBestText;
        bestText->color = newBestColor;
        // ShowBest hides this object while there is no record, so a first record has to bring it
        // back.
        bestText->gameObject().SetActive(true);
    }
}

void BestRunPanel::ShowBest(const std::optional<BestRun>& best) {
    if (!bestText) {
        return;
    }
    bestText->gameObject().SetActive(best.has_value());
    if (best) {
        bestText->text = "BEST: " + best->Describe();
        bestText->color = bestColor;
    }
}
