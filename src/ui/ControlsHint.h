#pragma once
// The first minute's controls hint on the HUD: when the first night's preparation begins it
// shows how to move and aim with the device the player used last (touch, keys and mouse, or
// a gamepad; the text follows a change of device while it shows), and fades out after
// `showTime` or as soon as the movement stick first moves. Its own object stays active; the
// panel is another one.

#include <string_view>

#include "foundation/MessageObject.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenScheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class ControlsHint : public engine::Behaviour {
    NF_COMPONENT(ControlsHint)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // data->nParameter: the 1-based wave number; only the first shows the hint.
    void OnWavePrepareBegin(const Quorvel::MessageObject* data);

    // The language tables' key of the hint for a device (hint.keys, hint.touch, hint.gamepad).
    static const char* TextKeyFor(engine::InputDevice device);
    // The hint for a device in the current language: two lines, movement first.
    const std::string& TextFor(engine::InputDevice device);
    bool IsShowing() const { return phase == Phase::Showing; }

    static constexpr int kFirstNight = 1;

    engine::Ref<engine::Image> hintPanel;  // its object is shown and hidden; faded with the text
    engine::Ref<engine::Label> hintText;
    float showTime = 6.0f;  // seconds the hint stays before it fades, >= 0
    float fadeTime = 0.5f;  // seconds of the fade, >= 0

  private:
    enum class Phase { Waiting, Showing, Fading, Done };

    void Show();
    void FadeOut();
    void SetOpacity(float opacity);
    void SetPanelActive(bool active);

    Phase phase = Phase::Waiting;
    float leftTime = 0.0f;  // seconds before the fade starts
    engine::InputDevice shownDevice = engine::InputDevice::KeyboardMouse;
    // The authored alphas the fade scales.
    float panelAlpha = 1.0f;
    float textAlpha = 1.0f;
    float outlineAlpha = 1.0f;
    engine::TweenHandle fade;
};
