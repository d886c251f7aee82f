#pragma once
// Logs each lifecycle step of its object once ("LifecycleProbe Name: OnCreate", ...), so a
// run's log shows the order in which the engine calls components.

#include "platform/core/Component.h"

namespace engine {

class LifecycleProbe : public Behaviour {
    NF_COMPONENT(LifecycleProbe)
  public:
    void Reflect(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::string label;  // shown in the log lines; the object's name when empty

  private:
    void Report(const char* step) const;
    bool framed = false;
};

}  // namespace engine
