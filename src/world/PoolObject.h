#pragma once
// A reusable scene object: it counts its own lifetime while active and gives itself back by
// raising onObjectDestroyed; the pool that made it answers by deactivating it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class PoolObject : public engine::Behaviour {
    NF_COMPONENT(PoolObject)
  public:
    using OnObjectDestroyed = engine::Event<PoolObject&>;

    void Reflect(engine::FieldVisitor& v) override;
    void OnFrame() override;

    // elapsed = 0 and the object active again; the pool calls it when it hands the object out.
    void Reset();
    // Gives the object back: raises onObjectDestroyed if anyone listens, else does nothing.
    virtual void DestroySelf();

    float Elapsed() const { return elapsed; }

    float lifeTime = 3.0f;  // seconds out after being handed out
    OnObjectDestroyed onObjectDestroyed;

  private:
    float elapsed = 0.0f;
};
