/*
 * Looks up a click's handler by name at the moment of the click, runs it before the listeners
 * added in code, then tells the Ui if the engine has one.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NamedHandlers.h"
#include "platform/ui/Ui.h"

namespace engine {

void Button::Reflect(FieldVisitor& v) {
    v("target", target);
    v("handler", handler);
    v("interactable", interactable);
}

GameObject* Button::TargetObject() const {
    return target ? target.Get() : &gameObject();
}

std::string Button::Validate() const {
    // A button without a handler name is valid, since listeners alone can serve its clicks.
    if (handler.empty()) {
        return {};
    }
    const GameObject* object = TargetObject();
    if (FindNamedHandler(*object, handler).owner == nullptr) {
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
        auto [component, fn] = FindNamedHandler(*object, handler);
        if (component == nullptr) {
            Log::Error("ui: button \"" + gameObject().name + "\": no handler \"" + handler +
                       "\" on \"" + object->name + "\"");
        } else {
            engine().SafeCall(*component, handler.c_str(), fn);
        }
    }
    // Iterates a copy because a listener may call AddListener, which can reallocate the vector;
    // one added now first runs on the next click.
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) {
        engine().SafeCall(*this, "OnClick", listener);
    }
    if (Ui* ui = engine().FindExtension<Ui>()) {
        ui->NoteClick(*this);
    }
    return true;
}

}  // namespace engine
