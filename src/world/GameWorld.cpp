/*
 * Gives a game scene one object through which effects and sounds are reached. OnCreate registers
 * it as the instance, looks up the player by tag and loads the clips of the sound table. Blood and
 * sounds draw on pooled objects: the sound_type overload of PlaySound resolves a table row to a
 * clip and hands it to the positional overload, which PlayKilledSoundEffect also uses. A missing
 * pool, pooled object or table row leaves the request without effect.
 */
#include "world/GameWorld.h"

#include <algorithm>

#include "foundation/ConfigManager.h"
#include "foundation/SoundConfig.h"
#include "items/Backpack.h"
#include "items/KillStatistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "player/Character.h"
#include "ui/GameSceneCanvas.h"
#include "waves/WaveManager.h"
#include "world/SoundEffect.h"
#include "world/TagDef.h"

engine::Ref<GameWorld> GameWorld::instance;

void GameWorld::Reflect(engine::FieldVisitor& v) {
    v("player", player);
    v("uiCanvas", uiCanvas);
    v("waveManager", waveManager);
    v("bulletPools", bulletPools);
    v("bloodPool", bloodPool);
    v("soundPool", soundPool);
    v("killedEffect", killedEffect);
    v("joystick", joystick);
    v("aimstick", aimstick);
    v("killStatistics", killStatistics);
    v("backpack", backpack);
}

void GameWorld::OnCreate() {
    instance = this;
    engine().time().targetFrameRate = 60;
    // Discards whatever Reflect put here: the tagged object's Character is the one used, and
    // player stays empty when no object has the tag.
    player = nullptr;
    if (engine::GameObject* tagged = engine().scene().FindWithTag(TagDef::Player)) {
        player = tagged->GetComponent<Character>();
    }
    LoadSounds();
}

void GameWorld::LoadSounds() {
    const Quorvel::ConfigManager& config = Quorvel::ConfigManager::Instance(engine().resources());
    const int count = config.GetConfigCount(Quorvel::ENUM_CONFIG_SOUND);
    for (int index = 0; index < count; ++index) {
        const auto* sound = dynamic_cast<const Quorvel::SoundConfig*>(
            &config.GetConfigByIndex(Quorvel::ENUM_CONFIG_SOUND, index));
        if (sound != nullptr) {
            sounds.push_back(
                {sound, engine().resources().Load<engine::AudioClip>(sound->m_strPath)});
        }
    }
    soundLine.reserve(128);
}

void GameWorld::SpawnBlood(engine::Vec3 position, engine::Quat rotation) {
    // FetchObject hands the object out already active, so only its placement is left to do here.
    engine::GameObject* blood = bloodPool ? bloodPool->FetchObject() : nullptr;
    if (blood != nullptr) {
        blood->transform().SetPositionAndRotation(position, rotation);
    }
}

void GameWorld::PlaySound(engine::Vec3 position,
                          const std::shared_ptr<engine::AudioClip>& audioClip) {
    engine::GameObject* emitter = soundPool ? soundPool->FetchObject() : nullptr;
    if (emitter == nullptr) {
        return;
    }
    // Moved before the clip starts, so that the sound begins at its new place.
    emitter->transform().SetPosition(position);
    if (SoundEffect* effect = emitter->GetComponent<SoundEffect>()) {
        effect->PlayAudioClip(audioClip);
    }
}

void GameWorld::PlaySound(sound_type soundType) {
    const Quorvel::CSVRow* row = Quorvel::ConfigManager::Instance(engine().resources())
                                     .GetConfigByKey(Quorvel::ENUM_CONFIG_SOUND, soundType);
    const auto* config = dynamic_cast<const Quorvel::SoundConfig*>(row);
    if (config == nullptr) {
        return;
    }
    soundLine.assign("soundType=>>>");
    const std::string_view identifier = Identifier(soundType);
    // The conditional yields a string_view, for an unnamed value one onto ToString's temporary;
    // that string lives until the end of this statement, by when append has copied it.
    soundLine.append(identifier.empty() ? ToString(soundType) : identifier)
        .append(",PlaySound=>>>")
        .append(config->m_strPath);
    engine::Log::Debug(soundLine);
    // Compares row addresses, not keys; a row without an entry in sounds has its clip loaded from
    // its path instead.
    const auto loaded = std::find_if(sounds.begin(), sounds.end(),
                                     [config](const Sound& s) { return s.config == config; });
    std::shared_ptr<engine::AudioClip> clip =
        loaded != sounds.end() ? loaded->clip
                               : engine().resources().Load<engine::AudioClip>(config->m_strPath);
    // Without a main camera the sound plays at the world origin.
    const engine::Camera* camera = engine::Camera::Main(engine());
    PlaySound(camera != nullptr ? camera->transform().position() : engine::Vec3(0.0f), clip);
}

void GameWorld::PlayKilledSoundEffect(engine::Vec3 position) {
    PlaySound(position, killedEffect);
}

SimpleObjectPool* GameWorld::GetBulletPoolByType(simple_object_pool_type poolType) const {
    // Empty references are skipped, and the first pool of the type wins if several share it.
    for (const engine::Ref<SimpleObjectPool>& pool : bulletPools) {
        if (pool && pool->poolType == poolType) {
            return pool.Get();
        }
    }
    return nullptr;
}
