#pragma once
// Fields: reads a component's authored values from its JSON object, type-checked. A value of the
// wrong type is a DataError naming the file, the key and what was expected; a missing key leaves
// the field at its default.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector.h"

namespace gv {

using Json = nlohmann::json;

// Authored data that cannot be used; start-up stops with its message.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Fields {
public:
    Fields(const Json& object, std::string file, std::string where)
        : object(object), file(std::move(file)), where(std::move(where)) {}

    bool Has(const char* key) const { return Find(key) != nullptr; }
    // The value under key, or nullptr when there is none.
    const Json* Find(const char* key) const;
    // Makes lookups go through a small table of the object's keys, built now: for fields kept
    // and read again every time a template is built (the object must outlive them).
    void Index();
    const Json& Raw() const { return object; }
    const std::string& File() const { return file; }

    void Read(const char* key, int& out) const;
    void Read(const char* key, float& out) const;
    void Read(const char* key, bool& out) const;
    void Read(const char* key, std::string& out) const;
    void Read(const char* key, Vector2& out) const;
    void Read(const char* key, Vector3& out) const;
    void Read(const char* key, Vector2Int& out) const;
    void Read(const char* key, Color& out) const;
    void Read(const char* key, std::vector<std::string>& out) const;
    void Read(const char* key, std::vector<int>& out) const;
    void Read(const char* key, std::vector<float>& out) const;

    // Throws the DataError for this key.
    [[noreturn]] void Fail(const char* key, const std::string& expected) const;

private:
    struct Key {
        uint32_t hash;
        uint32_t length;
        const char* text;
        const Json* value;
    };
    const Json& object;
    std::string file;
    std::string where;
    bool indexed = false;
    std::vector<Key> keys;
};

// Parses numbers out of a JSON value with the same checks, for data readers outside components.
std::vector<float> ReadFloats(const Json& value, size_t count, const Fields& context, const char* key);

}  // namespace gv
