#pragma once
// Making text: trimming, text from C strings, random codes (request nonces among them) and the
// name of a calling method for log lines.

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

// The platform's range: a location and a length.
struct ZXURange {
  std::size_t location = 0;
  std::size_t length = 0;
};

// The 62 characters random codes are drawn from.
inline constexpr std::string_view kZXURandomCodeAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Without the platform's white space and line ends at both ends.
std::string zxu_trimString(std::string_view text);
// The UTF-8 text, or "" for no pointer.
std::string zxu_stringWithNullableCString(const char* text);

// A code of `length` characters of the alphabet, each drawn uniformly from the system's
// cryptographic generator (request nonces, file names).
std::string zxu_randomCode(std::size_t length);
// zxu_randomCode(interval.location) (the length is not used); "" for location 0.
std::string zxu_randomCodeWithLenghtInterval(ZXURange interval);
// A random code of 16 characters.
std::string zxu_blowFishString();

// The parts of the call-stack line of the caller's caller, split at the characters " -[]+?.,"
// with empty parts dropped. A line has the form "<frame> <module> <address> -[<class>
// <method>] + <offset>" (a free function stands alone in place of the brackets); a function the
// dynamic symbol table does not name appears as "-[<module> unknown] + <offset in the module>".
std::vector<std::string> zxu_parentCallerSymbolArray();
// "[<item 3> <item 4>]:<item 5>" for more than 5 items, else "".
std::string zxu_stringByCallstackSymbols(const std::vector<std::string>& parts);
// The same form for a source location: "[<class> <function>]:<line>", where a free function is
// named after its file ("[ZXUFoo helper]:12").
std::string zxu_stringByCallerLocation(const std::source_location& location);
