#pragma once
// CompiledTemplate: a template object tree read once into plain structs, so building it again
// walks no JSON for its structure: each object's name, active flag and transform values, and
// for each component the maker of its class, its enabled flag and its fields (indexed for the
// component's own Load). Building from it makes exactly what building from the JSON made: the
// same objects in the same order, the same components loaded from the same values.
//
// The fields refer to the JSON they were compiled from, which must outlive the compiled form
// (the resource library keeps both and drops the compiled forms whenever a document changes).

#include <optional>
#include <string>
#include <vector>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Vector.h"

namespace gv {

struct CompiledTemplate {
    struct Part {
        ComponentFactory::Maker maker;
        Fields fields;
        bool enabled = true;
    };

    // Reads the object at where (its path of names, "" for a template's root) and everything
    // below it; throws the DataError reading it as a template gives, naming file and key.
    static CompiledTemplate Compile(const Json& object, const std::string& file,
                                    const std::string& where);

    std::string name;
    bool active = true;
    // The transform values the template gives; the others keep the defaults.
    std::optional<Vector3> position, scale, rotation;
    std::vector<Part> components;
    std::vector<CompiledTemplate> children;
};

}  // namespace gv
