#pragma once
// The HUD's read-out of the night: "ZOMBIES LEFT n" while a night runs (the living zombies of
// the wave and those it has still to send), an arrow at the screen's edge toward each of the
// last few zombies that is off screen, and at dawn the banner "DAWN — NIGHT n SURVIVED" with
// the day-break sound, shown for dawnTime seconds or until the shop opens in its place.

#include <array>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Label.h"
#include "ui/EdgeArrow.h"

namespace Quorvel {
class Wave;
class WaveManager;
}  // namespace Quorvel

class NightProgress : public engine::Behaviour {
    NF_COMPONENT(NightProgress)
  public:
    engine::Ref<engine::GameObject> leftPanel;  // shown while a night runs
    engine::Ref<engine::Label> leftText;
    std::vector<engine::Ref<EdgeArrow>> arrows;  // hidden unless pointing at a zombie
    engine::Ref<engine::GameObject> dawnBanner;
    engine::Ref<engine::Label> dawnText;
    float dawnTime = 4.0f;    // seconds the dawn banner shows
    float edgeInset = 44.0f;  // canvas units from the screen's edge to an arrow's centre
    int arrowsBelow = 5;      // arrows show once this many zombies or fewer are left, 1..8

    static constexpr int kMaxArrows = 8;

    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnFrame() override;

    // Zombies a wave has still to send, in frames of `frameSeconds` (a wave sends at most one
    // a frame): none before its preparation ends (the count shows from "GO"), none once it is
    // finished.
    static int StillToCome(const Quorvel::Wave& wave, float frameSeconds);
    // Where on a screen of `size` an arrow toward screen point `target` goes: on the ray from
    // the centre, `inset` inside the edge. `behind` (the point is behind the camera) mirrors
    // the ray. Nothing when the point is on screen and in front.
    static std::optional<engine::Vec2> EdgePoint(engine::Vec3 target, engine::Vec2 size,
                                                 float inset);

  private:
    void ShowLeft(bool running, int left);
    // Living zombies under the wave manager's spawn points; keeps the first ones' positions
    // for the arrows.
    int CountLiving(const Quorvel::WaveManager& waves);
    void ShowArrows(bool show, int alive);
    void ShowDawn(int night);

    std::optional<int> shownLeft;
    int textRevision = -1;
    bool wasDay = false;
    float dawnLeft = 0.0f;
    std::array<engine::Vec3, kMaxArrows> targets{};
};
