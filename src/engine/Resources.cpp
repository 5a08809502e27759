#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"

namespace gv {
namespace fs = std::filesystem;

namespace {

const std::string kNoFile;
const std::string kAnimations = "animations/";
const std::string kArt = "art/";

bool LooksLikeTemplate(const Json& document) {
    return document.is_object() &&
           (document.contains("components") || document.contains("children") ||
            document.contains("base"));
}

// Extends base with override: plain keys are replaced, components matched by class and
// children matched by name are merged, the rest appended.
Json Merge(const Json& base, const Json& over) {
    Json result = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        if (key == "base") continue;
        if (key == "components" && result.contains(key) && it->is_array()) {
            Json& list = result[key];
            for (const Json& component : *it) {
                auto same = std::find_if(list.begin(), list.end(), [&](const Json& c) {
                    return c.value("class", "") == component.value("class", "");
                });
                if (same != list.end())
                    for (auto f = component.begin(); f != component.end(); ++f) (*same)[f.key()] = *f;
                else
                    list.push_back(component);
            }
        } else if (key == "children" && result.contains(key) && it->is_array()) {
            Json& list = result[key];
            for (const Json& child : *it) {
                auto same = std::find_if(list.begin(), list.end(), [&](const Json& c) {
                    return c.value("name", "") == child.value("name", "");
                });
                if (same != list.end())
                    *same = Merge(*same, child);
                else
                    list.push_back(child);
            }
        } else {
            result[key] = *it;
        }
    }
    return result;
}

}  // namespace

std::shared_ptr<ResourceLibrary> ResourceLibrary::LoadDirectory(const std::string& rootDir) {
    auto library = std::make_shared<ResourceLibrary>();
    library->root = rootDir;
    std::error_code ec;
    if (!fs::is_directory(rootDir, ec)) throw DataError(rootDir + ": the data folder is missing");
    // Plain string work on the walked names: the start-up lists every file before the first frame.
    const std::string base = fs::path(rootDir).string();
    const size_t skip = base.size() + (base.empty() || base.back() == '/' ? 0 : 1);
    const std::string_view extension = ".json";
    for (auto& item : fs::recursive_directory_iterator(rootDir)) {
        const std::string& file = item.path().native();
        if (!std::string_view(file).ends_with(extension) || file.size() <= skip + extension.size() ||
            !item.is_regular_file())
            continue;
        Entry& entry = library->entries[file.substr(skip, file.size() - skip - extension.size())];
        entry.file = file;
    }
    library->listedOnly = true;
    return library;
}

void ResourceLibrary::Add(const std::string& path, Json document, const std::string& file) {
    // An overlay on a listed folder (tests, tools): the folder's templates keep the bases the
    // folder gives them, so they are resolved before anything of it is replaced.
    if (listedOnly) {
        listedOnly = false;
        for (auto& [listed, entry] : entries) Ready(listed);
    }
    compiled.clear();
    templates.clear();
    pictureFolders.reset();
    entries[path] = Entry{std::move(document), file, true, false, false, true, ""};
}

void ResourceLibrary::Parse(Entry& entry) const {
    if (entry.parsed) return;
    entry.parsed = true;
    std::ifstream in(entry.file, std::ios::binary);
    if (!in) {
        entry.error = entry.file + ": cannot be read";
        return;
    }
    // In blocks: a copy character by character costs a call per character in the browser build.
    std::string text;
    char block[16384];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        text.append(block, static_cast<size_t>(in.gcount()));
    entry.document = Json::parse(text, nullptr, false);
    if (entry.document.is_discarded()) {
        entry.document = Json();
        entry.error = entry.file + ": not valid JSON";
    }
}

// The entry read, and resolved and checked when it is a template; throws its DataError.
ResourceLibrary::Entry* ResourceLibrary::Ready(const std::string& path) const {
    auto it = entries.find(path);
    if (it == entries.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.checked || entry.added) return &entry;
    Parse(entry);
    if (entry.error.empty() && LooksLikeTemplate(entry.document)) {
        try {
            std::vector<std::string> chain;
            Resolve(path, chain);
            Check(entry.document, entry.file, "");
        } catch (const DataError& error) {
            entry.error = error.what();
        }
    }
    if (entry.error.empty() && path.rfind(kArt, 0) != 0) {
        try {
            CheckPictures(entry.document, entry.file);
        } catch (const DataError& error) {
            entry.error = error.what();
        }
    }
    if (!entry.error.empty()) throw DataError(entry.error);
    entry.checked = true;
    return &entry;
}

void ResourceLibrary::Finish() {
    compiled.clear();
    templates.clear();
    for (auto& [path, entry] : entries) entry.added = false;
    for (auto& [path, entry] : entries) {
        Ready(path);
        if (path.rfind(kAnimations, 0) == 0) Clip(path.substr(kAnimations.size()));
    }
}

void ResourceLibrary::Resolve(const std::string& path, std::vector<std::string>& chain) const {
    Entry& entry = entries.at(path);
    Parse(entry);
    if (!entry.error.empty()) throw DataError(entry.error);
    if (entry.resolved) return;
    if (std::find(chain.begin(), chain.end(), path) != chain.end())
        throw DataError(entry.file + ": key \"base\": expected a template that does not extend "
                        "itself, found a cycle through \"" + path + "\"");
    chain.push_back(path);
    if (entry.document.contains("base")) {
        const Json& base = entry.document.at("base");
        if (!base.is_string()) Fields(entry.document, entry.file, "").Fail("base", "a template path");
        std::string basePath = base.get<std::string>();
        auto it = entries.find(basePath);
        if (it != entries.end()) Parse(it->second);
        if (it == entries.end() || !LooksLikeTemplate(it->second.document))
            throw DataError(entry.file + ": key \"base\": expected an existing template, found \"" +
                            basePath + "\"");
        Resolve(basePath, chain);
        entry.document = Merge(it->second.document, entry.document);
        entry.document.erase("base");
    }
    entry.resolved = true;
}

// Every text that names a picture ("ui/Coin": a folder of art/ and a name) names one that is
// there: a missing picture would leave a card or a button blank without a word. Walked without
// recursion, so no nesting can run out of stack.
void ResourceLibrary::CheckPictures(const Json& document, const std::string& file) const {
    if (!pictureFolders) {
        pictureFolders.emplace();
        for (auto it = entries.lower_bound(kArt);
             it != entries.end() && it->first.rfind(kArt, 0) == 0; ++it) {
            size_t slash = it->first.find('/', kArt.size());
            if (slash != std::string::npos)
                pictureFolders->insert(it->first.substr(kArt.size(), slash - kArt.size()));
        }
    }
    const std::set<std::string>& folders = *pictureFolders;
    if (folders.empty()) return;
    std::vector<std::pair<const Json*, std::string>> pending{{&document, "the root"}};
    while (!pending.empty()) {
        auto [value, key] = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            for (auto it = value->begin(); it != value->end(); ++it)
                pending.emplace_back(&*it, it.key());
        } else if (value->is_array()) {
            for (const Json& item : *value) pending.emplace_back(&item, key);
        } else if (value->is_string()) {
            const std::string& text = value->get_ref<const std::string&>();
            size_t slash = text.find('/');
            if (slash == std::string::npos || !folders.count(text.substr(0, slash))) continue;
            if (text.find_first_of(" \n") != std::string::npos) continue;  // a sentence, not a name
            if (!entries.count(kArt + text))
                throw DataError(file + ": key \"" + key + "\": expected a picture under " + kArt +
                                ", found \"" + text + "\"");
        }
    }
}

// A dry build: every component class exists and reads its fields without complaint.
namespace {
// Objects nested deeper than this in one template are refused (no scene comes near it).
constexpr int kMaxTemplateDepth = 64;
}  // namespace

void ResourceLibrary::Check(const Json& object, const std::string& file, const std::string& parent) {
    if (!object.is_object())
        throw DataError(file + ": " + (parent.empty() ? "the root" : parent) + ": expected an object");
    std::string name = object.contains("name") && object.at("name").is_string()
                           ? object.at("name").get<std::string>()
                           : "";
    std::string here = parent.empty() ? "the root" : parent + "/" + name;
    // Each level is a call of its own here and when the template is built: a template nested
    // deeper than any scene needs is refused rather than run out of stack.
    if (std::count(here.begin(), here.end(), '/') > kMaxTemplateDepth)
        throw DataError(file + ": key \"children\": expected objects nested at most " +
                        std::to_string(kMaxTemplateDepth) + " deep, found deeper ones below \"" +
                        here.substr(0, 80) + "...\"");
    Fields fields(object, file, here);
    fields.Read("name", name);
    bool active = true;
    fields.Read("active", active);
    Vector3 v;
    fields.Read("position", v);
    fields.Read("scale", v);
    fields.Read("rotation", v);
    if (object.contains("components")) {
        const Json& list = object.at("components");
        if (!list.is_array()) fields.Fail("components", "a list of components");
        for (const Json& c : list) {
            Fields cf(c, file, here);
            std::string cls;
            cf.Read("class", cls);
            auto component = ComponentFactory::Global().Create(cls);
            if (!component) cf.Fail("class", "a known component class");
            component->Load(cf);
        }
    }
    if (object.contains("children")) {
        const Json& list = object.at("children");
        if (!list.is_array()) fields.Fail("children", "a list of objects");
        for (const Json& child : list) Check(child, file, here);
    }
}

const Json* ResourceLibrary::Document(const std::string& path) const {
    Entry* entry = Ready(path);
    return entry ? &entry->document : nullptr;
}

const std::string& ResourceLibrary::FileOf(const std::string& path) const {
    auto it = entries.find(path);
    return it == entries.end() ? kNoFile : it->second.file;
}

bool ResourceLibrary::IsTemplate(const std::string& path) const {
    if (templates.count(path)) return true;
    const Json* document = Document(path);
    if (!document || !LooksLikeTemplate(*document)) return false;
    templates.emplace(path, ReadyTemplate{document, nullptr});
    return true;
}

const AnimationClip* ResourceLibrary::Clip(const std::string& name) const {
    if (auto it = clips.find(name); it != clips.end()) return &it->second;
    const std::string path = kAnimations + name;
    const Json* document = Document(path);
    if (!document) return nullptr;
    return &clips.emplace(name, AnimationClip::FromJson(*document, name, FileOf(path))).first->second;
}

std::vector<std::string> ResourceLibrary::PathsUnder(const std::string& prefix) const {
    std::vector<std::string> paths;
    for (auto it = entries.lower_bound(prefix); it != entries.end(); ++it) {
        if (it->first.rfind(prefix, 0) != 0) break;
        paths.push_back(it->first);
    }
    return paths;
}

const CompiledTemplate* ResourceLibrary::Compiled(const std::string& path) const {
    auto it = templates.find(path);
    if (it == templates.end()) {
        if (!IsTemplate(path)) return nullptr;
        it = templates.find(path);
    }
    if (!it->second.compiled) it->second.compiled = &CompiledPart(path, *it->second.document);
    return it->second.compiled;
}

const CompiledTemplate& ResourceLibrary::CompiledPart(const std::string& path,
                                                      const Json& object) const {
    if (auto it = compiled.find(&object); it != compiled.end()) return it->second;
    return compiled.emplace(&object, CompiledTemplate::Compile(object, FileOf(path), ""))
        .first->second;
}

// ---- Resources ------------------------------------------------------------------------------

// Files are read at first use. One that does not read is broken game data wherever it is met:
// its DataError goes up to the program, which names the file and key and stops (a stage played
// on with a card or a screen missing would lose the player's run in a worse way).
bool Resources::Has(const std::string& path) const {
    return library && library->IsTemplate(path);
}

const AnimationClip* Resources::Clip(const std::string& name) const {
    return library ? library->Clip(name) : nullptr;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    const CompiledTemplate* compiled = library ? library->Compiled(path) : nullptr;
    if (!compiled) {
        Log::Warning("No template at \"" + path + "\"");
        return nullptr;
    }
    return Build(*compiled, parent);
}

GameObject* Resources::Build(const Json& object, const std::string& file, GameObject* parent) {
    return Build(CompiledTemplate::Compile(object, file, ""), parent);
}

GameObject* Resources::BuildPart(const std::string& path, const Json& object, GameObject* parent) {
    if (!library) return Build(object, "", parent);
    return Build(library->CompiledPart(path, object), parent);
}

GameObject* Resources::Build(const CompiledTemplate& compiled, GameObject* parent) {
    ++depth;
    GameObject* built = nullptr;
    try {
        built = &BuildObject(compiled, parent);
    } catch (const DataError&) {
        if (--depth == 0) deferred.clear();
        throw;
    }
    if (--depth == 0) {
        std::vector<Component*> waking;
        waking.swap(deferred);
        for (Component* c : waking) world.WakeComponent(c);
    }
    return built;
}

// The same steps, in the same order, as reading the template's JSON: the object, its transform
// and active flag, its components loaded from their fields, then its children.
GameObject& Resources::BuildObject(const CompiledTemplate& compiled, GameObject* parent) {
    GameObject& built = world.CreateObject(compiled.name, parent);
    Transform& t = built.GetTransform();
    if (compiled.position) t.localPosition = *compiled.position;
    if (compiled.scale) t.localScale = *compiled.scale;
    if (compiled.rotation) t.localEulerAngles = *compiled.rotation;
    if (!compiled.active) built.SetActive(false);
    for (const CompiledTemplate::Part& part : compiled.components) {
        std::unique_ptr<Component> component = part.maker();
        component->Load(part.fields);
        Component& added = built.AddComponent(std::move(component));
        if (!part.enabled) added.SetEnabled(false);
    }
    for (const CompiledTemplate& child : compiled.children) BuildObject(child, &built);
    return built;
}

}  // namespace gv
