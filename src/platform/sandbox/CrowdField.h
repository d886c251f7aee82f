#pragma once
// Fills a square grid around its object with `count` clones of a template (the render demo's
// zombie crowd), `spacing` metres apart, each turned by its own fixed angle so the crowd does
// not look drilled. Built once, when the component starts.

#include "platform/core/Component.h"

namespace engine {

class CrowdField : public Behaviour {
    NF_COMPONENT(CrowdField)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnStart() override;

    Ref<GameObject> prefab;
    int count = 100;
    float spacing = 1.5f;
    float turnSpread = 60.0f;  // degrees either side of the field's forward
};

}  // namespace engine
