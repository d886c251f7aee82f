#pragma once
// The story scene's handlers for its timeline's signals: the captions give way to the first
// shot, the soldier's pistol flashes, and the game scene opens. Once the story has played to
// its end in this run, any key, mouse or gamepad button or touch skips it (straight to the
// game scene) and `skipHint` shows.

#include "platform/core/Component.h"
#include "platform/core/NamedHandlers.h"
#include "platform/render/ParticleBurst.h"

class StorySignalEvents : public engine::Behaviour, public engine::NamedHandlerProvider {
    NF_COMPONENT(StorySignalEvents)
  public:
    engine::Ref<engine::GameObject> timelineCaptions;
    engine::Ref<engine::GameObject> timelineShoot1;
    engine::Ref<engine::ParticleBurst> muzzleFlash;
    // Shown only while skipping is allowed (optional).
    engine::Ref<engine::GameObject> skipHint;

    void Reflect(engine::FieldVisitor& v) override;
    void DeclareHandlers(engine::NamedHandlerTable& table) override;
    void OnEnable() override;
    void OnFrame() override;

    // Deactivates timelineCaptions, then activates timelineShoot1.
    void OnStoryCaptionsEnd();
    // Plays the muzzle flash once.
    void OnSoldierPistolMuzzleFlash();
    // Loads "GameScene"; from then on the story may be skipped in this run.
    void OnEnterGameScene();

    // The story has reached the game scene once in this process.
    static bool CanSkip() { return playedThrough; }
    static void ResetPlayedForTests() { playedThrough = false; }

  private:
    static bool playedThrough;
    bool leaving = false;
};
