/*
 * Keeps one process-wide table of makers by class name, filled during static initialisation.
 */
#include "engine/ComponentFactory.h"

#include "engine/Component.h"

namespace gv {

ComponentFactory& ComponentFactory::Global() {
    // Constructed on first call, so registrations work whatever order the source files initialise
    // in.
    static ComponentFactory factory;
    return factory;
}

bool ComponentFactory::Register(const std::string& className, Maker maker) {
    // A name registered again takes the later maker.
    makers[className] = maker;
    return true;
}

std::unique_ptr<Component> ComponentFactory::Create(const std::string& className) const {
    Maker maker = Find(className);
    return maker ? maker() : nullptr;
}

ComponentFactory::Maker ComponentFactory::Find(const std::string& className) const {
    auto it = makers.find(className);
    return it == makers.end() ? nullptr : it->second;
}

}  // namespace gv
