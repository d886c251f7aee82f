#pragma once
// An ordered list of callbacks with ids, called over a snapshot so a callback may add or
// remove entries while it runs. Shared by the log and the trace.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class SinkList {
  public:
    using Sink = std::function<void(Args...)>;

    int Add(Sink sink) {
        const int id = nextId++;
        entries.push_back({id, std::move(sink)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    bool Empty() const { return entries.empty(); }
    void Call(Args... args) const {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& entry : snapshot) {
            entry.sink(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

}  // namespace engine
