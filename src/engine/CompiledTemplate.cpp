/*
 * Turns a template's JSON tree into nested structs, depth first: an object's own values, then its
 * components, then its children. Class names are resolved to makers here, so an unknown class
 * throws a DataError before anything is built. A component's other keys are left unchecked in its
 * Fields for Load.
 */
#include "engine/CompiledTemplate.h"

namespace gv {

namespace {

std::optional<Vector3> ReadVector(const Fields& fields, const char* key) {
    // Keeps an absent key distinct from an authored [0, 0, 0].
    if (!fields.Has(key)) return std::nullopt;
    Vector3 value;
    fields.Read(key, value);
    return value;
}

}  // namespace

// Reads the keys in the order a build from the JSON read them, so a broken template gives the
// same message it gave then.
CompiledTemplate CompiledTemplate::Compile(const Json& object, const std::string& file,
                                           const std::string& where) {
    CompiledTemplate compiled;
    Fields fields(object, file, where);
    compiled.name = "GameObject";
    fields.Read("name", compiled.name);
    fields.Read("active", compiled.active);
    compiled.position = ReadVector(fields, "position");
    compiled.scale = ReadVector(fields, "scale");
    compiled.rotation = ReadVector(fields, "rotation");
    // Needs the name read above: "Icon" under "Shop" gives "Shop/Icon" in error messages.
    const std::string here = where.empty() ? compiled.name : where + "/" + compiled.name;
    if (const Json* components = fields.Find("components")) {
        for (const Json& c : *components) {
            Fields cf(c, file, here);
            std::string cls;
            cf.Read("class", cls);
            ComponentFactory::Maker maker = ComponentFactory::Global().Find(cls);
            if (!maker) cf.Fail("class", "a known component class");
            bool enabled = true;
            cf.Read("enabled", enabled);
            // The table points into the JSON, not into cf, so it stays valid through the move
            // below.
            cf.Index();
            compiled.components.push_back({maker, std::move(cf), enabled});
        }
    }
    if (const Json* children = fields.Find("children"))
        for (const Json& child : *children) compiled.children.push_back(Compile(child, file, here));
    return compiled;
}

}  // namespace gv
