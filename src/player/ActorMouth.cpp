/*
 * Plays a randomly drawn clip from the damage or death list through audioSource, with the lists
 * and the source exposed as reflected fields.
 */
#include "player/ActorMouth.h"

#include "platform/core/Engine.h"

void ActorMouth::Reflect(engine::FieldVisitor& v) {
    v("audioSource", audioSource);
    v("damageSpeeks", damageSpeeks);
    v("randomSpeeks", randomSpeeks);
    v("deathSpeeks", deathSpeeks);
}

void ActorMouth::PlayDamageSpeek() {
    PlayOneOf(damageSpeeks);
}

void ActorMouth::PlayDeathSpeek() {
    PlayOneOf(deathSpeeks);
}

void ActorMouth::PlayOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    // Having no clips or no source is allowed and stays silent, as does a null entry below.
    if (clips.empty() || !audioSource) {
        return;
    }
    const int count = static_cast<int>(clips.size());
    const int index = engine().random().Range(0, count - 1);
    if (clips[static_cast<std::size_t>(index)]) {
        audioSource->PlayOneShot(clips[static_cast<std::size_t>(index)]);
    }
}
