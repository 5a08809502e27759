#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"

namespace gv {
namespace fs = std::filesystem;

namespace {

const std::string kNoFile;
const std::string kAnimations = "animations/";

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
    std::vector<fs::path> files;
    for (auto& entry : fs::recursive_directory_iterator(rootDir))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json document = Json::parse(text.str(), nullptr, false);
        std::string shown = file.string();
        if (document.is_discarded()) throw DataError(shown + ": not valid JSON");
        std::string path = fs::relative(file, rootDir).replace_extension().generic_string();
        library->Add(path, std::move(document), shown);
    }
    library->Finish();
    return library;
}

void ResourceLibrary::Add(const std::string& path, Json document, const std::string& file) {
    entries[path] = Entry{std::move(document), file, false};
}

void ResourceLibrary::Finish() {
    for (auto& [path, entry] : entries) {
        if (path.rfind(kAnimations, 0) == 0) {
            std::string name = path.substr(kAnimations.size());
            clips[name] = AnimationClip::FromJson(entry.document, name, entry.file);
            continue;
        }
        if (!LooksLikeTemplate(entry.document)) continue;
        std::vector<std::string> chain;
        Resolve(path, chain);
    }
    for (auto& [path, entry] : entries)
        if (LooksLikeTemplate(entry.document)) Check(entry.document, entry.file, "");
}

void ResourceLibrary::Resolve(const std::string& path, std::vector<std::string>& chain) {
    Entry& entry = entries.at(path);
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
        if (it == entries.end() || !LooksLikeTemplate(it->second.document))
            throw DataError(entry.file + ": key \"base\": expected an existing template, found \"" +
                            basePath + "\"");
        Resolve(basePath, chain);
        entry.document = Merge(it->second.document, entry.document);
        entry.document.erase("base");
    }
    entry.resolved = true;
}

// A dry build: every component class exists and reads its fields without complaint.
void ResourceLibrary::Check(const Json& object, const std::string& file, const std::string& parent) {
    if (!object.is_object())
        throw DataError(file + ": " + (parent.empty() ? "the root" : parent) + ": expected an object");
    std::string name = object.contains("name") && object.at("name").is_string()
                           ? object.at("name").get<std::string>()
                           : "";
    std::string here = parent.empty() ? "the root" : parent + "/" + name;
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
    auto it = entries.find(path);
    return it == entries.end() ? nullptr : &it->second.document;
}

const std::string& ResourceLibrary::FileOf(const std::string& path) const {
    auto it = entries.find(path);
    return it == entries.end() ? kNoFile : it->second.file;
}

bool ResourceLibrary::IsTemplate(const std::string& path) const {
    const Json* document = Document(path);
    return document && LooksLikeTemplate(*document);
}

const AnimationClip* ResourceLibrary::Clip(const std::string& name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

std::vector<std::string> ResourceLibrary::PathsUnder(const std::string& prefix) const {
    std::vector<std::string> paths;
    for (auto it = entries.lower_bound(prefix); it != entries.end(); ++it) {
        if (it->first.rfind(prefix, 0) != 0) break;
        paths.push_back(it->first);
    }
    return paths;
}

// ---- Resources ------------------------------------------------------------------------------

void ApplyObjectFields(GameObject& object, const Fields& fields) {
    bool active = true;
    fields.Read("active", active);
    Transform& t = object.GetTransform();
    fields.Read("position", t.localPosition);
    fields.Read("scale", t.localScale);
    fields.Read("rotation", t.localEulerAngles);
    if (!active) object.SetActive(false);
}

bool Resources::Has(const std::string& path) const { return library && library->IsTemplate(path); }

const AnimationClip* Resources::Clip(const std::string& name) const {
    return library ? library->Clip(name) : nullptr;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    if (!Has(path)) {
        Log::Warning("No template at \"" + path + "\"");
        return nullptr;
    }
    return Build(*library->Document(path), library->FileOf(path), parent);
}

GameObject* Resources::Build(const Json& object, const std::string& file, GameObject* parent) {
    ++depth;
    GameObject* built = nullptr;
    try {
        built = &BuildObject(object, file, parent, "");
    } catch (const DataError& error) {
        Log::Error(error.what());
    }
    if (--depth == 0) {
        std::vector<Component*> waking;
        waking.swap(deferred);
        for (Component* c : waking) world.WakeComponent(c);
    }
    return built;
}

GameObject& Resources::BuildObject(const Json& object, const std::string& file, GameObject* parent,
                                   const std::string& where) {
    Fields fields(object, file, where);
    std::string name = "GameObject";
    fields.Read("name", name);
    GameObject& built = world.CreateObject(name, parent);
    ApplyObjectFields(built, fields);
    std::string here = where.empty() ? name : where + "/" + name;
    if (object.contains("components")) {
        for (const Json& c : object.at("components")) {
            Fields cf(c, file, here);
            std::string cls;
            cf.Read("class", cls);
            auto component = ComponentFactory::Global().Create(cls);
            if (!component) cf.Fail("class", "a known component class");
            component->Load(cf);
            bool enabled = true;
            cf.Read("enabled", enabled);
            Component& added = built.AddComponent(std::move(component));
            if (!enabled) added.SetEnabled(false);
        }
    }
    if (object.contains("children"))
        for (const Json& child : object.at("children")) BuildObject(child, file, &built, here);
    return built;
}

}  // namespace gv
