#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiHandlers.h"

namespace engine {
namespace {

// The handler `name` on the first component of `object` that declares it.
std::pair<Component*, std::function<void()>> FindHandler(const GameObject& object,
                                                         const std::string& name) {
    for (const auto& component : object.components()) {
        auto* provider = dynamic_cast<UiHandlerProvider*>(component.get());
        if (provider == nullptr || component->IsDestroying()) {
            continue;
        }
        UiHandlerTable table;
        provider->DeclareUiHandlers(table);
        if (const auto* fn = table.Find(name)) {
            return {component.get(), *fn};
        }
    }
    return {nullptr, nullptr};
}

}  // namespace

void Button::Reflect(FieldVisitor& v) {
    v("target", target);
    v("handler", handler);
    v("interactable", interactable);
}

GameObject* Button::TargetObject() const {
    return target ? target.Get() : &gameObject();
}

std::string Button::Validate() const {
    if (handler.empty()) {
        return {};
    }
    const GameObject* object = TargetObject();
    if (FindHandler(*object, handler).first == nullptr) {
        return "no component on \"" + object->name + "\" offers the handler \"" + handler + "\"";
    }
    return {};
}

void Button::OnDisable() {
    pressed = false;
}

bool Button::Click() {
    if (!IsRunning() || !interactable) {
        return false;
    }
    if (!handler.empty()) {
        GameObject* object = TargetObject();
        auto [component, fn] = FindHandler(*object, handler);
        if (component == nullptr) {
            Log::Error("ui: button \"" + gameObject().name + "\": no handler \"" + handler +
                       "\" on \"" + object->name + "\"");
        } else {
            engine().SafeCall(*component, handler.c_str(), fn);
        }
    }
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) {
        engine().SafeCall(*this, "OnClick", listener);
    }
    return true;
}

}  // namespace engine
