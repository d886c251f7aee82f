#pragma once
// The game scene's root component and single point of access: references to the player, the
// on-screen sticks and the pools, and the small services many parts use (blood, one-shot
// sounds, configured sounds, bullet pools). It owns no game rules.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/input/Joystick.h"
#include "world/GameEnums.h"
#include "world/SimpleObjectPool.h"

class Backpack;
class Character;
class GameSceneCanvas;
class KillStatistics;
namespace Quorvel {
class SoundConfig;
class WaveManager;
}  // namespace Quorvel

class GameWorld : public engine::Behaviour {
    NF_COMPONENT(GameWorld)
  public:
    // The registered game world; empty before a game scene's is created, and once it is gone.
    static GameWorld* Instance() { return instance.Get(); }

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;

    void SpawnBlood(engine::Vec3 position, engine::Quat rotation);
    void PlaySound(engine::Vec3 position, const std::shared_ptr<engine::AudioClip>& audioClip);
    // The clip the sound table names for soundType, at the main camera.
    void PlaySound(sound_type soundType);
    // The sound table and every clip it names, loaded with the scene so the first notice of
    // a night reads nothing from disk.
    void LoadSounds();
    void PlayKilledSoundEffect(engine::Vec3 position);
    SimpleObjectPool* GetBulletPoolByType(simple_object_pool_type poolType) const;

    engine::Ref<Character> player;
    engine::Ref<GameSceneCanvas> uiCanvas;
    engine::Ref<Quorvel::WaveManager> waveManager;
    std::vector<engine::Ref<SimpleObjectPool>> bulletPools;
    engine::Ref<SimpleObjectPool> bloodPool;
    engine::Ref<SimpleObjectPool> soundPool;
    std::shared_ptr<engine::AudioClip> killedEffect;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Joystick> aimstick;
    engine::Ref<KillStatistics> killStatistics;
    engine::Ref<Backpack> backpack;

  private:
    static engine::Ref<GameWorld> instance;
    struct Sound {
        const Quorvel::SoundConfig* config = nullptr;
        std::shared_ptr<engine::AudioClip> clip;
    };
    std::vector<Sound> sounds;  // the sound table's clips, loaded with the scene
    std::string soundLine;      // the debug line of PlaySound, its room kept from call to call
};
