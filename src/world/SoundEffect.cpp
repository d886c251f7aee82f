/*
 * Looks up the object's audio source once at creation; without a source or a clip, playing does
 * nothing.
 */
#include "world/SoundEffect.h"

void SoundEffect::OnCreate() {
    audioSource = GetComponent<engine::AudioSource>();
}

void SoundEffect::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip) {
    if (audioSource && audioClip) {
        audioSource->PlayOneShot(audioClip);
    }
}
