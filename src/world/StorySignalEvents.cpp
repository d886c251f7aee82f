/*
 * Carries out the story's signals through three methods registered by name. They act on references
 * exposed in Reflect or ask the engine for the next scene.
 */
#include "world/StorySignalEvents.h"

#include "platform/core/Engine.h"

void StorySignalEvents::Reflect(engine::FieldVisitor& v) {
    v("timelineCaptions", timelineCaptions);
    v("timelineShoot1", timelineShoot1);
    v("muzzleFlash", muzzleFlash);
}

void StorySignalEvents::DeclareHandlers(engine::NamedHandlerTable& table) {
    // These strings are the names the signals are matched by, so a change here must be made in the
    // scene data too.
    table.Add("OnStoryCaptionsEnd", this, &StorySignalEvents::OnStoryCaptionsEnd);
    table.Add("OnSoldierPistolMuzzleFlash", this, &StorySignalEvents::OnSoldierPistolMuzzleFlash);
    table.Add("OnEnterGameScene", this, &StorySignalEvents::OnEnterGameScene);
}

void StorySignalEvents::OnStoryCaptionsEnd() {
    // Each reference is tested on its own, so unset captions do not keep the first shot from
    // starting.
    if (engine::GameObject* captions = timelineCaptions.Get()) {
        captions->SetActive(false);
    }
    if (engine::GameObject* shot = timelineShoot1.Get()) {
        shot->SetActive(true);
    }
}

void StorySignalEvents::OnSoldierPistolMuzzleFlash() {
    if (engine::ParticleBurst* flash = muzzleFlash.Get()) {
        flash->Play();
    }
}

void StorySignalEvents::OnEnterGameScene() {
    engine().LoadScene("GameScene");
}
