#pragma once
// Plays audio clips at its object's position. Play() (re)starts its clip on its one main
// voice; PlayOneShot overlays a clip without interrupting anything. With playOnAwake it plays
// its clip whenever it becomes active (a looped clip then sounds exactly while its object is
// active); disabling or deactivating it silences every voice it started. Volume and
// position changes apply to playing voices from the next frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// Which of the player's volumes a source follows besides the master volume: Effects (every
// sound of the game today: shots, hits, voices, the helicopter's rotor, UI clicks) or Music
// (music and ambience, the master volume only).
enum class AudioCategory : std::int32_t { Effects = 0, Music = 1 };

class AudioSource : public Behaviour {
    NF_COMPONENT(AudioSource)
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    // 3D: panned and fading with distance from the listener; false: as loud everywhere.
    bool spatial = true;
    float minDistance = 1.0f;
    float maxDistance = 50.0f;
    AudioCategory category = AudioCategory::Effects;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

    // Restarts `clip` on the main voice; nothing while the source is not running.
    void Play();
    // Plays `oneShotClip` once on a voice of its own, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    // Stops the main voice (one-shots play out).
    void Stop();
    // The main voice is playing.
    bool isPlaying() const;
    // Main voice and one-shots currently sounding.
    int voiceCount() const;

    // Called by Audio each frame while the source sounds: voices follow the source; finished
    // ones are dropped. Returns whether any voice is left.
    bool SyncVoices();

  private:
    friend class Audio;
    struct OneShot {
        int voice = 0;
        float scale = 1.0f;
    };
    void StopAll();
    // volume × scale × the category's volume, clamped to [0, 1].
    float Gain(float scale) const;

    int mainVoice = 0;
    std::uint64_t registration = 0;  // Audio's count when it registered; 0 when not registered
    bool sounding = false;           // in Audio's list of sources with a voice
    static constexpr std::size_t kOneShotRoom = 4;
    std::vector<OneShot> oneShots;
};

}  // namespace engine
