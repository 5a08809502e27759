/*
 * Turns record fields into compact JSON text and back. For reading, ParseObject yields a tree and
 * the ReadKey overloads each pull one field from it through Find, reporting a wrong kind through
 * Wrong as a RecordError. For writing, CompactJsonWriter appends to the caller's string, with Next
 * placing commas and keys; its Begin and End calls must be paired by the caller, as nothing checks
 * them.
 */
#include "persistence/RecordJson.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gv {

namespace {

// The result points into object, so it is usable only while object lives unchanged.
const OrderedJson* Find(const OrderedJson& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void Wrong(const char* key, const char* expected) {
    throw RecordError(std::string("key \"") + key + "\": expected " + expected);
}

int ToInt(const OrderedJson& value, const char* key) {
    // The unsigned case must come first: is_number_integer is also true for unsigned values, and
    // 18446744073709551615 read as long long would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(INT_MAX)) Wrong(key, "an integer within range");
        return static_cast<int>(v);
    }
    if (!value.is_number_integer()) Wrong(key, "an integer");
    auto v = value.get<long long>();
    if (v < INT_MIN || v > INT_MAX) Wrong(key, "an integer within range");
    return static_cast<int>(v);
}

}  // namespace

double FloatForJson(float value) {
    // Infinity and NaN print without an 'e', so the strchr below would find nothing to parse.
    if (!std::isfinite(value)) return value;
    // What to_chars writes, which the browser build's libc++ lacks for floats: the fewest
    // significant digits that read back as the same float...
    char buffer[32];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    // The loop ended without a match, so buffer still holds the eight-digit try; nine digits
    // identify every float.
    if (digits == 9) std::snprintf(buffer, sizeof buffer, "%.8e", static_cast<double>(value));
    // ...unless a whole number written out in full is no longer: then every digit is exact.
    if (std::fabs(value) >= 1 && std::trunc(value) == value) {
        // For 123456792 the shortest form is 1.2345679e+08: digits is 8, scientific 13, and the 9
        // digits written out fit, so the exact value is returned instead of 123456790. For 1e20f,
        // 21 digits exceed 5, so the result is 1e20.
        int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
        int scientific = digits + (digits > 1 ? 1 : 0) + 4;  // d.ddd e+XX
        if (exponent + 1 <= scientific) return static_cast<double>(value);
    }
    return std::strtod(buffer, nullptr);
}

std::string DumpCompact(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson ParseObject(const std::string& text) {
    // Parsing with exceptions off gives a discarded value on bad syntax, so callers meet
    // RecordError rather than the library's own exception type.
    OrderedJson parsed = OrderedJson::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw RecordError("not valid JSON");
    if (!parsed.is_object()) throw RecordError("not a JSON object");
    return parsed;
}

void CompactJsonWriter::Next(const char* key) {
    if (!first) out += ',';
    first = false;
    if (key) {
        out += '"';
        out += key;
        out += "\":";
    }
}

void CompactJsonWriter::BeginObject() {
    Next(nullptr);
    out += '{';
    first = true;
}

// The closed object is itself an element of whatever encloses it, so the next sibling needs a
// comma. This is why one flag serves all nesting depths without a stack.
void CompactJsonWriter::EndObject() {
    out += '}';
    first = false;
}

void CompactJsonWriter::BeginArray(const char* key) {
    Next(key);
    out += '[';
    first = true;
}

void CompactJsonWriter::EndArray() {
    out += ']';
    first = false;
}

void CompactJsonWriter::Bool(const char* key, bool value) {
    Next(key);
    out += value ? "true" : "false";
}

void CompactJsonWriter::Int(const char* key, long long value) {
    Next(key);
    // The longest long long takes 20 characters with its sign. to_chars adds no terminator, hence
    // the append up to result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Numbers and texts go through the library's own formatting, so the bytes match a dumped tree
// exactly (600 is written 600.0, non-finite values null, texts escaped).
void CompactJsonWriter::Float(const char* key, float value) {
    Next(key);
    out += DumpCompact(OrderedJson(FloatForJson(value)));
}

void CompactJsonWriter::String(const char* key, const std::string& value) {
    Next(key);
    out += DumpCompact(OrderedJson(value));
}

void CompactJsonWriter::Ints(const char* key, const std::vector<int>& values) {
    BeginArray(key);
    for (int v : values) Int(nullptr, v);
    EndArray();
}

void ReadKey(const OrderedJson& object, const char* key, bool& out) {
    const OrderedJson* v = Find(object, key);
    if (!v) return;
    if (!v->is_boolean()) Wrong(key, "true or false");
    out = v->get<bool>();
}

void ReadKey(const OrderedJson& object, const char* key, int& out) {
    if (const OrderedJson* v = Find(object, key)) out = ToInt(*v, key);
}

void ReadKey(const OrderedJson& object, const char* key, long long& out) {
    const OrderedJson* v = Find(object, key);
    if (!v) return;
    if (v->is_number_unsigned()) {
        auto u = v->get<unsigned long long>();
        // Too large a value saturates here instead of throwing as the int overload does, so an
        // oversized Gold can still be clamped by the caller.
        out =
            u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
        return;
    }
    if (!v->is_number_integer()) Wrong(key, "an integer");
    out = v->get<long long>();
}

void ReadKey(const OrderedJson& object, const char* key, float& out) {
    const OrderedJson* v = Find(object, key);
    if (!v) return;
    if (!v->is_number()) Wrong(key, "a number");
    out = static_cast<float>(v->get<double>());
}

void ReadKey(const OrderedJson& object, const char* key, std::string& out) {
    const OrderedJson* v = Find(object, key);
    if (!v) return;
    if (!v->is_string()) Wrong(key, "a text");
    out = v->get<std::string>();
}

void ReadKey(const OrderedJson& object, const char* key, std::vector<int>& out) {
    const OrderedJson* v = Find(object, key);
    if (!v) return;
    if (!v->is_array()) Wrong(key, "a list of integers");
    // Filled aside so that a bad element, which throws, leaves out as it was.
    std::vector<int> values;
    for (const OrderedJson& e : *v) values.push_back(ToInt(e, key));
    out = std::move(values);
}

void ReadKey(const OrderedJson& object, const char* key, std::optional<std::vector<int>>& out) {
    // Checked here because the vector overload returns silently for a missing key, which would
    // then look like a stored empty list.
    if (!Find(object, key)) return;
    std::vector<int> values;
    ReadKey(object, key, values);
    out = std::move(values);
}

}  // namespace gv
