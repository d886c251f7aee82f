/*
 * Owns the device that sounds play on and drives it once per frame from the Render hook: pause
 * state first, then the listener, then the sources that have a voice, then the device's clock.
 * Registering gives a source a number, and NoteSounding uses it to keep the sounding list in
 * registration order; Update walks that list and drops sources whose voices have ended. NotePlayed
 * separately records started sounds in a bounded history, whose texts live in blocks filled by
 * Intern.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Room.h"

namespace engine {

Audio::Audio(Engine& engine) : owner(engine), current(std::make_unique<NullAudioDevice>()) {
    history.reserve(kHistoryLimit);
    sounding.reserve(kSoundingRoom);
    names.reserve(kNameRoom);
    // Intern writes into the last block, so one must exist from the start.
    nameBlocks.push_back(std::make_unique<char[]>(kNameBlock));
    hookId = engine.AddHook(FramePhase::Render, [this] { Update(); });
}

Audio::~Audio() {
    // The hook's lambda holds this, so it has to leave the engine before the object is gone.
    owner.RemoveHook(hookId);
}

bool Audio::OpenSoundCard() {
    if (soundCard) {
        return true;
    }
    auto card = OpenAlDevice::Open();
    if (card == nullptr) {
        Log::Info("audio: no sound device could be opened; the game runs silent");
        return false;
    }
    // Voices started on the silent device are unknown to the card: they read as finished
    // and their sources drop them at the next update.
    current = std::move(card);
    soundCard = true;
    // Nothing is paused on the new card. If the engine is paused right now, the next Update sees a
    // difference and calls PauseAll on the card.
    voicesPaused = false;
    return true;
}

NullAudioDevice* Audio::nullDevice() {
    // The cast holds because the constructor installs a NullAudioDevice and the one place that
    // replaces it sets soundCard.
    return soundCard ? nullptr : static_cast<NullAudioDevice*>(current.get());
}

void Audio::Register(AudioSource& source) {
    if (source.registration == 0) {
        source.registration = ++registrations;
    }
}

void Audio::Unregister(AudioSource& source) {
    // Zero makes NoteSounding ignore the source; registering again gives a higher number, so it
    // then sorts after the sources already registered.
    source.registration = 0;
    if (source.sounding) {
        source.sounding = false;
        std::erase(sounding, &source);
    }
}

void Audio::NoteSounding(AudioSource& source) {
    if (source.sounding || source.registration == 0) {
        return;
    }
    source.sounding = true;
    // Room first: growing the list moves it, so a position found before would point into the
    // old storage.
    MakeRoom(sounding, sounding.size() + 1);
    // Sorted by registration, not by when a sound began: with 3, 7 and 9 listed, source 5 goes in
    // before 7.
    const auto at = std::upper_bound(sounding.begin(), sounding.end(), source.registration,
                                     [](std::uint64_t registration, const AudioSource* s) {
                                         return registration < s->registration;
                                     });
    sounding.insert(at, &source);
}

void Audio::Register(AudioListener& listener) {
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) {
        listeners.push_back(&listener);
    }
}

void Audio::Unregister(AudioListener& listener) {
    std::erase(listeners, &listener);
}

void Audio::NotePlayed(const AudioSource& source, const AudioClip& clip, float volume, bool loop,
                       bool oneShot) {
    if (history.size() >= kHistoryLimit) {
        // Dropping half at once keeps the shifting rare: at 4096 entries the oldest 2048 go, and
        // 2048 more sounds fit before the next erase.
        history.erase(history.begin(), history.begin() + kHistoryLimit / 2);
    }
    history.push_back(Played{Intern(clip.path), Intern(source.gameObject().name),
                             source.transform().position(), volume, loop, oneShot,
                             owner.time().frameCount});
}

std::string_view Audio::Intern(std::string_view text) {
    const auto found = std::lower_bound(names.begin(), names.end(), text);
    if (found != names.end() && *found == text) {
        return *found;
    }
    char* at = nullptr;
    if (text.size() > kNameBlock) {  // a block of its own, before the one being filled
        // Inserting before the end leaves back() as the partly filled block that nameBlockUsed
        // refers to, so the new block sits at size - 2.
        nameBlocks.insert(nameBlocks.end() - 1, std::make_unique<char[]>(text.size()));
        at = nameBlocks[nameBlocks.size() - 2].get();
    } else {
        if (nameBlockUsed + text.size() > kNameBlock) {
            // With 16380 bytes used, a 10-byte name does not fit and starts a new block. Growing
            // nameBlocks moves the owning pointers, not the characters, so earlier views stay
            // valid.
            nameBlocks.push_back(std::make_unique<char[]>(kNameBlock));
            nameBlockUsed = 0;
        }
        at = nameBlocks.back().get() + nameBlockUsed;
        nameBlockUsed += text.size();
    }
    std::copy(text.begin(), text.end(), at);
    const std::string_view kept(at, text.size());
    // names is unchanged since the search, so found still marks the place that keeps it sorted.
    names.insert(found, kept);
    return kept;
}

const GameObject* Audio::ListenerObject() const {
    if (!listeners.empty()) {
        return &listeners.front()->gameObject();
    }
    return owner.scene().FindWithTag("MainCamera");
}

Vec3 Audio::listenerPosition() const {
    const GameObject* object = ListenerObject();
    return object == nullptr ? Vec3(0.0f) : object->transform().position();
}

void Audio::SetMasterVolume(float value) {
    master = std::clamp(value, 0.0f, 1.0f);
}

void Audio::SetEffectsVolume(float value) {
    effects = std::clamp(value, 0.0f, 1.0f);
}

void Audio::Update() {
    // The device is told only when the state changes, so a long pause makes one PauseAll call.
    if (owner.IsPaused() != voicesPaused) {
        voicesPaused = owner.IsPaused();
        if (voicesPaused) {
            current->PauseAll();
        } else {
            current->ResumeAll();
        }
    }
    if (const GameObject* object = ListenerObject()) {
        const Transform& t = object->transform();
        current->SetListener(t.position(), t.forward(), t.up(), master);
    } else {
        current->SetListener(Vec3(0.0f), Forward(), Up(), master);
    }
    // Syncing only talks to the device, so no source joins or leaves meanwhile; those whose
    // voices all ended leave the list.
    std::size_t kept = 0;
    for (AudioSource* source : sounding) {
        if (source->SyncVoices()) {
            sounding[kept++] = source;
        } else {
            source->sounding = false;
        }
    }
    sounding.resize(kept);
    current->Advance(owner.time().unscaledDeltaTime);
}

}  // namespace engine
