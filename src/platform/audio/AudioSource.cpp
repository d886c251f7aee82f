/*
 * Starts voices on Audio's device and keeps their ids: one main voice, and a list of one-shots
 * with a scale each. After a start the source reports to Audio, which then calls SyncVoices each
 * frame to push position and gain until no voice is left. OnEnable registers before it may play,
 * because NoteSounding ignores unregistered sources; OnDisable silences the voices before
 * unregistering.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace engine {

void AudioSource::Reflect(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume, {.min = 0, .max = 1});
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("spatial", spatial);
    v("minDistance", minDistance, {.min = 0});
    v("maxDistance", maxDistance, {.min = 0});
    v("category", category, {.min = 0, .max = 1});
}

float AudioSource::Gain(float scale) const {
    const float categoryVolume =
        category == AudioCategory::Effects ? Audio::Of(engine()).effectsVolume() : 1.0f;
    // Only the product is clamped, so a scale above 1 can make up for a low volume: 0.5 × 1.5 × 1
    // gives 0.75, while 1 × 1.5 × 1 gives 1.
    return std::clamp(volume * scale * categoryVolume, 0.0f, 1.0f);
}

std::string AudioSource::Validate() const {
    if (maxDistance < minDistance) {
        return "maxDistance must not be less than minDistance";
    }
    return {};
}

void AudioSource::OnEnable() {
    // Room for a few overlapping one-shots (a zombie's voice, a pooled hit sound), so playing
    // one later allocates nothing.
    oneShots.reserve(kOneShotRoom);
    Audio::Of(engine()).Register(*this);
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    StopAll();
    if (HasEngine()) {
        Audio::Of(engine()).Unregister(*this);
    }
}

void AudioSource::StopAll() {
    if (!HasEngine()) {
        return;
    }
    AudioDevice& device = Audio::Of(engine()).device();
    // An id of 0 means no voice. Unlike Stop, this also cuts off the one-shots.
    if (mainVoice != 0) {
        device.Stop(mainVoice);
        mainVoice = 0;
    }
    for (const OneShot& shot : oneShots) {
        device.Stop(shot.voice);
    }
    oneShots.clear();
}

void AudioSource::Play() {
    if (!IsRunning() || clip == nullptr) {
        return;
    }
    Audio& audio = Audio::Of(engine());
    AudioDevice& device = audio.device();
    if (mainVoice != 0) {
        // The old voice must be stopped before its id is overwritten, or nothing here could reach
        // it again.
        device.Stop(mainVoice);
    }
    const float gain = Gain(1.0f);
    mainVoice = device.Play(
        clip, AudioVoice{transform().position(), gain, loop, spatial, minDistance, maxDistance});
    if (mainVoice != 0) {
        audio.NoteSounding(*this);
    }
    // Noted even when the device gave no voice, so the history does not depend on the device
    // having one free.
    audio.NotePlayed(*this, *clip, gain, loop, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!IsRunning() || oneShotClip == nullptr) {
        return;
    }
    Audio& audio = Audio::Of(engine());
    const float gain = Gain(volumeScale);
    const int voice = audio.device().Play(
        oneShotClip,
        AudioVoice{transform().position(), gain, false, spatial, minDistance, maxDistance});
    if (voice != 0) {
        // The scale is kept, not the computed gain, so later changes to the source's or the
        // effects volume still reach this voice.
        oneShots.push_back({voice, volumeScale});
        audio.NoteSounding(*this);
    }
    audio.NotePlayed(*this, *oneShotClip, gain, false, true);
}

void AudioSource::Stop() {
    if (mainVoice != 0 && HasEngine()) {
        Audio::Of(engine()).device().Stop(mainVoice);
    }
    // Cleared even without an engine, so isPlaying is false afterwards in either case.
    mainVoice = 0;
}

bool AudioSource::isPlaying() const {
    return mainVoice != 0 && HasEngine() && Audio::Of(engine()).device().IsPlaying(mainVoice);
}

int AudioSource::voiceCount() const {
    // One-shots are counted from the list, so one that has ended still counts until the next
    // SyncVoices.
    return (isPlaying() ? 1 : 0) + static_cast<int>(oneShots.size());
}

bool AudioSource::SyncVoices() {
    AudioDevice& device = Audio::Of(engine()).device();
    const Vec3 position = transform().position();
    if (mainVoice != 0) {
        if (device.IsPlaying(mainVoice)) {
            device.Update(mainVoice, AudioVoice{position, Gain(1.0f), loop, spatial, minDistance,
                                                maxDistance});
        } else {
            // A finished voice is also passed to Stop, as this is the last moment its id is known.
            device.Stop(mainVoice);
            mainVoice = 0;
        }
    }
    std::erase_if(oneShots, [&](const OneShot& shot) {
        if (!device.IsPlaying(shot.voice)) {
            device.Stop(shot.voice);
            return true;
        }
        // The gain is worked out anew from the stored scale; the loop flag stays false whatever
        // the source's own setting is.
        device.Update(shot.voice, AudioVoice{position, Gain(shot.scale), false, spatial,
                                             minDistance, maxDistance});
        return false;
    });
    // On false, Audio takes the source off its list until it starts another voice.
    return mainVoice != 0 || !oneShots.empty();
}

}  // namespace engine
