#include "bot/AutoplayBot.h"

// Sections, in order: small vector helpers (Flat); what the bot feeds the sticks (PickWaypoint,
// FeedMove, FeedAim, Look); pressing the game's buttons (Ready, Press, StepButtons); its choices
// (WantsAirSupport, WantedItem); moving round props and away from the horde (PropBetween,
// Escape, Steer); what it senses each frame (AnyHelicopterBusy, Sense); its behaviours, tried
// in order (CallAirSupport beside them, then BackOff, StayUnderCover, CollectLoot, Engage,
// WaitAtBox, Wander); the frame's turn (Step).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "enemies/AiController.h"
#include "enemies/ZombieRoster.h"
#include "items/Backpack.h"
#include "items/DropElement.h"
#include "items/ShopItemConfig.h"
#include "items/SupplyBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "ui/GameSceneCanvas.h"
#include "ui/PauseMenu.h"
#include "ui/ShopItemCard.h"
#include "ui/SkillButton.h"
#include "ui/UIShopPanel.h"
#include "ui/UiConfirmPanel.h"
#include "ui/UiMainPanel.h"
#include "waves/WaveManager.h"
#include "weapons/AttackHelicopter.h"
#include "world/GameWorld.h"
#include "world/GunKinds.h"
#include "world/TagDef.h"

namespace {

constexpr int kLookEvery = 15;  // frames between two looks for loot
constexpr const char* kPickupLayer = "Pickup";
constexpr const char* kObstacleLayer = "Obstacle";
constexpr int kTouchFinger = 42;  // a finger id no real touch screen hands out this early

// The shop's gun (the rifle) and its price; with none, nothing is bought on the buy button.
int ShopGunPrice() {
    const GunKind* gun = GunKinds::ShopGun();
    return gun != nullptr ? gun->price : 0;
}

bool HoldsShopGun(const Character* player) {
    const GunKind* gun = GunKinds::ShopGun();
    return gun == nullptr || (player != nullptr && player->CurrentWeapon() != nullptr &&
                              player->CurrentWeapon()->weaponType == gun->type);
}

// What the bot wants to press; it presses once the wish has held reactSeconds.
enum Wish {
    kNone,
    kPlay,
    kRetry,
    kConfirm,
    kBuy,
    kClose,
    kUseBox,
    kAirSupport,
    kResume,
    kBuyItem,  // + the card's index
};

bool IsShown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Height is dropped before normalising, so a steep vector still gives a full-length ground
// direction: (3, 9, 4) becomes (0.6, 0, 0.8).
engine::Vec3 Flat(engine::Vec3 v) {
    return engine::Normalized({v.x, 0.0f, v.z});
}

float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// The XOR gives the bot a seed different from the game's that still repeats from run to run with
// the same game seed.
AutoplayBot::AutoplayBot(engine::Engine& engine)
    : owner(engine), random(engine.random().GetSeed() ^ 0x626f74u) {
    // After the input module's own step, so the sticks it fed count this frame.
    engine::Input::Of(engine);
    hookId = engine.AddHook(engine::FramePhase::Input, [this] { Step(); });
}

// The hook's lambda holds this, so it must be removed before the bot is gone.
AutoplayBot::~AutoplayBot() {
    owner.RemoveHook(hookId);
}

// Progress is measured afresh from the new point; a best distance left from the old one could make
// a good walk look stuck.
void AutoplayBot::PickWaypoint(engine::Vec3 from) {
    waypoint = {random.Range(-arenaHalfSize, arenaHalfSize), 0.0f,
                random.Range(-arenaHalfSize, arenaHalfSize)};
    hasWaypoint = true;
    bestDistance = GroundDistance(waypoint, from);
    sinceProgress = 0.0f;
}

void AutoplayBot::FeedMove(engine::Vec3 d) {
    // The move stick is read relative to the camera: express the wanted world direction in
    // the camera's flattened axes.
    const engine::Camera* camera = engine::Camera::Main(owner);
    // Without a main camera the world axes serve, so the stick still gets a usable direction.
    const engine::Vec3 f =
        camera != nullptr ? Flat(camera->transform().forward()) : engine::Forward();
    const engine::Vec3 r = camera != nullptr ? Flat(camera->transform().right()) : engine::Right();
    // The two dot products are the stick's right and forward parts: walking the way the camera
    // faces gives (0, 1), and a zero d gives a centred stick.
    engine::Input::Of(owner).FeedStick(engine::JoystickRole::Move,
                                       {engine::Dot(d, r), engine::Dot(d, f)}, true);
}

void AutoplayBot::FeedAim(engine::Vec2 direction, bool holding) {
    engine::Input::Of(owner).FeedStick(engine::JoystickRole::Aim, direction, holding);
}

void AutoplayBot::Look(engine::Vec3 at) {
    const void* scene = &owner.scene();
    if (scene != sceneSeen) {
        // Once per scene: the supply box, if the scene has one.
        sceneSeen = scene;
        supplyBox = nullptr;
        airSupport = nullptr;
        helicopters.clear();
        for (const auto& object : owner.scene().objects()) {
            if (!supplyBox && object->GetComponent<SupplyBox>() != nullptr) {
                supplyBox = object.get();
            }
            if (UiMainPanel* panel = object->GetComponent<UiMainPanel>(); panel != nullptr) {
                airSupport = panel;
            }
            if (AttackHelicopter* helicopter = object->GetComponent<AttackHelicopter>()) {
                helicopters.emplace_back(helicopter);
            }
        }
    }
    if (--lookIn > 0 && loot && loot->activeInHierarchy()) {
        return;
    }
    lookIn = kLookEvery;
    loot = nullptr;
    const int layer = engine::Physics::NameToLayer(kPickupLayer);
    if (layer < 0) {
        return;
    }
    float nearest = lootRadius;
    engine::Physics::OverlapSphere(at, lootRadius, 1u << static_cast<unsigned>(layer),
                                   engine::QueryTriggerInteraction::Collide, lootNear);
    for (engine::Collider* collider : lootNear) {
        engine::GameObject& object = collider->gameObject();
        const float distance = GroundDistance(object.transform().position(), at);
        if (object.GetComponent<DropElement>() != nullptr && distance < nearest) {
            nearest = distance;
            loot = &object;
        }
    }
}

// Time adds up only on frames that call this with the same wish; another wish starts again from
// zero. At 60 frames per second, 0.8 s takes about 48 calls. Once reached it stays true, so a
// press that finds no button is tried again on the next call.
bool AutoplayBot::Ready(int wish) {
    if (wish != lastWish) {
        lastWish = wish;
        wishSeconds = 0.0f;
    }
    wishSeconds += owner.time().unscaledDeltaTime;  // reacts in a paused game too
    return wishSeconds >= reactSeconds;
}

bool AutoplayBot::Press(const engine::GameObject* root, std::string_view handler) {
    const engine::Button* found = nullptr;
    auto consider = [&](const engine::GameObject& object) {
        if (found == nullptr && object.activeInHierarchy()) {
            const engine::Button* button = object.GetComponent<engine::Button>();
            if (button != nullptr && button->IsRunning() && button->handler == handler) {
                found = button;
            }
        }
    };
    if (root != nullptr) {
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            consider(button->gameObject());
        }
    } else {
        for (const auto& object : owner.scene().objects()) {
            consider(*object);
        }
    }
    const engine::RectTransform* rect =
        found != nullptr ? found->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return false;
    }
    const auto area = engine::Ui::Of(owner).ScreenRectOf(*rect);
    if (!area) {
        return false;
    }
    touchAt = engine::Screen::Of(owner).ToReferencePoint(area->center());
    touching = true;
    lastWish = kNone;
    engine::Input::Of(owner).Feed(
        {.type = engine::InputEventType::TouchDown, .code = kTouchFinger, .value = touchAt});
    return true;
}

bool AutoplayBot::StepButtons(const GameWorld* world) {
    if (touching) {
        // Lift the finger where it went down: a press and release on a button clicks it.
        touching = false;
        engine::Input::Of(owner).Feed(
            {.type = engine::InputEventType::TouchUp, .code = kTouchFinger, .value = touchAt});
        return true;
    }
    if (owner.IsPausedFor(PauseMenu::kPauseReason)) {
        if (Ready(kResume)) {
            Press(nullptr, "OnBtnResumeClicked");
        }
        return true;
    }
    const GameSceneCanvas* hud = world != nullptr ? world->uiCanvas.Get() : nullptr;
    if (world == nullptr) {
        // Outside the game: the start screen's play button, if the scene has one.
        if (Ready(kPlay)) {
            Press(nullptr, "OnBtnPlayClicked");
        }
        return true;
    }
    if (hud == nullptr) {
        return false;
    }
    const Character* player = world->player.Get();
    const Backpack* backpack = world->backpack.Get();
    const int chips =
        backpack != nullptr ? backpack->GetElementCount(backpack_element_type_gold) : 0;
    const bool holdsRifle = HoldsShopGun(player);
    const int riflePrice = ShopGunPrice();
    if (IsShown(hud->gameOverPanel.Get())) {
        if (Ready(kRetry)) {
            Press(hud->gameOverPanel.Get(), "OnBtnRetryClicked");
        }
        return true;
    }
    if (const UiConfirmPanel* confirm = hud->confirmPanel.Get();
        confirm != nullptr && IsShown(&confirm->gameObject())) {
        if (Ready(kConfirm)) {
            Press(&confirm->gameObject(), "OnClickedConfirm");
        }
        return true;
    }
    const UIShopPanel* shop = hud->shopPanel.Get();
    if (shop != nullptr && IsShown(&shop->gameObject())) {
        // The rifle back whenever the chips reach it, then what lasts for the run.
        const bool buy = !holdsRifle && chips >= riflePrice;
        const int item = buy ? -1 : WantedItem(*shop, chips, player);
        if (item >= 0) {
            if (Ready(kBuyItem + item)) {
                Press(&shop->Cards()[static_cast<std::size_t>(item)]->gameObject(),
                      "OnBuyItemClicked");
            }
        } else if (Ready(buy ? kBuy : kClose)) {
            Press(&shop->gameObject(), buy ? "OnBuyClicked" : "OnCloseClicked");
        }
        return true;
    }
    const Quorvel::WaveManager* waves = world->waveManager.Get();
    const bool day = waves != nullptr && waves->DayTime() == day_time_day;
    const bool wantsSomething = (!holdsRifle && chips >= riflePrice) ||
                                (shop != nullptr && WantedItem(*shop, chips, player) >= 0);
    if (day && wantsSomething && supplyBox && player != nullptr &&
        GroundDistance(supplyBox->transform().position(), player->transform().position()) <=
            boxReach) {
        // Reopen the shop at the box to buy what the chips gathered since now pay for.
        if (Ready(kUseBox)) {
            Press(supplyBox.Get(), "OnUseClicked");
        }
        return true;
    }
    if (lastWish != kAirSupport) {
        lastWish = kNone;
    }
    return false;
}

bool AutoplayBot::WantsAirSupport(const GameWorld& world, int hordeNear) const {
    const UiMainPanel* panel = airSupport.Get();
    const SkillButton* button = panel != nullptr ? panel->airforceBtn.Get() : nullptr;
    const Backpack* backpack = world.backpack.Get();
    const Quorvel::WaveManager* waves = world.waveManager.Get();
    if (button == nullptr || backpack == nullptr || !button->IsReady() ||
        hordeNear < hordeForAirSupport || (waves != nullptr && waves->DayTime() == day_time_day)) {
        return false;
    }
    const int chips = backpack->GetElementCount(backpack_element_type_gold);
    // In the first two nights chips are kept for the rifle at the next dawn; from the third
    // night on the crowds are worth every chip.
    const bool keepForRifle = waves == nullptr || waves->NightNumber() < 3;
    if (chips < panel->casCost || (keepForRifle && chips < ShopGunPrice() + panel->casCost)) {
        return false;
    }
    return !AnyHelicopterBusy();
}

int AutoplayBot::WantedItem(const UIShopPanel& shop, int chips, const Character* player) const {
    const ActorBlood* blood = player != nullptr ? player->Blood() : nullptr;
    const bool hurt = blood != nullptr && blood->GetFillAmount() < healBelow;
    for (const ShopEffect effect :
         {ShopEffect::ExtraTurret, ShopEffect::TurretRate, ShopEffect::Armour, ShopEffect::Heal}) {
        if (effect == ShopEffect::Heal && !hurt) {
            continue;
        }
        for (const engine::Ref<ShopItemCard>& card : shop.Cards()) {
            const ShopItemCard* shown = card.Get();
            if (shown == nullptr || shown->IsSoldOut()) {
                continue;
            }
            const ShopItem& item = shop.Items()[static_cast<std::size_t>(shown->Index())];
            if (item.effect == effect && item.price <= chips) {
                return shown->Index();
            }
        }
    }
    return -1;
}

bool AutoplayBot::PropBetween(engine::Vec3 at, engine::Vec3 target) {
    const int layer = engine::Physics::NameToLayer(kObstacleLayer);
    if (layer < 0) {
        return false;
    }
    const engine::Vec3 from = at + engine::Vec3(0.0f, 1.2f, 0.0f);
    const engine::Vec3 offset(target.x - at.x, 0.0f, target.z - at.z);
    const float distance = engine::Magnitude(offset);
    if (distance < 0.5f) {
        return false;
    }
    engine::RaycastHit hit;
    return engine::Physics::Raycast(from, offset / distance, hit, distance,
                                    1u << static_cast<unsigned>(layer),
                                    engine::QueryTriggerInteraction::Ignore);
}

engine::Vec3 AutoplayBot::Escape(engine::Vec3 at, engine::Vec3 preferred) {
    const int layer = engine::Physics::NameToLayer(kObstacleLayer);
    const std::uint32_t props = layer < 0 ? 0u : 1u << static_cast<unsigned>(layer);
    constexpr int kDirections = 16;
    constexpr float kLook = 2.5f;  // units looked ahead for a prop
    const float edge = arenaHalfSize + 2.0f;
    float bestScore = -1e9f;
    engine::Vec3 best = preferred;
    for (int i = 0; i < kDirections; ++i) {
        const float angle = static_cast<float>(i) * (2.0f * engine::kPi / kDirections);
        const engine::Vec3 d(std::cos(angle), 0.0f, std::sin(angle));
        float score = engine::Dot(d, preferred) + 0.3f * engine::Dot(d, lastEscape);
        // Toward the zombies close by costs the more the closer they are.
        for (const engine::Vec3& offset : nearby) {
            const float distance = engine::Magnitude(offset);
            const float toward = engine::Dot(d, offset / distance);
            if (toward > 0.0f) {
                score -= toward * 2.0f / std::max(distance, 0.75f);
            }
        }
        // A prop or the arena's edge ahead closes the way.
        engine::RaycastHit hit;
        if (props != 0u &&
            engine::Physics::Raycast(at + engine::Vec3(0.0f, 0.5f, 0.0f), d, hit, kLook, props,
                                     engine::QueryTriggerInteraction::Ignore)) {
            score -= 1.5f + 3.0f * (1.0f - hit.distance / kLook);
        }
        const engine::Vec3 ahead = at + d * 4.0f;
        if (std::abs(ahead.x) > edge || std::abs(ahead.z) > edge) {
            score -= 2.0f;
        }
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    lastEscape = best;
    return best;
}

engine::Vec3 AutoplayBot::Steer(engine::Vec3 wanted, engine::Vec3 at, float dt) {
    if (detourLeft > 0.0f) {
        detourLeft -= dt;
        return detour;
    }
    if (engine::Magnitude(wanted) < 0.01f) {
        stillFrom = at;
        stillSeconds = 0.0f;
        return wanted;
    }
    stillSeconds += dt;
    if (GroundDistance(stillFrom, at) > stuckMoveDistance) {
        stillFrom = at;
        stillSeconds = 0.0f;
    } else if (stillSeconds > stuckCheckSeconds) {
        // Pushing into a prop: walk along it for a moment, the other way on the next try.
        detour = engine::Normalized(engine::Vec3(-wanted.z, 0.0f, wanted.x) * detourSide +
                                    wanted * 0.2f);
        detourSide = -detourSide;
        detourLeft = detourSeconds;
        stillFrom = at;
        stillSeconds = 0.0f;
        return detour;
    }
    return wanted;
}

// Empty references are skipped, so a scene without helicopters counts as having none busy.
bool AutoplayBot::AnyHelicopterBusy() const {
    for (const engine::Ref<AttackHelicopter>& helicopter : helicopters) {
        if (helicopter && !helicopter->IsHelicopterReady()) {
            return true;
        }
    }
    return false;
}

AutoplayBot::Situation AutoplayBot::Sense(const GameWorld& world) {
    Situation s;
    s.world = &world;
    s.dt = owner.time().deltaTime;
    s.at = world.player->transform().position();
    Look(s.at);
    s.nearest = seekRadius;
    nearby.clear();
    // Room for every zombie the roster has room for: the list grows only when the roster does.
    if (const ZombieRoster* roster = owner.FindExtension<ZombieRoster>()) {
        if (nearby.capacity() < roster->Capacity()) {
            nearby.reserve(roster->Capacity());
        }
    }
    for (const engine::GameObject* object : owner.scene().ObjectsWithTag(TagDef::Enemy)) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        const AiController* zombie = object->GetComponent<AiController>();
        if (zombie == nullptr || zombie->IsDeath()) {
            continue;
        }
        const engine::Vec3 p = object->transform().position();
        const engine::Vec3 offset(p.x - s.at.x, 0.0f, p.z - s.at.z);
        const float distance = engine::Magnitude(offset);
        s.hordeNear += distance < airSupportRadius ? 1 : 0;
        if (distance < s.nearest) {
            s.nearest = distance;
            s.toNearest = offset;
        }
        if (distance < keepAwayDistance && distance > 0.001f) {
            s.away -= offset / distance * (keepAwayDistance - distance);
        }
        if (distance < threatRadius && distance > 0.001f) {
            nearby.push_back(offset);
        }
    }
    return s;
}

void AutoplayBot::CallAirSupport(const Situation& s) {
    if (WantsAirSupport(*s.world, s.hordeNear)) {
        if (Ready(kAirSupport) && Press(&airSupport->gameObject(), "OnCallAirForce")) {
            // The helicopter works over the spot of the call: stay under its guns.
            coverPoint = s.at;
            underCover = true;
            coverWait = 2.0f;  // the click lands next frame, the helicopter up to 1 s later
        }
    } else if (lastWish == kAirSupport) {
        lastWish = kNone;
    }
    coverWait -= s.dt;
    underCover = underCover && (coverWait > 0.0f || AnyHelicopterBusy());
}

void AutoplayBot::Walk(engine::Vec3 wanted, const Situation& s) {
    FeedAim({0.0f, 0.0f}, false);
    FeedMove(Steer(wanted, s.at, s.dt));
    hasWaypoint = false;
}

bool AutoplayBot::BackOff(const Situation& s) {
    if (!(engine::Magnitude(s.away) > 0.0f)) {
        return false;
    }
    // Back off at an angle, so the retreat circles the horde instead of ending in a corner;
    // near a wall, lean back toward the middle of the arena.
    const engine::Vec3 back = engine::Normalized(s.away);
    engine::Vec3 move = back + engine::Vec3(-back.z, 0.0f, back.x) * 0.8f;
    const float margin = arenaHalfSize - 3.0f;
    if (std::abs(s.at.x) > margin || std::abs(s.at.z) > margin) {
        move += Flat(-s.at) * 1.5f;
    }
    if (underCover && GroundDistance(coverPoint, s.at) > coverReach) {
        move += Flat(coverPoint - s.at) * 1.5f;  // circle under the helicopter's guns
    }
    Walk(Escape(s.at, engine::Normalized(move)), s);
    return true;
}

bool AutoplayBot::StayUnderCover(const Situation& s) {
    if (!(underCover && GroundDistance(coverPoint, s.at) > coverReach)) {
        return false;
    }
    Walk(Flat(coverPoint - s.at), s);
    return true;
}

bool AutoplayBot::CollectLoot(const Situation& s) {
    if (!loot) {
        return false;
    }
    Walk(Flat(loot->transform().position() - s.at), s);
    return true;
}

bool AutoplayBot::Engage(const Situation& s) {
    if (!(s.nearest < seekRadius)) {
        return false;
    }
    // Auto-aim turns the soldier and fires; the aim stick stays free.
    engine::Vec3 wanted = s.nearest > engageDistance ? s.toNearest / s.nearest : engine::Vec3(0.0f);
    if (PropBetween(s.at, s.at + s.toNearest)) {
        // Auto-aim would fire into the prop: go round it instead of standing there.
        const engine::Vec3 ahead = s.toNearest / s.nearest;
        wanted =
            engine::Normalized(engine::Vec3(-ahead.z, 0.0f, ahead.x) * detourSide + ahead * 0.5f);
    }
    Walk(wanted, s);
    return true;
}

bool AutoplayBot::WaitAtBox(const Situation& s) {
    const Quorvel::WaveManager* waves = s.world->waveManager.Get();
    if (!supplyBox || waves == nullptr || waves->DayTime() != day_time_day) {
        return false;
    }
    const engine::Vec3 box = supplyBox->transform().position();
    Walk(GroundDistance(box, s.at) > boxReach ? Flat(box - s.at) : engine::Vec3(0.0f), s);
    return true;
}

bool AutoplayBot::Wander(const Situation& s) {
    const engine::Vec3 toWaypoint(waypoint.x - s.at.x, 0.0f, waypoint.z - s.at.z);
    const float distance = engine::Magnitude(toWaypoint);
    if (distance < bestDistance - 1.0f) {
        bestDistance = distance;
        sinceProgress = 0.0f;
    } else {
        sinceProgress += s.dt;
    }
    if (!hasWaypoint || distance < waypointReach || sinceProgress > stuckSeconds) {
        PickWaypoint(s.at);  // the sticks keep what they were fed last
        return true;
    }
    FeedMove(toWaypoint / distance);
    aimAngle += aimTurnSpeed * s.dt;
    const float radians = aimAngle * engine::kDeg2Rad;
    FeedAim({std::cos(radians), std::sin(radians)}, true);
    return true;
}

void AutoplayBot::Step() {
    if (!engine::Input::Of(owner).IsAutoplay()) {
        return;
    }
    const GameWorld* world = GameWorld::Instance();
    if (StepButtons(world) || world == nullptr || !world->player) {
        FeedAim({0.0f, 0.0f}, false);
        engine::Input::Of(owner).FeedStick(engine::JoystickRole::Move, {0.0f, 0.0f}, false);
        return;
    }
    const Situation situation = Sense(*world);
    CallAirSupport(situation);
    static constexpr Behaviour kBehaviours[] = {
        &AutoplayBot::BackOff, &AutoplayBot::StayUnderCover, &AutoplayBot::CollectLoot,
        &AutoplayBot::Engage,  &AutoplayBot::WaitAtBox,      &AutoplayBot::Wander,
    };
    for (const Behaviour behaviour : kBehaviours) {
        if ((this->*behaviour)(situation)) {
            return;
        }
    }
}
