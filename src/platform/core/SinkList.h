#pragma once
// An ordered list of callbacks with ids, called over a snapshot so a callback may add or
// remove entries while it runs (one removed is still called by the call under way, one added
// is not). Shared by the log and the trace. A call allocates nothing once the list's kept
// snapshot room has grown to the sinks at that nesting depth.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class SinkList {
  public:
    using Sink = std::function<void(Args...)>;

    int Add(Sink sink) {
        const int id = nextId++;
        entries.push_back(std::make_shared<const Entry>(Entry{id, std::move(sink)}));
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries, [id](const std::shared_ptr<const Entry>& e) { return e->id == id; });
    }
    bool Empty() const { return entries.empty(); }
    void Call(Args... args) const {
        // The snapshot goes on the kept stack, above those of the calls under way (a sink may
        // log); walked by index, as a nested call may move the stack.
        const std::size_t base = calling.size();
        struct Unwind {
            std::vector<std::shared_ptr<const Entry>>& stack;
            std::size_t base;
            ~Unwind() { stack.resize(base); }
        } unwind{calling, base};
        calling.insert(calling.end(), entries.begin(), entries.end());
        const std::size_t end = calling.size();
        for (std::size_t i = base; i < end; ++i) {
            const Entry& entry = *calling[i];
            entry.sink(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<std::shared_ptr<const Entry>> entries;
    mutable std::vector<std::shared_ptr<const Entry>> calling;
    int nextId = 1;
};

}  // namespace engine
