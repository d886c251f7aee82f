/*
 * Ages an object frame by frame and, once its lifetime has passed, signals whoever subscribed,
 * leaving the deactivation to them.
 */
#include "world/PoolObject.h"

#include "platform/core/Engine.h"

void PoolObject::Reflect(engine::FieldVisitor& v) {
    v("lifeTime", lifeTime);
}

void PoolObject::OnFrame() {
    elapsed += engine().time().deltaTime;
    // The test is strict: at exactly 3 of 3 seconds the object stays out for another frame.
    if (elapsed > lifeTime) {
        DestroySelf();
    }
}

void PoolObject::Reset() {
    elapsed = 0.0f;
    gameObject().SetActive(true);
}

void PoolObject::DestroySelf() {
    if (onObjectDestroyed.HasSubscribers()) {
        onObjectDestroyed.Raise(*this);
    }
}
