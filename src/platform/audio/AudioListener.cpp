/*
 * Keeps the listener in Audio's list exactly between its OnEnable and OnDisable calls.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"

namespace engine {

void AudioListener::OnEnable() {
    Audio::Of(engine()).Register(*this);
}

void AudioListener::OnDisable() {
    Audio::Of(engine()).Unregister(*this);
}

}  // namespace engine
