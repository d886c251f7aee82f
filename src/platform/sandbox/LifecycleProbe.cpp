/*
 * Logs engine callbacks through Report, which tags each line with the label or the object's name.
 */
#include "platform/sandbox/LifecycleProbe.h"

#include "platform/core/Log.h"

namespace engine {

void LifecycleProbe::Reflect(FieldVisitor& v) {
    v("label", label);
}

void LifecycleProbe::Report(const char* step) const {
    Log::Info("LifecycleProbe " + (label.empty() ? gameObject().name : label) + ": " + step);
}

void LifecycleProbe::OnCreate() {
    Report("OnCreate");
}
void LifecycleProbe::OnEnable() {
    Report("OnEnable");
}
void LifecycleProbe::OnStart() {
    Report("OnStart");
}

void LifecycleProbe::OnFrame() {
    // Without this flag each frame would log a line. It is not reset, so enabling again repeats
    // OnEnable but not OnFrame.
    if (!framed) {
        framed = true;
        Report("OnFrame");
    }
}

void LifecycleProbe::OnDisable() {
    Report("OnDisable");
}
void LifecycleProbe::OnDestroy() {
    Report("OnDestroy");
}

}  // namespace engine
