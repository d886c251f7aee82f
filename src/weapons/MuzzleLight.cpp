/*
 * Runs a one-shot timer: activation resets the elapsed time and switches the lamp on, and frames
 * add to it until litTime is reached.
 */
#include "weapons/MuzzleLight.h"

#include "platform/core/Engine.h"
#include "platform/render/Light.h"

void MuzzleLight::Reflect(engine::FieldVisitor& v) {
    v("light", light);
    v("litTime", litTime, {.min = 0});
}

void MuzzleLight::OnCreate() {
    if (!light) {
        light = GetComponent<engine::Light>();
    }
}

void MuzzleLight::OnEnable() {
    elapsed = 0.0f;
    SetLit(true);
}

void MuzzleLight::OnFrame() {
    // The lamp's own running state serves as the timer's flag, so without a light no time is
    // counted.
    if (!IsLit()) {
        return;
    }
    elapsed += engine().time().deltaTime;
    if (elapsed >= litTime) {
        SetLit(false);
    }
}

void MuzzleLight::OnDisable() {
    SetLit(false);
}

bool MuzzleLight::IsLit() const {
    const engine::Light* lamp = light.Get();
    return lamp != nullptr && lamp->IsRunning();
}

void MuzzleLight::SetLit(bool on) {
    if (engine::Light* lamp = light.Get()) {
        lamp->SetEnabled(on);
    }
}
