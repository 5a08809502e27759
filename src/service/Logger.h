/*
 * Offers one static call per log level; isDebugMode, on by default, mutes the debug level alone
 * and, as an inline static, is one switch shared by the whole program.
 */
#pragma once
// Logger: the library's log lines, each with its level prefix.

#include <string>
#include <string_view>

namespace gv::Orvane {

class Logger {
  public:
    static inline bool isDebugMode = true;
    static constexpr const char* PREFIX_INFO = "[ORVANE] I : ";
    static constexpr const char* PREFIX_ERROR = "[ORVANE] E : ";
    static constexpr const char* PREFIX_WARNING = "[ORVANE] W : ";
    static constexpr const char* PREFIX_DEBUG = "[ORVANE] D : ";

    static void info(std::string_view text);
    static void debug(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
};

}  // namespace gv::Orvane
