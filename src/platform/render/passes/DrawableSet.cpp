/*
 * Files components into one tracked list per drawing kind by testing their dynamic type, and picks
 * the camera from the camera list. Add and Remove run the same casts in the same order, so a
 * component is taken out of the list it was put into.
 */
#include "platform/render/passes/DrawableSet.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VolumetricBeam.h"

namespace engine {

// The chain stops at the first match, so a component enters one list at most. A new kind needs a
// branch here and its twin in Remove.
void DrawableSet::Add(Component& c) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        meshes.Add(*r);
    } else if (auto* l = dynamic_cast<Light*>(&c)) {
        lights.Add(*l);
    } else if (auto* line = dynamic_cast<LineRenderer*>(&c)) {
        lines.Add(*line);
    } else if (auto* t = dynamic_cast<TrailRenderer*>(&c)) {
        trails.Add(*t);
    } else if (auto* p = dynamic_cast<ParticleBurst*>(&c)) {
        bursts.Add(*p);
    } else if (auto* b = dynamic_cast<VolumetricBeam*>(&c)) {
        beams.Add(*b);
    } else if (auto* s = dynamic_cast<RenderSettings*>(&c)) {
        environments.Add(*s);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        cameras.Add(*cam);
    }
}

// Needs the component still whole: called from a base class destructor, the casts to the derived
// kinds would fail and the entry would stay behind.
void DrawableSet::Remove(Component& c) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        meshes.Remove(*r);
    } else if (auto* l = dynamic_cast<Light*>(&c)) {
        lights.Remove(*l);
    } else if (auto* line = dynamic_cast<LineRenderer*>(&c)) {
        lines.Remove(*line);
    } else if (auto* t = dynamic_cast<TrailRenderer*>(&c)) {
        trails.Remove(*t);
    } else if (auto* p = dynamic_cast<ParticleBurst*>(&c)) {
        bursts.Remove(*p);
    } else if (auto* b = dynamic_cast<VolumetricBeam*>(&c)) {
        beams.Remove(*b);
    } else if (auto* s = dynamic_cast<RenderSettings*>(&c)) {
        environments.Remove(*s);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        cameras.Remove(*cam);
    }
}

Camera* DrawableSet::MainCamera() {
    Camera* fallback = nullptr;
    for (auto& e : cameras.all()) {
        // The first tagged camera in list order wins, even when untagged ones come before it.
        if (e.item->gameObject().CompareTag("MainCamera")) {
            return e.item;
        }
        if (fallback == nullptr) {
            fallback = e.item;
        }
    }
    // The flag is not reset, so a later change of fallback camera logs nothing more.
    if (fallback != nullptr && !warnedUntagged) {
        warnedUntagged = true;
        Log::Info("No camera is tagged MainCamera; drawing from " + fallback->gameObject().name);
    }
    return fallback;
}

}  // namespace engine
