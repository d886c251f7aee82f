#pragma once
// The built-in player of --autoplay runs (demos, soak runs, end-to-end tests). It is no part of
// the game's scenes: the executable installs it on the engine, and it plays the game scene as a
// person would, through the two sticks only. It backs off from zombies that come too close by
// the most open way (away from the crowd, clear of props and the arena's edge), walks over
// loot lying near, closes in on the nearest living zombie while leaving the aim stick free so
// auto-aim turns the soldier and fires, by day waits at the supply box, and otherwise walks
// between random points sweeping its aim.
// It presses on-screen buttons with a touch, as a player would: play on the start screen, in
// the shop the rifle whenever it holds the chips and then the items it can pay for (a third
// turret, faster turrets, the vest, a medkit when hurt; reopening the shop at the box by day
// while it still wants one), close, the confirm panel's button, the air-support button with a
// horde near (chips kept for the rifle in the first nights), retry after game over, and resume
// when it finds the pause menu open. When a prop holds the soldier in place, or a prop stands
// between him and the zombie he fights, it steps round it.

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class AttackHelicopter;
class Character;
class GameWorld;
class UIShopPanel;
class UiMainPanel;

class AutoplayBot : public engine::EngineExtension {
  public:
    explicit AutoplayBot(engine::Engine& engine);
    ~AutoplayBot() override;

    // Puts the bot on the engine (once); it acts only in runs started with --autoplay.
    static AutoplayBot& Install(engine::Engine& engine) { return engine.Extension<AutoplayBot>(); }

    float arenaHalfSize = 26.0f;      // waypoints are drawn in [-half, half] on x and z
    float waypointReach = 1.0f;       // units: close enough to take the next waypoint
    float stuckSeconds = 1.5f;        // without a unit of progress for this long, give up on it
    float aimTurnSpeed = 60.0f;       // degrees per second the aim stick sweeps
    float seekRadius = 40.0f;         // units: zombies nearer than this are sought out
    float engageDistance = 6.5f;      // units: walks toward the nearest zombie until this close
    float keepAwayDistance = 4.5f;    // units: backs off from zombies nearer than this
    float lootRadius = 14.0f;         // units: pick-ups nearer than this are walked over
    float boxReach = 1.2f;            // units: close enough to the supply box to wait there
    float reactSeconds = 0.8f;        // a panel or button must have been up this long to be pressed
    int hordeForAirSupport = 4;       // living zombies within airSupportRadius worth a helicopter
    float airSupportRadius = 10.0f;   // units
    float coverReach = 4.0f;          // units: while a helicopter is out, stays this near its call
    float threatRadius = 7.0f;        // units: zombies this near shape the way out of a crowd
    float healBelow = 0.7f;           // blood fill under which a medkit is worth its chips
    float stuckCheckSeconds = 0.75f;  // moving less than stuckMoveDistance in this long is stuck
    float stuckMoveDistance = 0.3f;   // units
    float detourSeconds = 0.8f;       // how long a step round a prop lasts

  private:
    // What the bot sees at the start of its turn.
    struct Situation {
        const GameWorld* world = nullptr;  // with a player
        engine::Vec3 at{0.0f};             // the soldier's position
        float dt = 0.0f;                   // seconds of scaled game time this frame
        float nearest = 0.0f;              // units to the nearest living zombie; seekRadius: none
        engine::Vec3 toNearest{0.0f};      // ground offset to that zombie
        engine::Vec3 away{0.0f};           // push out of the keep-away ring; zero when clear
        int hordeNear = 0;                 // living zombies within airSupportRadius
    };
    // A behaviour either takes the frame (feeds the sticks and returns true) or passes it on.
    // Step tries them in the order below, after the buttons, and stops at the first that takes
    // it; Wander always does.
    using Behaviour = bool (AutoplayBot::*)(const Situation&);
    // Zombies inside the keep-away ring: out by the most open way, circling the horde.
    bool BackOff(const Situation& s);
    // A helicopter the bot called is out and the soldier strayed: back under its guns.
    bool StayUnderCover(const Situation& s);
    // Loot lies near: walk over it.
    bool CollectLoot(const Situation& s);
    // A zombie within seekRadius: close in to engageDistance (round a prop in the line of
    // fire), the aim stick left to auto-aim.
    bool Engage(const Situation& s);
    // By day: wait at the supply box.
    bool WaitAtBox(const Situation& s);
    // Walk between random waypoints sweeping the aim stick.
    bool Wander(const Situation& s);

    void Step();
    // Looks round (Look) and over the living zombies; fills `nearby`.
    Situation Sense(const GameWorld& world);
    // Alongside whatever moves the soldier: presses the air-support button when a horde is
    // near, and keeps track of the cover it gives.
    void CallAirSupport(const Situation& s);
    // Feeds a move toward `wanted` through Steer, with the aim stick free.
    void Walk(engine::Vec3 wanted, const Situation& s);
    // Presses the buttons of the panels on screen; true while a panel holds the bot's
    // attention (it then stands still).
    bool StepButtons(const GameWorld* world);
    // Touches the centre of the running button whose handler is `handler` under `root` (the
    // whole scene when null); the touch ends the next frame. False when there is none.
    bool Press(const engine::GameObject* root, std::string_view handler);
    // Waits reactSeconds on the same wish before pressing.
    bool Ready(int wish);
    // At night, with a horde near, the button ready, every helicopter idle and chips to spare.
    bool WantsAirSupport(const GameWorld& world, int hordeNear) const;
    bool AnyHelicopterBusy() const;
    // The card of the shop the bot would buy next with `chips` (-1: none): the third turret,
    // faster turrets, the vest, then a medkit while hurt; never one sold out or too dear.
    int WantedItem(const UIShopPanel& shop, int chips, const Character* player) const;
    // The move to feed for `wanted`: round the prop when the soldier has not moved for a while.
    engine::Vec3 Steer(engine::Vec3 wanted, engine::Vec3 at, float dt);
    // The way out of a crowd: of sixteen directions, the one nearest `preferred` that leads
    // away from the zombies close by and is not closed by a prop or the arena's edge.
    engine::Vec3 Escape(engine::Vec3 at, engine::Vec3 preferred);
    // True when a prop stands between `at` and `target` (chest height).
    static bool PropBetween(engine::Vec3 at, engine::Vec3 target);
    // The scene's supply box and the loot near the soldier, looked for again after a scene
    // change and every few frames respectively.
    void Look(engine::Vec3 at);
    void PickWaypoint(engine::Vec3 from);
    // Walks toward world direction d (horizontal, unit length or zero).
    void FeedMove(engine::Vec3 d);
    void FeedAim(engine::Vec2 direction, bool holding);

    engine::Engine& owner;
    // The bot's own draws, seeded from the run's seed: drawing from the game's generator
    // would make a recording of a bot's run replay differently without the bot.
    engine::Random random;
    int hookId = 0;
    const void* sceneSeen = nullptr;
    engine::Ref<engine::GameObject> supplyBox;
    engine::Ref<engine::GameObject> loot;
    engine::Ref<UiMainPanel> airSupport;
    std::vector<engine::Ref<AttackHelicopter>> helicopters;
    int lookIn = 0;  // frames until the loot is looked for again
    bool hasWaypoint = false;
    engine::Vec3 waypoint{0.0f};
    float bestDistance = 0.0f;
    float sinceProgress = 0.0f;
    float aimAngle = 0.0f;
    int lastWish = 0;  // which button the bot wants to press (0: none)
    float wishSeconds = 0.0f;
    bool touching = false;       // a touch went down last frame and ends this frame
    engine::Vec2 touchAt{0.0f};  // reference point of the touch
    bool underCover = false;     // a helicopter called by the bot is still out
    engine::Vec3 coverPoint{0.0f};
    float coverWait = 0.0f;        // seconds the cover holds before a helicopter answers
    engine::Vec3 stillFrom{0.0f};  // where the soldier stood when the stuck check began
    float stillSeconds = 0.0f;
    float detourLeft = 0.0f;  // seconds of the current step round a prop
    engine::Vec3 detour{0.0f};
    float detourSide = 1.0f;  // alternates, so a second try goes round the other end
    engine::Vec3 lastEscape{0.0f};
    std::vector<engine::Vec3> nearby;  // offsets of the zombies within threatRadius, this frame
    std::vector<engine::Collider*> lootNear;  // the pick-ups found by the last look, room kept
};
