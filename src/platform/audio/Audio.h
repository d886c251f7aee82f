#pragma once
// The engine's audio: the device sounds play on (silent by default; the sound card once a
// windowed run opens it), the running audio sources and listener, and a history of every
// sound started, so tests and headless runs can tell what played where. Each frame
// (FramePhase::Render) voices follow their sources and the listener follows its object; while
// the engine is paused the voices playing when it paused are held, and go on when it resumes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace engine {

class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;
class NullAudioDevice;

class Audio : public EngineExtension {
  public:
    explicit Audio(Engine& engine);
    ~Audio() override;

    static Audio& Of(Engine& engine) { return engine.Extension<Audio>(); }

    // Switches to the sound card (OpenAL Soft); call before the first scene loads. Without a
    // card it writes one info line and sounds stay silent. Returns whether a card is in use.
    bool OpenSoundCard();
    bool HasSoundCard() const { return soundCard; }
    AudioDevice& device() { return *current; }
    // The silent device, or nullptr while the sound card plays.
    NullAudioDevice* nullDevice();

    // The texts point into names the Audio keeps for its lifetime, so noting a sound copies
    // no string.
    struct Played {
        std::string_view clip;    // asset path
        std::string_view source;  // name of the source's object (when it played)
        Vec3 position{0.0f};
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        int frame = 0;
    };
    // The most recent sounds started (the oldest are dropped past kHistoryLimit).
    const std::vector<Played>& played() const { return history; }
    void ClearPlayed() { history.clear(); }
    static constexpr std::size_t kHistoryLimit = 4096;

    // The player's volumes, 0 to 1, applied to playing voices at the next update (this
    // frame's render step): the master volume is the listener's gain, so it scales every
    // sound; the effects volume scales the sources of the Effects category on top of it.
    void SetMasterVolume(float value);
    void SetEffectsVolume(float value);
    float masterVolume() const { return master; }
    float effectsVolume() const { return effects; }

    // Where the listener is this frame: the running AudioListener's object, else the object
    // tagged "MainCamera", else the origin.
    Vec3 listenerPosition() const;

    // Used by AudioSource and AudioListener.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    // A registered source started a voice: it is synced each frame until its voices end.
    void NoteSounding(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    void NotePlayed(const AudioSource& source, const AudioClip& clip, float volume, bool loop,
                    bool oneShot);

    // The per-frame step (the Render hook calls it).
    void Update();

  private:
    const GameObject* ListenerObject() const;
    // The kept copy of `text`, made on its first use: copied into the current block of names
    // and listed in order, so a new name allocates only when a block or the list is full.
    std::string_view Intern(std::string_view text);
    static constexpr std::size_t kNameBlock = 16384;  // bytes of names per block
    static constexpr std::size_t kNameRoom = 1024;    // names listed before the list grows

    Engine& owner;
    int hookId = 0;
    std::unique_ptr<AudioDevice> current;
    bool soundCard = false;
    bool voicesPaused = false;
    // The registered sources with a voice, in the order they registered: a horde's sources
    // are mostly silent, and only these have voices to follow.
    std::vector<AudioSource*> sounding;
    std::uint64_t registrations = 0;
    static constexpr std::size_t kSoundingRoom = 256;
    std::vector<AudioListener*> listeners;
    std::vector<Played> history;
    std::vector<std::string_view> names;  // sorted; each points into a block
    std::vector<std::unique_ptr<char[]>> nameBlocks;
    std::size_t nameBlockUsed = 0;  // bytes of the last block in use
    float master = 1.0f;
    float effects = 1.0f;
};

}  // namespace engine
