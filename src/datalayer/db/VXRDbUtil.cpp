#include "datalayer/db/VXRDbUtil.h"

#include <cctype>

namespace {
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}
}  // namespace

std::string VXRDbUtil::escapeString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

bool VXRDbUtil::isValidIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
  }
  return true;
}

std::optional<std::string> VXRDbUtil::quoteIdentifier(std::string_view name) {
  if (!isValidIdentifier(name)) return std::nullopt;
  return "\"" + escapeString(name) + "\"";
}

std::optional<std::string> VXRDbUtil::quoteIdentifierList(std::string_view names) {
  std::string out;
  while (true) {
    const auto comma = names.find(',');
    const auto quoted = quoteIdentifier(trimmed(names.substr(0, comma)));
    if (!quoted) return std::nullopt;
    if (!out.empty()) out += ',';
    out += *quoted;
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  return out;
}
