/*
 * Finds a handler by having each live component declare its handlers into a fresh table, in
 * component order, stopping at the first match.
 */
#include "platform/core/NamedHandlers.h"

#include "platform/core/Component.h"

namespace engine {

FoundHandler FindNamedHandler(const GameObject& object, std::string_view name) {
    for (const auto& component : object.components()) {
        auto* provider = dynamic_cast<NamedHandlerProvider*>(component.get());
        if (provider == nullptr || component->IsDestroying()) {
            continue;
        }
        NamedHandlerTable table;
        provider->DeclareHandlers(table);
        if (const auto* fn = table.Find(name)) {
            // The function is copied out because `table` dies with this iteration. A handler added
            // as target and method holds a raw pointer to that target.
            return {component.get(), *fn};
        }
    }
    return {};
}

}  // namespace engine
