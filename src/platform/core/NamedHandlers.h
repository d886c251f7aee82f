#pragma once
// How data reaches game code by name (UI buttons, timeline signals): a component that offers
// handlers derives from NamedHandlerProvider and names them in DeclareHandlers:
//     void DeclareHandlers(engine::NamedHandlerTable& t) override {
//         t.Add("OnEnterGameScene", this, &StorySignalEvents::OnEnterGameScene);
//     }
// A caller names a target object and a handler in its data; FindNamedHandler gives the first
// component on the target that declares that name.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

class NamedHandlerTable {
  public:
    void Add(std::string name, std::function<void()> handler) {
        entries.emplace_back(std::move(name), std::move(handler));
    }
    template <class T>
    void Add(std::string name, T* target, void (T::*method)()) {
        Add(std::move(name), [target, method] { (target->*method)(); });
    }
    // nullptr when no handler of that name was declared.
    const std::function<void()>* Find(std::string_view name) const {
        for (const auto& [n, fn] : entries) {
            if (n == name) {
                return &fn;
            }
        }
        return nullptr;
    }

  private:
    std::vector<std::pair<std::string, std::function<void()>>> entries;
};

class NamedHandlerProvider {
  public:
    virtual ~NamedHandlerProvider() = default;
    virtual void DeclareHandlers(NamedHandlerTable& table) = 0;
};

struct FoundHandler {
    Component* owner = nullptr;  // nullptr when nothing on the object declares the name
    std::function<void()> call;
};

// The handler `name` on the first component of `object` (not being destroyed) that declares it.
FoundHandler FindNamedHandler(const GameObject& object, std::string_view name);

}  // namespace engine
