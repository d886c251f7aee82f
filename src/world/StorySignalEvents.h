#pragma once
// The story scene's handlers for its timeline's signals: the captions give way to the first
// shot, the soldier's pistol flashes, and the game scene opens. Nothing else leaves the story:
// it always plays through to its last signal.

#include "platform/core/Component.h"
#include "platform/core/NamedHandlers.h"
#include "platform/render/ParticleBurst.h"

class StorySignalEvents : public engine::Behaviour, public engine::NamedHandlerProvider {
    NF_COMPONENT(StorySignalEvents)
  public:
    engine::Ref<engine::GameObject> timelineCaptions;
    engine::Ref<engine::GameObject> timelineShoot1;
    engine::Ref<engine::ParticleBurst> muzzleFlash;

    void Reflect(engine::FieldVisitor& v) override;
    void DeclareHandlers(engine::NamedHandlerTable& table) override;

    // Deactivates timelineCaptions, then activates timelineShoot1.
    void OnStoryCaptionsEnd();
    // Plays the muzzle flash once.
    void OnSoldierPistolMuzzleFlash();
    // Loads "GameScene".
    void OnEnterGameScene();
};
