#pragma once
// The best-run lines. At start it shows the stored record of the chosen difficulty in
// `bestText` ("BEST: NIGHT 4 · 612 KILLS" at Normal, "BEST (EASY): ..." otherwise; its object
// hidden while there is none), which is all the start screen uses.
// In the game scene, when the player dies, it shows this run in `runText`, keeps it in the
// record file when it beats the best, and then shows "NEW BEST!" in `bestText`, else the
// best it did not beat.

#include <filesystem>
#include <optional>

#include "foundation/MessageObject.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "waves/WaveDifficulty.h"
#include "world/BestRun.h"

class BestRunPanel : public engine::Behaviour {
    NF_COMPONENT(BestRunPanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayerDeath(const Quorvel::MessageObject* data);
    // Compares `run` with the stored best, saves it when it is better and shows both lines;
    // only the first run of a scene counts.
    void RecordRun(const BestRun& run);
    // The night reached and the kills so far, from the game world's wave manager and kill
    // statistics.
    static BestRun CurrentRun();

    // "NEW BEST!" in English.
    static constexpr const char* kNewBestKey = "run.new_best";
    // A run in the current language: "NIGHT 3 · 498 KILLS" in English.
    std::string Describe(const BestRun& run);

    engine::Ref<engine::Label> runText;   // this run; empty on the start screen
    engine::Ref<engine::Label> bestText;  // the record, or "NEW BEST!"
    engine::Color newBestColor{1.0f, 0.82f, 0.3f, 1.0f};

  private:
    void ShowBest(const std::optional<BestRun>& best);
    // The game scene's run difficulty; outside it, the one the settings choose.
    const WaveDifficulty& RunDifficulty() const;

    std::filesystem::path file;
    engine::Color bestColor;  // bestText's authored colour
    bool recorded = false;
};
