/*
 * Maps type names to factories so that a component can be made from its name alone; registering a
 * name again replaces its factory.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Component.h"

namespace engine {

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    factories[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    // The map's std::less<> finds a string_view without building a string.
    auto it = factories.find(typeName);
    return it == factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) const {
    return factories.find(typeName) != factories.end();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
