#pragma once
// A 64-bit FNV-1a accumulator over a run's state, for telling whether two runs (a recording
// and its replay, two builds) went exactly the same way. Floats are hashed by their bits, so
// the smallest difference shows; -0.0 and 0.0 differ.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class StateHash {
  public:
    void AddBytes(const void* data, std::size_t size);
    void AddU64(std::uint64_t value);
    void AddInt(std::int64_t value);
    void AddFloat(float value);
    void AddDouble(double value);
    void AddVec3(Vec3 value);
    void AddQuat(Quat value);

    std::uint64_t value() const { return hash; }
    // 16 lower-case hexadecimal digits.
    std::string Hex() const;

  private:
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a offset basis
};

}  // namespace engine
