/*
 * Folds values into one running hash: the typed methods end in AddU64, which hands AddBytes eight
 * bytes per number, so the result depends on the order of the calls.
 */
#include "platform/core/StateHash.h"

#include <cstdio>
#include <cstring>

namespace engine {

// No length is mixed in: "ab" then "c" hashes like "a" then "bc", and size 0 changes nothing.
void StateHash::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ULL;  // FNV-1a prime
    }
}

void StateHash::AddU64(std::uint64_t value) {
    // Little-endian byte order whatever the machine, so hashes compare across platforms.
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        // 0x0102 gives 02, 01, then six zero bytes.
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    AddBytes(bytes, sizeof bytes);
}

void StateHash::AddInt(std::int64_t value) {
    AddU64(static_cast<std::uint64_t>(value));
}

void StateHash::AddFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Widened with zeros, so 1.0f (0x3f800000) hashes differently from AddDouble(1.0).
    AddU64(bits);
}

void StateHash::AddDouble(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AddU64(bits);
}

void StateHash::AddVec3(Vec3 value) {
    AddFloat(value.x);
    AddFloat(value.y);
    AddFloat(value.z);
}

void StateHash::AddQuat(Quat value) {
    AddFloat(value.x);
    AddFloat(value.y);
    AddFloat(value.z);
    AddFloat(value.w);
}

std::string StateHash::Hex() const {
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
