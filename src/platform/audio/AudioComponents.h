#pragma once
// Registers the audio module's components (AudioSource, AudioListener) by name.

namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
