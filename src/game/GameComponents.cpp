/*
 * Makes the game's classes available to an engine by passing each one to a type registry as a
 * template argument. main's setup callback calls the single function here before it registers the
 * sandbox components and installs the bot. Settings come first, then the components go to the
 * registry the engine exposes, and last the animator state behaviours go to a second registry
 * looked up from the same engine. Because the calls name concrete types, a class's header has to
 * be included here before it can be listed.
 */
#include "game/GameComponents.h"

#include "editor/AnchorPoint.h"
#include "editor/ControlPoints.h"
#include "editor/DestroySelf.h"
#include "editor/GizmoPoint.h"
#include "enemies/ActorSense.h"
#include "enemies/AiActionAttack.h"
#include "enemies/AiActionChase.h"
#include "enemies/AiActionDamage.h"
#include "enemies/AiActionDeath.h"
#include "enemies/AiActionIdle.h"
#include "enemies/AiActionPatrol.h"
#include "enemies/AiAutoPatrolWithPoints.h"
#include "enemies/AiController.h"
#include "enemies/BodyFade.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySense.h"
#include "enemies/HitFlash.h"
#include "enemies/ZombieSpawnPoint.h"
#include "game/StateHashTracer.h"
#include "game/StateTracer.h"
#include "items/Backpack.h"
#include "items/BackpackElement.h"
#include "items/DropElement.h"
#include "items/DropManager.h"
#include "items/HealthPack.h"
#include "items/ItemSpinner.h"
#include "items/KillStatistics.h"
#include "items/PickupSound.h"
#include "items/SupplyBox.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/core/Engine.h"
#include "player/ActorBlood.h"
#include "player/ActorBrain.h"
#include "player/ActorMouth.h"
#include "player/Blackboard.h"
#include "player/CameraShake.h"
#include "player/Character.h"
#include "player/CharacterAim.h"
#include "player/DodgeState.h"
#include "player/FallingState.h"
#include "player/FlashLight.h"
#include "player/FlashLightLightoffArea.h"
#include "player/InputComponent.h"
#include "player/JumpUpState.h"
#include "player/LandState.h"
#include "player/LocomotionState.h"
#include "player/SimpleCameraFollow.h"
#include "player/WeaponRigs.h"
#include "ui/BestRunPanel.h"
#include "ui/ButtonClickSound.h"
#include "ui/ColumnLayout.h"
#include "ui/ControlsHint.h"
#include "ui/DamageVignette.h"
#include "ui/EdgeArrow.h"
#include "ui/GameSceneCanvas.h"
#include "ui/NightProgress.h"
#include "ui/PauseMenu.h"
#include "ui/SettingsPanel.h"
#include "ui/ShopItemCard.h"
#include "ui/SkillButton.h"
#include "ui/UGuiFaceToCamera.h"
#include "ui/UICircleImage.h"
#include "ui/UIShopPanel.h"
#include "ui/UiConfirmPanel.h"
#include "ui/UiMainPanel.h"
#include "ui/UiTipsPanel.h"
#include "waves/DayNightLook.h"
#include "waves/WaveDifficulty.h"
#include "waves/WaveManager.h"
#include "weapons/AiAutoAim.h"
#include "weapons/AiAutoShoot.h"
#include "weapons/AttackHelicopter.h"
#include "weapons/BulletEffect.h"
#include "weapons/MachineGunTurret.h"
#include "weapons/MuzzleLight.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLazerLine.h"
#include "world/BloodEffect.h"
#include "world/CaptureScreenShot.h"
#include "world/DynamicResolution.h"
#include "world/GameWorld.h"
#include "world/InitCrashReport.h"
#include "world/InitScene.h"
#include "world/PoolObject.h"
#include "world/SimpleObjectPool.h"
#include "world/SoundEffect.h"
#include "world/StartSceneCanvas.h"
#include "world/StorySignalEvents.h"

// Everything is reached through the engine argument and nothing is kept between calls, so a second
// Engine would need its own call. To add a component, include its header above and put one
// Register line in the fitting group; without that line, scenes and templates cannot name it.
void RegisterGameComponents(engine::Engine& engine) {
    // The game's own settings, before the application reads the settings file.
    CameraShake::RegisterSetting(engine);
    DamageVignette::RegisterSetting(engine);
    // WaveDifficulty contributes only a setting and has no Register line below, whereas
    // CameraShake and DamageVignette appear in both places: once for their setting and once as
    // components.
    WaveDifficulty::RegisterSetting(engine);
    // Held by reference so that the calls below fill the engine's own registry and not a copy.
    // main hands the same engine.components() to the sandbox registration afterwards.
    engine::ComponentRegistry& registry = engine.components();
    // Game world and pools
    registry.Register<GameWorld>();
    registry.Register<PoolObject>();
    registry.Register<BloodEffect>();
    registry.Register<SoundEffect>();
    registry.Register<SimpleObjectPool>();
    // Both tracers can sit in a scene at no trace cost, as they write only while tracing is
    // enabled and on frames that are multiples of their interval. StateHashTracer still adds its
    // part to the state hash whenever it is enabled, whether or not tracing is on.
    registry.Register<StateTracer>();
    registry.Register<StateHashTracer>();
    registry.Register<StartSceneCanvas>();
    registry.Register<StorySignalEvents>();
    registry.Register<InitScene>();
    registry.Register<InitCrashReport>();
    registry.Register<DynamicResolution>();
    registry.Register<CaptureScreenShot>();
    // Player
    registry.Register<InputComponent>();
    // The game's classes are split between the global namespace and Quorvel, so check which one a
    // class is declared in before adding its line.
    registry.Register<Quorvel::Blackboard>();
    registry.Register<Quorvel::Brain>();
    registry.Register<Quorvel::ActorBrain>();
    registry.Register<Character>();
    registry.Register<ActorBlood>();
    registry.Register<CharacterAim>();
    registry.Register<WeaponRigs>();
    registry.Register<ActorMouth>();
    registry.Register<SimpleCameraFollow>();
    registry.Register<Quorvel::FlashLight>();
    registry.Register<FlashLightLightoffArea>();
    // Hit feedback
    registry.Register<CameraShake>();
    registry.Register<DamageVignette>();
    registry.Register<HitFlash>();
    registry.Register<BodyFade>();
    registry.Register<MuzzleLight>();
    // Weapons
    registry.Register<Weapon>();
    registry.Register<WeaponLazerLine>();
    registry.Register<BulletEffect>();
    registry.Register<AiAutoAim>();
    registry.Register<AiAutoShoot>();
    registry.Register<MachineGunTurret>();
    registry.Register<AttackHelicopter>();
    // Enemies
    registry.Register<Quorvel::Sense>();
    registry.Register<Quorvel::EnemySense>();
    registry.Register<Quorvel::ActorSense>();
    registry.Register<AiController>();
    registry.Register<AiActionIdle>();
    registry.Register<AiActionPatrol>();
    registry.Register<AiActionChase>();
    registry.Register<AiActionAttack>();
    registry.Register<AiActionDamage>();
    registry.Register<AiActionDeath>();
    registry.Register<AiAutoPatrolWithPoints>();
    registry.Register<EnemyInfo>();
    registry.Register<ZombieSpawnPoint>();
    // Waves
    registry.Register<Quorvel::WaveManager>();
    // Items
    registry.Register<Backpack>();
    registry.Register<BackpackElement>();
    registry.Register<DropElement>();
    // HealthPack derives from DropElement and still needs its own line: an object built as a plain
    // DropElement gets the base UseElement, which does nothing, so it would never heal.
    registry.Register<HealthPack>();
    // Loot passes from KillStatistics to DropManager, which clones a DropElement template.
    // KillStatistics looks the manager up through its static Instance at the moment of the kill,
    // so the order of these two lines does not affect drops.
    registry.Register<DropManager>();
    registry.Register<KillStatistics>();
    // SupplyBox is also a UiHandlerProvider, but only its component side is registered here; it
    // declares its use button's handler itself in DeclareUiHandlers.
    registry.Register<SupplyBox>();
    registry.Register<ItemSpinner>();
    registry.Register<PickupSound>();
    // HUD and panels
    registry.Register<UICircleImage>();
    registry.Register<GameSceneCanvas>();
    registry.Register<SettingsPanel>();
    registry.Register<UiTipsPanel>();
    registry.Register<PauseMenu>();
    registry.Register<ControlsHint>();
    registry.Register<BestRunPanel>();
    registry.Register<ButtonClickSound>();
    registry.Register<ColumnLayout>();
    registry.Register<EdgeArrow>();
    registry.Register<NightProgress>();
    registry.Register<DayNightLook>();
    registry.Register<UiConfirmPanel>();
    registry.Register<UIShopPanel>();
    registry.Register<ShopItemCard>();
    registry.Register<UGuiFaceToCamera>();
    registry.Register<SkillButton>();
    registry.Register<UiMainPanel>();
    // Level-authoring aids
    registry.Register<GizmoPoint>();
    registry.Register<ControlPoints>();
    registry.Register<AnchorPoint>();
    registry.Register<DestroySelf>();

    // State behaviours have a registry of their own, separate from the component registry above. A
    // new state class for an animator controller belongs in this list, with its header included at
    // the top.
    engine::StateBehaviourRegistry& behaviours = engine::StateBehaviourRegistry::Of(engine);
    behaviours.Register<Quorvel::LocomotionState>();
    behaviours.Register<Quorvel::DodgeState>();
    behaviours.Register<Quorvel::JumpUpState>();
    behaviours.Register<Quorvel::FallingState>();
    behaviours.Register<Quorvel::LandState>();
}
