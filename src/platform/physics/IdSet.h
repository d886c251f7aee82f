#pragma once
// A set of small non-negative ids (proxy slots) as one bit each: insertion and removal in
// constant time, and a walk in ascending id order that passes over empty stretches 64 ids
// at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class IdSet {
  public:
    void Reserve(std::size_t ids) { words.reserve((ids + 63) / 64); }
    void Insert(int id) {
        const auto word = static_cast<std::size_t>(id) / 64;
        if (word >= words.size()) {
            words.resize(word + 1, 0);
        }
        words[word] |= Bit(id);
    }
    void Erase(int id) {
        const auto word = static_cast<std::size_t>(id) / 64;
        if (word < words.size()) {
            words[word] &= ~Bit(id);
        }
    }
    bool Contains(int id) const {
        const auto word = static_cast<std::size_t>(id) / 64;
        return word < words.size() && (words[word] & Bit(id)) != 0;
    }
    // Calls fn(id) for every id in ascending order; fn must not insert or erase.
    template <class F>
    void ForEach(F&& fn) const {
        for (std::size_t w = 0; w < words.size(); ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                fn(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
            }
        }
    }

  private:
    static std::uint64_t Bit(int id) {
        return std::uint64_t{1} << (static_cast<unsigned>(id) % 64);
    }
    std::vector<std::uint64_t> words;
};

}  // namespace engine
