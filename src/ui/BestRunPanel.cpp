#include "ui/BestRunPanel.h"

#include <cctype>
#include <string>

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "items/KillStatistics.h"
#include "platform/settings/Settings.h"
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
    recorded = true;
    if (file.empty()) {
        file = BestRun::DefaultFile();
    }
    if (runText) {
        runText->text = run.Describe();
    }
    const std::string_view difficulty = RunDifficulty().name;
    const std::optional<BestRun> best = BestRun::Load(file, difficulty);
    if (!run.IsBetter(best)) {
        ShowBest(best);
        return;
    }
    run.Save(file, difficulty);
    if (bestText) {
        bestText->text = kNewBestText;
        bestText->color = newBestColor;
        bestText->gameObject().SetActive(true);
    }
}

const WaveDifficulty& BestRunPanel::RunDifficulty() const {
    const GameWorld* world = GameWorld::Instance();
    if (world != nullptr && world->waveManager) {
        return world->waveManager->Difficulty();
    }
    return WaveDifficulty::Named(engine::Settings::Of(engine()).current().game.difficulty);
}

void BestRunPanel::ShowBest(const std::optional<BestRun>& best) {
    if (!bestText) {
        return;
    }
    bestText->gameObject().SetActive(best.has_value());
    if (best) {
        // Normal's record reads as it always did; another difficulty's names it.
        const WaveDifficulty& difficulty = RunDifficulty();
        std::string heading = "BEST";
        if (difficulty.name != BestRun::kNormal) {
            heading += " (";
            for (const char c : difficulty.label) {
                heading += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            heading += ")";
        }
        bestText->text = heading + ": " + best->Describe();
        bestText->color = bestColor;
    }
}
