#include "engine/Fields.h"

#include <cstring>

namespace gv {
namespace {

std::string Found(const Json& value) { return std::string(value.type_name()); }

// FNV-1a of the key, with its length found on the way.
uint32_t HashKey(const char* key, uint32_t& length) {
    uint32_t hash = 2166136261u;
    const char* at = key;
    for (; *at; ++at) hash = (hash ^ static_cast<unsigned char>(*at)) * 16777619u;
    length = static_cast<uint32_t>(at - key);
    return hash;
}

}  // namespace

void Fields::Index() {
    keys.clear();
    indexed = true;
    if (!object.is_object()) return;
    keys.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& name = it.key();
        uint32_t length = 0;
        uint32_t hash = HashKey(name.c_str(), length);
        // A key with a NUL inside could never be asked for by a C string: the map finds none.
        if (length == name.size()) keys.push_back({hash, length, name.data(), &*it});
    }
}

// Components read many keys each time a template is built, most of them absent: an indexed
// object answers from its table by hash and length, with one comparison for a key it has; the
// others do one map lookup, the key's length taken once (in the browser build every string
// comparison is a call of its own).
const Json* Fields::Find(const char* key) const {
    if (indexed) {
        uint32_t length = 0;
        uint32_t hash = HashKey(key, length);
        for (const Key& k : keys)
            if (k.hash == hash && k.length == length && std::memcmp(k.text, key, length) == 0)
                return k.value;
        return nullptr;
    }
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string_view(key));
    return it == object.end() ? nullptr : &*it;
}

void Fields::Fail(const char* key, const std::string& expected) const {
    // contains is false for a non-object too, so at runs only on a key that exists. A string where
    // a float belongs gives: key "speed": expected a number, found string.
    std::string found = object.contains(key) ? Found(object.at(key)) : "nothing";
    throw DataError(file + ": key \"" + key + "\"" + (where.empty() ? "" : " in " + where) +
                    ": expected " + expected + ", found " + found);
}

void Fields::Read(const char* key, int& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    // A value written as 1.0 is held as floating point and is refused here, although it is whole.
    if (!v.is_number_integer()) Fail(key, "an integer");
    out = v.get<int>();
}

void Fields::Read(const char* key, float& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    // Accepts integers as well, so 3 and 3.0 both fill a float.
    if (!v.is_number()) Fail(key, "a number");
    out = v.get<float>();
}

void Fields::Read(const char* key, bool& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    if (!v.is_boolean()) Fail(key, "true or false");
    out = v.get<bool>();
}

void Fields::Read(const char* key, std::string& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    if (!v.is_string()) Fail(key, "a string");
    out = v.get<std::string>();
}

namespace {

// count numbers into out (room for them), or a DataError; the message is made only for a value
// that is wrong.
void ReadFloatsInto(const Json& value, size_t count, float* out, const Fields& context,
                    const char* key) {
    auto fail = [&] { context.Fail(key, "an array of " + std::to_string(count) + " numbers"); };
    if (!value.is_array() || value.size() != count) fail();
    for (const Json& n : value) {
        if (!n.is_number()) fail();
        *out++ = n.get<float>();
    }
}

}  // namespace

std::vector<float> ReadFloats(const Json& value, size_t count, const Fields& context,
                              const char* key) {
    std::vector<float> numbers(value.is_array() && value.size() == count ? count : 0);
    ReadFloatsInto(value, count, numbers.data(), context, key);
    return numbers;
}

void Fields::Read(const char* key, Vector2& out) const {
    const Json* found = Find(key);
    if (!found) return;
    float n[2];
    ReadFloatsInto(*found, 2, n, *this, key);
    out = {n[0], n[1]};
}

void Fields::Read(const char* key, Vector3& out) const {
    const Json* found = Find(key);
    if (!found) return;
    float n[3];
    ReadFloatsInto(*found, 3, n, *this, key);
    out = {n[0], n[1], n[2]};
}

void Fields::Read(const char* key, Vector2Int& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    // The size test must come before v[0] and v[1]: indexing a const JSON array does no bounds
    // check.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        Fail(key, "an array of 2 integers");
    out = {v[0].get<int>(), v[1].get<int>()};
}

void Fields::Read(const char* key, Color& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    float n[4];
    if (v.is_array() && v.size() == 3) {
        ReadFloatsInto(v, 3, n, *this, key);
        out = {n[0], n[1], n[2], 1.0f};
        return;
    }
    ReadFloatsInto(v, 4, n, *this, key);
    out = {n[0], n[1], n[2], n[3]};
}

void Fields::Read(const char* key, std::vector<std::string>& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    if (!v.is_array()) Fail(key, "an array of strings");
    // The authored list replaces the default instead of adding to it, and an empty array gives an
    // empty list.
    out.clear();
    for (const Json& s : v) {
        if (!s.is_string()) Fail(key, "an array of strings");
        out.push_back(s.get<std::string>());
    }
}

void Fields::Read(const char* key, std::vector<int>& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    if (!v.is_array()) Fail(key, "an array of integers");
    out.clear();
    for (const Json& s : v) {
        if (!s.is_number_integer()) Fail(key, "an array of integers");
        out.push_back(s.get<int>());
    }
}

void Fields::Read(const char* key, std::vector<float>& out) const {
    const Json* found = Find(key);
    if (!found) return;
    const Json& v = *found;
    if (!v.is_array()) Fail(key, "an array of numbers");
    out.clear();
    for (const Json& s : v) {
        if (!s.is_number()) Fail(key, "an array of numbers");
        out.push_back(s.get<float>());
    }
}

}  // namespace gv
