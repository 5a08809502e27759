#pragma once
// ComponentFactory: maps the class name written in a template ("class": "MonsterBuff") to the
// C++ component that implements it. Classes register themselves once, at program start, with
// GV_REGISTER_COMPONENT in their source file.

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace gv {

class ComponentFactory {
public:
    using Maker = std::unique_ptr<Component> (*)();
    static ComponentFactory& Global();
    bool Register(const std::string& className, Maker maker);
    bool Has(const std::string& className) const { return makers.count(className) > 0; }
    // A new component of the class, or nullptr when no class has that name.
    std::unique_ptr<Component> Create(const std::string& className) const;
    // The maker of the class, or nullptr: a compiled template looks it up once.
    Maker Find(const std::string& className) const;

private:
    std::map<std::string, Maker> makers;
};

}  // namespace gv

#define GV_REGISTER_COMPONENT(Type)                                                    \
    [[maybe_unused]] static const bool gvRegistered##Type =                           \
        ::gv::ComponentFactory::Global().Register(#Type, []() -> std::unique_ptr<::gv::Component> { \
            return ::gv::Component::Create<Type>();                                    \
        })
