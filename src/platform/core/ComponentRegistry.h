#pragma once
// Component types by name, so scene and template files can name them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register() {
        Register(std::string(T::StaticTypeName()), [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& typeName, Factory factory);
    // nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Has(std::string_view typeName) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Factory, std::less<>> factories;
};

}  // namespace engine
