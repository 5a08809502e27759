#pragma once
// ResourceLibrary: every authored JSON document under data/, by path without extension
// ("Prefabs/Cards/GoldCard", "Tables/Monster"), plus the animation clips under animations/.
// Templates are documents with "components" or "children"; a template may name a "base"
// template whose children (matched by name) and components (matched by class) it extends.
// Loading only lists the files: a document is read and parsed at its first use, and a template
// is resolved and checked then, so start-up pays only for what it shows. Broken data is a
// DataError naming the file, the key and what was expected, at first use, and it goes up to the
// program wherever it is met; Finish() checks everything at once, as the data tests do. The library
// does not change once loaded, apart from that cache, and may be shared by many Worlds on the
// main thread (tests load it once).
//
// Resources: the per-World door to the library: builds objects from templates.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/CompiledTemplate.h"
#include "engine/Fields.h"

namespace gv {

class Component;
class GameObject;
class World;

class ResourceLibrary {
public:
    // Lists every .json file below root, to be read at first use; throws DataError when the
    // folder is missing.
    static std::shared_ptr<ResourceLibrary> LoadDirectory(const std::string& root);

    // Adds a document (tests and tools), replacing one of that path; Document shows it as given
    // until Finish. The first one added to a listed folder reads the whole folder first, so its
    // templates keep their own bases.
    void Add(const std::string& path, Json document, const std::string& file);
    // Reads every document, resolves bases and checks every template and clip; throws
    // DataError on the first problem.
    void Finish();

    // The document (a template resolved and checked); nullptr when there is none. Throws
    // DataError when its file or template is malformed.
    const Json* Document(const std::string& path) const;
    const std::string& FileOf(const std::string& path) const;
    bool IsTemplate(const std::string& path) const;
    const AnimationClip* Clip(const std::string& name) const;
    // Paths of every document whose path starts with prefix, in sorted order.
    std::vector<std::string> PathsUnder(const std::string& prefix) const;
    // The template at path compiled, at its first use; nullptr when there is none. Throws
    // DataError as Document does.
    const CompiledTemplate* Compiled(const std::string& path) const;
    // An object written inside the document at path (a scene's own objects) compiled, at its
    // first use: object must be a part of Document(path).
    const CompiledTemplate& CompiledPart(const std::string& path, const Json& object) const;
    const std::string& Root() const { return root; }

private:
    struct Entry {
        Json document;
        std::string file;
        bool parsed = false;    // false: the file is still to be read
        bool resolved = false;  // base merged in
        bool checked = false;   // a template's dry build passed
        bool added = false;     // given by Add: shown as given until Finish resolves it
        std::string error;      // a problem found once is given again at every use
    };
    Entry* Ready(const std::string& path) const;
    void Parse(Entry& entry) const;
    void Resolve(const std::string& path, std::vector<std::string>& chain) const;
    static void Check(const Json& object, const std::string& file, const std::string& parent);
    void CheckPictures(const Json& document, const std::string& file) const;

    std::string root;
    bool listedOnly = false;  // a listed folder nothing has been added to yet
    mutable std::map<std::string, Entry> entries;
    mutable std::map<std::string, AnimationClip> clips;
    // By the JSON object they were read from; dropped whenever a document may have changed.
    mutable std::map<const Json*, CompiledTemplate> compiled;
    // Templates already read and checked, by path: a build or a question asks once, by hash
    // (a failed one is asked again each time, so it fails the same way again).
    struct ReadyTemplate {
        const Json* document;
        const CompiledTemplate* compiled;
    };
    mutable std::unordered_map<std::string, ReadyTemplate> templates;
    // The folders of art/, listed at the first check of pictures.
    mutable std::optional<std::set<std::string>> pictureFolders;
};

class Resources {
public:
    explicit Resources(World& world) : world(world) {}

    void SetLibrary(std::shared_ptr<const ResourceLibrary> value) { library = std::move(value); }
    const ResourceLibrary* Library() const { return library.get(); }

    // Builds a new object tree from the template at path under parent (nullptr: a root). A missing
    // template logs one line and yields nullptr; a broken one throws DataError. Awake runs for the
    // whole tree once it is built.
    GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    bool Has(const std::string& path) const;
    // Builds from a template object given directly (tests, tools).
    GameObject* Build(const Json& object, const std::string& file, GameObject* parent);
    // Builds an object written inside the library's document at path (scene layouts), compiled
    // at its first use.
    GameObject* BuildPart(const std::string& path, const Json& object, GameObject* parent);
    GameObject* Build(const CompiledTemplate& compiled, GameObject* parent);

    const AnimationClip* Clip(const std::string& name) const;

    // Used by the World: components created while a tree is built wait for its end to wake.
    bool Building() const { return depth > 0; }
    void DeferAwake(Component* component) { deferred.push_back(component); }

private:
    GameObject& BuildObject(const CompiledTemplate& compiled, GameObject* parent);
    World& world;
    std::shared_ptr<const ResourceLibrary> library;
    int depth = 0;
    std::vector<Component*> deferred;
};

}  // namespace gv
