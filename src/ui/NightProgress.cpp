/*
 * Polls the wave manager each frame and derives the whole read-out from its state, taking the last
 * entry of waves as the current wave. OnFrame adds the living zombies to those still to be sent
 * for the label, and allows arrows only once none are left to send. CountLiving has to run before
 * ShowArrows, because it fills targets, which ShowArrows reads by index. The dawn banner starts on
 * the change from night to day and runs down through dawnLeft.
 */
#include "ui/NightProgress.h"

#include <algorithm>
#include <cmath>

#include "enemies/AiController.h"
#include "enemies/ZombieRoster.h"
#include "enemies/ZombieSpawnPoint.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texts.h"
#include "ui/GameSceneCanvas.h"
#include "ui/UIShopPanel.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

namespace {

// Where a zombie's arrow aims: about its chest.
constexpr float kAimHeight = 1.0f;

}  // namespace

void NightProgress::Reflect(engine::FieldVisitor& v) {
    v("leftPanel", leftPanel);
    v("leftText", leftText);
    v("arrows", arrows);
    v("dawnBanner", dawnBanner);
    v("dawnText", dawnText);
    v("dawnTime", dawnTime, {.min = 0});
    v("edgeInset", edgeInset, {.min = 0});
    // The upper limit matches the size of targets, which holds one position per arrow.
    v("arrowsBelow", arrowsBelow, {.min = 1, .max = kMaxArrows});
}

void NightProgress::OnStart() {
    ShowLeft(false, 0);
    ShowArrows(false, 0);
    if (dawnBanner) {
        dawnBanner->SetActive(false);
    }
}

// Counts the due times left in the wave. With WaveTime 20, NextSpawnTime 5 and a step of 4, ahead
// is 15 and the result is 1 + floor(3.75) = 4, for the requests at 5, 9, 13 and 17.
int NightProgress::StillToCome(const Quorvel::Wave& wave, float frameSeconds) {
    // At most one request a frame: from night 4 the interval is far below a frame.
    const double step =
        std::max(static_cast<double>(wave.SpawnColdTime()), static_cast<double>(frameSeconds));
    if (wave.IsFinished() || wave.WavePrepareElapsed() < wave.WavePrepareTime() || step <= 0.0) {
        return 0;
    }
    // One request each time the wave clock passes the next due time, up to the wave's length.
    const double ahead = static_cast<double>(wave.WaveTime()) - wave.NextSpawnTime();
    if (ahead < 0.0) {
        return 0;
    }
    // The cap keeps the quotient inside int's range when the step is tiny; casting a larger double
    // would be undefined.
    return 1 + static_cast<int>(std::min(std::floor(ahead / step), 1.0e9));
}

// Scales the ray from the centre until it meets the inset rectangle. On an 800 by 600 screen with
// inset 50, a target at (1000, 300) in front gives the ray (600, 0) and half (350, 250); tx is
// about 0.58, so the arrow goes to (750, 300).
std::optional<engine::Vec2> NightProgress::EdgePoint(engine::Vec3 target, engine::Vec2 size,
                                                     float inset) {
    const engine::Vec2 centre = size * 0.5f;
    const bool behind = target.z <= 0.0f;
    if (!behind && target.x >= 0.0f && target.x <= size.x && target.y >= 0.0f &&
        target.y <= size.y) {
        return std::nullopt;
    }
    engine::Vec2 ray(target.x - centre.x, target.y - centre.y);
    if (behind) {
        ray = ray * -1.0f;
    }
    if (std::abs(ray.x) < 1e-4f && std::abs(ray.y) < 1e-4f) {
        ray = engine::Vec2(0.0f, -1.0f);  // straight behind: point down, toward the camera
    }
    // At least 1 in both directions, so an inset larger than half the screen cannot turn the arrow
    // to the opposite side.
    const engine::Vec2 half(std::max(1.0f, centre.x - inset), std::max(1.0f, centre.y - inset));
    // An axis along which the ray hardly moves gets a huge factor instead of a division by zero,
    // so min picks the other one.
    const float tx = std::abs(ray.x) > 1e-6f ? half.x / std::abs(ray.x) : 1e30f;
    const float ty = std::abs(ray.y) > 1e-6f ? half.y / std::abs(ray.y) : 1e30f;
    return centre + ray * std::min(tx, ty);
}

void NightProgress::OnFrame() {
    const GameWorld* world = GameWorld::Instance();
    const Quorvel::WaveManager* waves = world != nullptr ? world->waveManager.Get() : nullptr;
    if (waves == nullptr) {
        return;
    }
    const bool day = waves->DayTime() == day_time_day;
    // wasDay starts false, so a first frame by day looks like a dawn too; the night number test
    // holds the banner back while that number is 0.
    if (day && !wasDay && waves->NightNumber() > 0) {
        ShowDawn(waves->NightNumber());
    }
    wasDay = day;
    if (dawnLeft > 0.0f) {
        dawnLeft -= engine().time().deltaTime;
        // The shop opens where the banner is: it takes the banner's place.
        const GameSceneCanvas* hud = world->uiCanvas.Get();
        if (hud != nullptr && hud->shopPanel && hud->shopPanel->gameObject().activeSelf()) {
            dawnLeft = 0.0f;
        }
        if (dawnLeft <= 0.0f && dawnBanner) {
            dawnBanner->SetActive(false);
        }
    }

    const Quorvel::Wave* wave = waves->waves.empty() ? nullptr : &waves->waves.back();
    const bool running =
        !day && wave != nullptr && wave->WavePrepareElapsed() >= wave->WavePrepareTime();
    const int toCome = running ? StillToCome(*wave, engine().time().deltaTime) : 0;
    const int alive = running ? CountLiving(*waves) : 0;
    ShowLeft(running, alive + toCome);
    ShowArrows(running && toCome == 0 && alive > 0 && alive <= arrowsBelow, alive);
}

int NightProgress::CountLiving(const Quorvel::WaveManager& waves) {
    // A point listed twice (to draw it more often) counts its zombies once.
    int count = 0;
    ZombieRoster::Of(engine()).ForEachLivingUnder(
        waves.zombieSpawnPoints, [&](const AiController& ai, int /*entries*/) {
            // Positions past the array's end are dropped but still counted, so the label's total
            // stays right in a large wave.
            if (count < kMaxArrows) {
                targets[static_cast<std::size_t>(count)] = ai.transform().position();
            }
            ++count;
        });
    return count;
}

void NightProgress::ShowLeft(bool running, int left) {
    if (leftPanel && leftPanel->activeSelf() != running) {
        leftPanel->SetActive(running);
    }
    if (!leftText) {
        return;
    }
    // A new text revision drops the cached number, so the label is formatted again even if the
    // count has not changed.
    if (const int revision = engine::Texts::Of(engine()).Revision(); revision != textRevision) {
        textRevision = revision;
        shownLeft.reset();
    }
    if (running && shownLeft != left) {
        engine::Texts::Of(engine()).FormatInto(leftText->text, "hud.zombies_left", left);
        shownLeft = left;
    }
}

void NightProgress::ShowArrows(bool show, int alive) {
    const engine::Camera* camera = engine::Camera::Main(engine());
    // Without a camera the count is 0, which keeps the loop from dereferencing it. The limit by
    // alive keeps it from reading stale targets.
    const int count = show && camera != nullptr ? std::min({alive, arrowsBelow, kMaxArrows}) : 0;
    const engine::Screen& screen = engine::Screen::Of(engine());
    const engine::Vec2 size(static_cast<float>(screen.width()),
                            static_cast<float>(screen.height()));
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        EdgeArrow* arrow = arrows[i].Get();
        if (arrow == nullptr) {
            continue;
        }
        std::optional<engine::Vec2> at;
        const engine::Canvas* canvas = arrow->canvas();
        engine::RectTransform* rect = arrow->rectTransform();
        if (static_cast<int>(i) < count && canvas != nullptr && rect != nullptr) {
            const float scale = canvas->ScaleFactor();
            const engine::Vec3 target =
                camera->WorldToScreenPoint(targets[i] + engine::Vec3(0.0f, kAimHeight, 0.0f));
            // The inset is in canvas units and EdgePoint works in screen pixels, hence the scale
            // here and its inverse below. At scale 2 on a 2000-pixel-wide screen, 44 units become
            // 88 pixels; an arrow at x = 1912 is then placed at 956 units.
            at = EdgePoint(target, size, edgeInset * scale);
            if (at) {
                const engine::Vec2 centre = size * 0.5f;
                arrow->PointAt(*at - centre);
                rect->anchorMin = engine::Vec2(0.0f);
                rect->anchorMax = engine::Vec2(0.0f);
                rect->anchoredPosition = *at * (1.0f / scale);
            }
        }
        if (arrow->gameObject().activeSelf() != at.has_value()) {
            arrow->gameObject().SetActive(at.has_value());
        }
    }
}

void NightProgress::ShowDawn(int night) {
    if (dawnText) {
        dawnText->text = engine::Texts::Of(engine()).Format("hud.dawn", night);
    }
    if (dawnBanner) {
        dawnBanner->SetActive(true);
    }
    dawnLeft = dawnTime;
    if (GameWorld* world = GameWorld::Instance()) {
        world->PlaySound(sound_type_day_break);
    }
}
