/*
 * Runs a one-way sequence of phases, Waiting, Showing, Fading and Done, so the hint appears at
 * most once in the component's life. The wave notification starts it through Show, OnFrame watches
 * the clock, the stick and the input device while it shows, and FadeOut hands the rest to a tween.
 * Opacity is applied as a factor on the alphas read in OnStart, so panel, text and outline keep
 * their proportions as they fade.
 */
#include "ui/ControlsHint.h"

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/core/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Texts.h"
#include "world/GameWorld.h"

void ControlsHint::Reflect(engine::FieldVisitor& v) {
    v("hintPanel", hintPanel);
    v("hintText", hintText);
    v("showTime", showTime, {.min = 0});
    v("fadeTime", fadeTime, {.min = 0});
}

void ControlsHint::OnStart() {
    if (hintPanel) {
        panelAlpha = hintPanel->color.a;
    }
    if (hintText) {
        textAlpha = hintText->color.a;
        outlineAlpha = hintText->outlineColor.a;
    }
    // Only a hint that has not begun is hidden, so one shown by a notification before OnStart
    // stays up.
    if (phase == Phase::Waiting) {
        SetPanelActive(false);
    }
}

void ControlsHint::OnEnable() {
    Quorvel::MessageCenter::AddMessageObserver(
        *this, NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN,
        [this](const Quorvel::MessageObject* data) { OnWavePrepareBegin(data); });
}

void ControlsHint::OnDisable() {
    Quorvel::MessageCenter::RemoveAllObservers(*this);
}

const char* ControlsHint::TextKeyFor(engine::InputDevice device) {
    switch (device) {
        case engine::InputDevice::Touch:
            return "hint.touch";
        case engine::InputDevice::Gamepad:
            return "hint.gamepad";
        // Keyboard and mouse share the final return with a value outside the enum, so the result
        // is never null.
        case engine::InputDevice::KeyboardMouse:
            break;
    }
    return "hint.keys";
}

const std::string& ControlsHint::TextFor(engine::InputDevice device) {
    return engine::Texts::Of(engine()).Get(TextKeyFor(device));
}

void ControlsHint::OnWavePrepareBegin(const Quorvel::MessageObject* data) {
    // A missing payload is ignored here. The phase test keeps a second first-night message from
    // restarting a hint that is showing, fading or done.
    if (data != nullptr && data->nParameter == kFirstNight && phase == Phase::Waiting) {
        Show();
    }
}

void ControlsHint::Show() {
    phase = Phase::Showing;
    leftTime = showTime;
    shownDevice = engine::Input::Of(engine()).LastDevice();
    if (hintText) {
        hintText->text.assign(TextFor(shownDevice));
    }
    // Text and opacity are set before the panel is activated, so it appears complete.
    SetOpacity(1.0f);
    SetPanelActive(true);
}

void ControlsHint::OnFrame() {
    if (phase != Phase::Showing) {
        return;
    }
    const engine::InputDevice device = engine::Input::Of(engine()).LastDevice();
    // The text is looked up again only on a change of device, not every frame.
    if (device != shownDevice && hintText) {
        hintText->text.assign(TextFor(device));
        shownDevice = device;
    }
    const GameWorld* world = GameWorld::Instance();
    // Without a world or a stick, movement cannot end the hint and only the time does. A showTime
    // of 0 starts the fade on the first frame handled here.
    const engine::Joystick* stick = world != nullptr ? world->joystick.Get() : nullptr;
    const bool moved = stick != nullptr && stick->Direction() != engine::Vec2(0.0f);
    leftTime -= engine().time().deltaTime;
    if (moved || leftTime <= 0.0f) {
        FadeOut();
    }
}

void ControlsHint::FadeOut() {
    // Leaving Showing at once makes OnFrame return early from the next frame on, so only one fade
    // sequence is created.
    phase = Phase::Fading;
    fade = engine::TweenScheduler::Of(engine())
               .CreateSequence()
               .AppendTween(1.0f, 0.0f, fadeTime, engine::Ease::OutQuad,
                            [this](float opacity) { SetOpacity(opacity); })
               .AppendCallback([this] {
                   SetPanelActive(false);
                   phase = Phase::Done;
               })
               .SetOwner(engine::Ref<engine::Object>(this))
               .handle();
}

void ControlsHint::SetOpacity(float opacity) {
    if (hintPanel) {
        // Scaling the authored alpha keeps a translucent panel translucent: at 0.6, an opacity of
        // 0.5 gives 0.3 and an opacity of 1 gives 0.6 back.
        hintPanel->color.a = panelAlpha * opacity;
    }
    if (hintText) {
        hintText->color.a = textAlpha * opacity;
        hintText->outlineColor.a = outlineAlpha * opacity;
    }
}

void ControlsHint::SetPanelActive(bool active) {
    if (hintPanel && hintPanel->gameObject().activeSelf() != active) {
        hintPanel->gameObject().SetActive(active);
    }
}
