#pragma once
// Seedable uniform random generator (PCG32) giving the same sequence on every compiler.
// Integer draws cover [min, max) and yield min when min == max; float draws cover [min, max].

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed);
    std::uint64_t GetSeed() const { return seed; }
    // The generator's position in its sequence (for state hashes: equal after equal draws).
    std::uint64_t State() const { return state; }

    // [min, max); min when max == min; (max, min] when max < min.
    int Range(int min, int max);
    // [min, max], both ends included; works with max < min too.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();
    std::uint32_t NextU32();

  private:
    std::uint64_t seed = 0;
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};

}  // namespace engine
