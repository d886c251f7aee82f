/*
 * Fixes a burst's random choices once and evaluates the motion in closed form. Play gives each
 * particle its origin, velocity and size scale, and PositionAt computes its place from its age, so
 * nothing is stepped per frame.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

// SplitMix64: a small, fast generator private to the effect.
std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27u)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31u);
}

float NextUnit(std::uint64_t& state) {
    // The top 24 bits fit a float exactly, so the result stays in [0, 1) and cannot round up to 1.
    return static_cast<float>(NextRandom(state) >> 40u) / static_cast<float>(1u << 24u);
}

}  // namespace

void ParticleBurst::Reflect(FieldVisitor& v) {
    v("count", count, {.min = 0, .max = 4096});
    v("lifetime", lifetime, {.min = 0.001});
    v("speed", speed, {.min = 0});
    v("speedSpread", speedSpread, {.min = 0, .max = 1});
    v("size", size, {.min = 0});
    v("spreadAngle", spreadAngle, {.min = 0, .max = 180});
    v("gravity", gravity);
    v("color", color);
    v("additive", additive);
    v("playOnEnable", playOnEnable);
    v("flashIntensity", flashIntensity, {.min = 0});
    v("flashRange", flashRange, {.min = 0});
}

void ParticleBurst::OnEnable() {
    Renderer::Track(*this);
    if (playOnEnable) {
        Play();
    }
}

void ParticleBurst::OnDisable() {
    Renderer::Untrack(*this);
}

void ParticleBurst::Play() {
    ++plays;
    startTime = HasEngine() ? engine().time().time : 0.0f;
    // The play count is part of the seed, so replays of one burst differ from each other.
    std::uint64_t state =
        GetInstanceId() * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(plays);
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    // 180 degrees gives -1, so z below spans the whole sphere; 0 degrees gives 1, straight ahead.
    const float cosMax = std::cos(spreadAngle * kDeg2Rad);
    spawned.clear();
    spawned.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +Z.
        const float z = 1.0f - NextUnit(state) * (1.0f - cosMax);
        const float phi = NextUnit(state) * 2.0f * kPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 local(r * std::cos(phi), r * std::sin(phi), z);
        // Speed 4 with spread 0.5 gives speeds from 2 to 6.
        const float s = speed * (1.0f + speedSpread * (NextUnit(state) * 2.0f - 1.0f));
        spawned.push_back({origin, rotation * local * s, 0.6f + 0.8f * NextUnit(state)});
    }
}

bool ParticleBurst::IsPlaying(float now) const {
    // Without the `plays` test, a burst not yet played would count as started at time 0.
    return plays > 0 && now - startTime < lifetime;
}

bool ParticleBurst::IsPlaying() const {
    return HasEngine() && IsPlaying(engine().time().time);
}

Vec3 ParticleBurst::PositionAt(const Particle& particle, float age) const {
    return particle.origin + particle.velocity * age +
           Vec3(0.0f, -0.5f * gravity * age * age, 0.0f);
}

}  // namespace engine
