#pragma once
// ResourceLibrary: every authored JSON document under data/, by path without extension
// ("Prefabs/Cards/GoldCard", "Tables/Monster"), plus the animation clips under animations/.
// Templates are documents with "components" or "children"; a template may name a "base"
// template whose children (matched by name) and components (matched by class) it extends.
// Loading checks every document, so broken data stops start-up with a DataError naming the
// file, the key and what was expected. The library is immutable once loaded and may be shared
// by many Worlds (tests load it once).
//
// Resources: the per-World door to the library: builds objects from templates.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Fields.h"

namespace gv {

class Component;
class GameObject;
class World;

class ResourceLibrary {
public:
    // Reads every .json file below root; throws DataError on the first malformed one.
    static std::shared_ptr<ResourceLibrary> LoadDirectory(const std::string& root);

    // Adds a document (tests and tools); templates are resolved and checked by Finish().
    void Add(const std::string& path, Json document, const std::string& file);
    // Resolves bases and checks every template and clip; throws DataError.
    void Finish();

    const Json* Document(const std::string& path) const;
    const std::string& FileOf(const std::string& path) const;
    bool IsTemplate(const std::string& path) const;
    const AnimationClip* Clip(const std::string& name) const;
    // Paths of every document whose path starts with prefix, in sorted order.
    std::vector<std::string> PathsUnder(const std::string& prefix) const;
    const std::string& Root() const { return root; }

private:
    struct Entry {
        Json document;
        std::string file;
        bool resolved = false;
    };
    void Resolve(const std::string& path, std::vector<std::string>& chain);
    static void Check(const Json& object, const std::string& file, const std::string& parent);

    std::string root;
    std::map<std::string, Entry> entries;
    std::map<std::string, AnimationClip> clips;
};

class Resources {
public:
    explicit Resources(World& world) : world(world) {}

    void SetLibrary(std::shared_ptr<const ResourceLibrary> value) { library = std::move(value); }
    const ResourceLibrary* Library() const { return library.get(); }

    // Builds a new object tree from the template at path under parent (nullptr: a root). A missing
    // template logs one line and yields nullptr. Awake runs for the whole tree once it is built.
    GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    bool Has(const std::string& path) const;
    // Builds from a template object given directly (scene layouts, tests).
    GameObject* Build(const Json& object, const std::string& file, GameObject* parent);

    const AnimationClip* Clip(const std::string& name) const;

    // Used by the World: components created while a tree is built wait for its end to wake.
    bool Building() const { return depth > 0; }
    void DeferAwake(Component* component) { deferred.push_back(component); }

private:
    GameObject& BuildObject(const Json& object, const std::string& file, GameObject* parent,
                            const std::string& where);
    World& world;
    std::shared_ptr<const ResourceLibrary> library;
    int depth = 0;
    std::vector<Component*> deferred;
};

// Fills an object's name, active flag and transform from a template object.
void ApplyObjectFields(GameObject& object, const Fields& fields);

}  // namespace gv
