#pragma once
// Many short lists of small values (a grid cell's entries, a proxy's pair keys) whose room
// comes from one shared pool of fixed-size chunks. A list behaves like a vector used as a
// bag: values in the order they were pushed, removal moves the last value into the gap. A
// list that shrinks gives its emptied chunks back to the pool, so lists growing and
// shrinking in turn (a horde packing into some cells as it leaves others) reuse each
// other's room: the pool allocates only when more values are listed at once than ever.
// Pushing may move the pool; no value reference survives a Push.

#include <cstdint>
#include <vector>

namespace engine {

template <class T, int kChunk = 8>
class ChunkedLists {
  public:
    // One list: its chunks in order, first to last; only the last may be partly filled.
    struct List {
        int first = -1;
        int last = -1;
        int size = 0;
    };

    static int Size(const List& list) { return list.size; }
    static bool Empty(const List& list) { return list.size == 0; }

    void Push(List& list, const T& value) {
        const int at = list.size % kChunk;
        if (at == 0) {
            const int chunk = TakeChunk();
            Chunk& c = chunks[static_cast<std::size_t>(chunk)];
            c.prev = list.last;
            c.next = -1;
            if (list.last >= 0) {
                chunks[static_cast<std::size_t>(list.last)].next = chunk;
            } else {
                list.first = chunk;
            }
            list.last = chunk;
        }
        chunks[static_cast<std::size_t>(list.last)].values[at] = value;
        ++list.size;
    }

    const T& Back(const List& list) const {
        return chunks[static_cast<std::size_t>(list.last)].values[(list.size - 1) % kChunk];
    }

    void PopBack(List& list) {
        --list.size;
        if (list.size % kChunk == 0) {
            const int emptied = list.last;
            list.last = chunks[static_cast<std::size_t>(emptied)].prev;
            if (list.last >= 0) {
                chunks[static_cast<std::size_t>(list.last)].next = -1;
            } else {
                list.first = -1;
            }
            GiveBack(emptied);
        }
    }

    // Removes the first value (in list order) for which pred(value) holds, moving the last
    // value into its place. False when there is none.
    template <class Pred>
    bool EraseFirst(List& list, Pred&& pred) {
        T* found = FindFirst(chunks, list, pred);
        if (found == nullptr) {
            return false;
        }
        *found = Back(list);
        PopBack(list);
        return true;
    }

    // Calls fn(value) for every value in list order.
    template <class F>
    void ForEach(const List& list, F&& fn) const {
        FindFirst(chunks, list, [&fn](const T& v) {
            fn(v);
            return false;
        });
    }

    // True when pred(value) holds for some value of the list.
    template <class Pred>
    bool Any(const List& list, Pred&& pred) const {
        return FindFirst(chunks, list, pred) != nullptr;
    }

    void Clear(List& list) {
        for (int c = list.first; c >= 0;) {
            const int next = chunks[static_cast<std::size_t>(c)].next;
            GiveBack(c);
            c = next;
        }
        list = List{};
    }

    // Chunks in the pool, in use or free.
    std::size_t ChunkCount() const { return chunks.size(); }
    void Reserve(std::size_t chunkCount) { chunks.reserve(chunkCount); }

  private:
    // The links first: a walk reads them with the first values, from one cache line.
    struct Chunk {
        int prev = -1;
        int next = -1;
        T values[kChunk];
    };

    // The first value of the list, in order, for which pred(value) holds; nullptr if none.
    // The one walk over a chain (the chunks in order, the last one only partly filled), for
    // the pool's chunks read-only or not.
    template <class Chunks, class Pred>
    static auto FindFirst(Chunks& pool, const List& list, Pred&& pred)
        -> decltype(&pool[0].values[0]) {
        int left = list.size;
        for (int c = list.first; c >= 0; c = pool[static_cast<std::size_t>(c)].next) {
            auto& chunk = pool[static_cast<std::size_t>(c)];
            const int count = left < kChunk ? left : kChunk;
            for (int i = 0; i < count; ++i) {
                if (pred(static_cast<const T&>(chunk.values[i]))) {
                    return &chunk.values[i];
                }
            }
            left -= count;
        }
        return nullptr;
    }

    int TakeChunk() {
        if (freeHead >= 0) {
            const int chunk = freeHead;
            freeHead = chunks[static_cast<std::size_t>(chunk)].next;
            return chunk;
        }
        chunks.emplace_back();
        return static_cast<int>(chunks.size()) - 1;
    }

    void GiveBack(int chunk) {
        chunks[static_cast<std::size_t>(chunk)].next = freeHead;
        freeHead = chunk;
    }

    std::vector<Chunk> chunks;
    int freeHead = -1;  // free chunks chained through `next`
};

}  // namespace engine
