/*
 * Appends key and value pairs to an address, escaping text values byte by byte. The overloads turn
 * their value into finished text and leave the separators to Append.
 */
#include "service/http/Parameter.h"

#include "service/http/OrvaneHttpConfig.h"

namespace gv::Orvane::Http {

std::string Parameter::Escape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, so that bytes above 127 stay positive and c >> 4 stays within the 16 digits: 0xE9
    // becomes %E9.
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void Parameter::Append(const std::string& key, const std::string& escapedValue) {
    // The first pair gets "?", later ones "&"; the prefix must therefore not hold a query already.
    url += isFirstParameter ? OrvaneHttpConfig::QUERY_STRING : OrvaneHttpConfig::AND;
    url += key + OrvaneHttpConfig::EQUAL + escapedValue;
    isFirstParameter = false;
}

Parameter& Parameter::addParamater(const std::string& key, const std::string& value) {
    Append(key, Escape(value));
    return *this;
}

Parameter& Parameter::addParamater(const std::string& key, int value) {
    Append(key, std::to_string(value));
    return *this;
}

Parameter& Parameter::addParamater(const std::string& key, const std::vector<std::string>& values) {
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) joined += ',';
        // Each text is escaped before joining, so a comma inside one cannot pass for a separator:
        // {"a,b", "c"} gives a%2Cb,c. An empty list leaves "key=".
        joined += Escape(values[i]);
    }
    Append(key, joined);
    return *this;
}

}  // namespace gv::Orvane::Http
