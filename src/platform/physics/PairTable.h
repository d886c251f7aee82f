#pragma once
// The physics world's table of touching pairs by 64-bit pair key: values in one dense array
// (visited in order, removed by moving the last into the gap) found through an open-addressed
// index. Its room is kept, so pairs starting and ending every step allocate nothing once the
// table has grown to the largest count seen.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class Value>
class PairTable {
  public:
    std::size_t size() const { return keys.size(); }
    std::uint64_t KeyAt(std::size_t i) const { return keys[i]; }
    Value& At(std::size_t i) { return values[i]; }

    Value* Find(std::uint64_t key) {
        if (index.empty()) {
            return nullptr;
        }
        for (std::size_t slot = Home(key);; slot = (slot + 1) & mask) {
            const int at = index[slot];
            if (at < 0) {
                return nullptr;
            }
            if (keys[static_cast<std::size_t>(at)] == key) {
                return &values[static_cast<std::size_t>(at)];
            }
        }
    }

    // Makes room for `count` pairs up front, so that a horde's peak allocates nothing.
    void Reserve(std::size_t count) {
        keys.reserve(count);
        values.reserve(count);
        while (index.size() < count * 2) {
            Grow();
        }
    }

    // Adds a key that is not in the table yet.
    Value& Insert(std::uint64_t key, const Value& value) {
        if ((keys.size() + 1) * 2 > index.size()) {
            Grow();
        }
        const auto at = static_cast<int>(keys.size());
        keys.push_back(key);
        values.push_back(value);
        std::size_t slot = Home(key);
        while (index[slot] >= 0) {
            slot = (slot + 1) & mask;
        }
        index[slot] = at;
        return values.back();
    }

    // Removes entry i; the last entry takes its place.
    void EraseAt(std::size_t i) {
        Unlink(SlotOf(keys[i]));
        const std::size_t last = keys.size() - 1;
        if (i != last) {
            index[SlotOf(keys[last])] = static_cast<int>(i);
            keys[i] = keys[last];
            values[i] = values[last];
        }
        keys.pop_back();
        values.pop_back();
    }

    void Erase(std::uint64_t key) {
        if (Find(key) != nullptr) {
            EraseAt(static_cast<std::size_t>(index[SlotOf(key)]));
        }
    }

  private:
    std::size_t Home(std::uint64_t key) const {
        // Fibonacci hashing: pair keys are two small ids side by side.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }

    std::size_t SlotOf(std::uint64_t key) const {
        std::size_t slot = Home(key);
        while (keys[static_cast<std::size_t>(index[slot])] != key) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    // Empties a slot, moving later entries of its probe run back so none is cut off.
    void Unlink(std::size_t hole) {
        index[hole] = -1;
        for (std::size_t slot = (hole + 1) & mask; index[slot] >= 0; slot = (slot + 1) & mask) {
            const std::size_t home = Home(keys[static_cast<std::size_t>(index[slot])]);
            // The entry may fill the hole when its home is not in (hole, slot], cyclically.
            const bool between =
                hole < slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
            if (!between) {
                index[hole] = index[slot];
                index[slot] = -1;
                hole = slot;
            }
        }
    }

    void Grow() {
        const std::size_t capacity = index.empty() ? 64 : index.size() * 2;
        index.assign(capacity, -1);
        mask = capacity - 1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::size_t slot = Home(keys[i]);
            while (index[slot] >= 0) {
                slot = (slot + 1) & mask;
            }
            index[slot] = static_cast<int>(i);
        }
    }

    std::vector<std::uint64_t> keys;
    std::vector<Value> values;
    std::vector<int> index;  // dense position per slot, -1 for an empty slot
    std::size_t mask = 0;
};

}  // namespace engine
