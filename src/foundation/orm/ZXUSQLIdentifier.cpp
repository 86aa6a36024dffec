/*
 * Checks a name character by character and wraps it in double quotes only if it passes; since a
 * quote is not an accepted character, the result needs no escaping.
 */
#include "foundation/orm/ZXUSQLIdentifier.h"

namespace ZXUSQLIdentifier {

bool isPlain(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> quoted(std::string_view name) {
  if (!isPlain(name)) return std::nullopt;
  std::string out;
  out.reserve(name.size() + 2);
  out += '"';
  out += name;
  out += '"';
  return out;
}

}  // namespace ZXUSQLIdentifier
