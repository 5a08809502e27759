#pragma once
// Helpers for the plain JSON records the game keeps on disk. Records are written compactly with
// keys in field order (ordered_json) and read tolerantly: a missing key (or null) keeps the
// field's new-record value and an unknown key is ignored. A value of the wrong kind is a
// RecordError naming the key, which makes the whole file damaged.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gv {

using OrderedJson = nlohmann::ordered_json;

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shortest decimal that reads back as the same float: 0.1f is stored as 0.1.
double FloatForJson(float value);

// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpCompact(const OrderedJson& value);
// Parses one JSON object; a RecordError says why when the text is not one.
OrderedJson ParseObject(const std::string& text);

// Writes one compact JSON object straight into a string, byte for byte what DumpCompact gives for
// the same keys and values, without building a tree: the game record is written every frame.
class CompactJsonWriter {
public:
    explicit CompactJsonWriter(std::string& out) : out(out) {}
    void BeginObject();
    void EndObject();
    void BeginArray(const char* key = nullptr);
    void EndArray();
    // Keys are plain identifiers (no escaping needed); a null key writes an array element.
    void Bool(const char* key, bool value);
    void Int(const char* key, long long value);
    void Float(const char* key, float value);
    void String(const char* key, const std::string& value);
    void Ints(const char* key, const std::vector<int>& values);

private:
    void Next(const char* key);
    std::string& out;
    bool first = true;
};

void ReadKey(const OrderedJson& object, const char* key, bool& out);
// Integers only, within the range of int.
void ReadKey(const OrderedJson& object, const char* key, int& out);
void ReadKey(const OrderedJson& object, const char* key, long long& out);
void ReadKey(const OrderedJson& object, const char* key, float& out);
void ReadKey(const OrderedJson& object, const char* key, std::string& out);
void ReadKey(const OrderedJson& object, const char* key, std::vector<int>& out);
// Leaves out empty when the key is missing or null.
void ReadKey(const OrderedJson& object, const char* key, std::optional<std::vector<int>>& out);

}  // namespace gv
