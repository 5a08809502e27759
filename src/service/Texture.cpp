/*
 * Keeps run-time pictures alive under generated names, in a store held by the World.
 */
#include "service/Texture.h"

#include "engine/World.h"

namespace gv {

std::string TextureStore::Add(std::shared_ptr<const Texture> texture) {
    // The counter only rises, from "runtime:1" on, so a removed picture's name is not reused.
    std::string name = "runtime:" + std::to_string(next++);
    textures[name] = std::move(texture);
    return name;
}

std::shared_ptr<const Texture> TextureStore::Find(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}

TextureStore& TextureStore::Current() {
    return World::Current().Service<TextureStore>();
}

}  // namespace gv
