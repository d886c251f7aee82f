#pragma once
// How UI buttons reach game code: a component that offers handlers derives from
// UiHandlerProvider and names them in DeclareUiHandlers:
//     void DeclareUiHandlers(engine::UiHandlerTable& t) override {
//         t.Add("OnBtnRetryClicked", this, &GameSceneCanvas::OnBtnRetryClicked);
//     }
// A Button names its target object and handler in scene data; a click calls the first
// component on the target that declares that name.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class UiHandlerTable {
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

class UiHandlerProvider {
  public:
    virtual ~UiHandlerProvider() = default;
    virtual void DeclareUiHandlers(UiHandlerTable& table) = 0;
};

}  // namespace engine
