#include "platform/core/Random.h"

namespace engine {

Random::Random(std::uint64_t s) {
    Seed(s);
}

void Random::Seed(std::uint64_t s) {
    seed = s;
    // PCG32 initialisation (O'Neill): fixed stream derived from the seed.
    state = 0u;
    increment = (s << 1u) | 1u;
    NextU32();
    state += s ^ 0x853c49e6748fea9bULL;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t span = (min < max ? max : min) - lo;
    // Unbiased draw over [0, span) by rejection.
    const auto range = static_cast<std::uint64_t>(span);
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % range);
    std::uint64_t draw;
    do {
        draw = NextU32();
    } while (draw >= limit);
    const std::int64_t offset = static_cast<std::int64_t>(draw % range);
    if (min < max) {
        return static_cast<int>(lo + offset);
    }
    // max < min: mirror, so the result lies in (max, min].
    return static_cast<int>(static_cast<std::int64_t>(min) - offset);
}

float Random::Value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    const std::uint32_t bits = NextU32() >> 8u;
    return static_cast<float>(bits) / static_cast<float>((1u << 24u) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
