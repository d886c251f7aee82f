#include "world/StorySignalEvents.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

bool StorySignalEvents::playedThrough = false;

void StorySignalEvents::Reflect(engine::FieldVisitor& v) {
    v("timelineCaptions", timelineCaptions);
    v("timelineShoot1", timelineShoot1);
    v("muzzleFlash", muzzleFlash);
    v("skipHint", skipHint);
}

void StorySignalEvents::DeclareHandlers(engine::NamedHandlerTable& table) {
    table.Add("OnStoryCaptionsEnd", this, &StorySignalEvents::OnStoryCaptionsEnd);
    table.Add("OnSoldierPistolMuzzleFlash", this, &StorySignalEvents::OnSoldierPistolMuzzleFlash);
    table.Add("OnEnterGameScene", this, &StorySignalEvents::OnEnterGameScene);
}

void StorySignalEvents::OnEnable() {
    if (engine::GameObject* hint = skipHint.Get()) {
        hint->SetActive(playedThrough);
    }
}

void StorySignalEvents::OnFrame() {
    if (!playedThrough || leaving) {
        return;
    }
    const engine::Input& input = engine::Input::Of(engine());
    bool pressed = input.AnyKeyDown();
    for (const engine::Pointer& pointer : input.pointers()) {
        pressed = pressed || pointer.phase == engine::PointerPhase::Began;
    }
    if (pressed) {
        OnEnterGameScene();
    }
}

void StorySignalEvents::OnStoryCaptionsEnd() {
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
    playedThrough = true;
    leaving = true;
    engine().LoadScene("GameScene");
}
