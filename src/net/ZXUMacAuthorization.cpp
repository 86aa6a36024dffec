/*
 * Cuts the id out of a "MAC " value by plain text search, from `id="` to the next quote.
 */
#include "net/ZXUMacAuthorization.h"

std::optional<std::string> zxu_macAuthorizationId(std::string_view value) {
  if (!value.starts_with("MAC ")) return std::nullopt;
  const auto at = value.find("id=\"");
  if (at == std::string_view::npos) return std::nullopt;
  const auto end = value.find('"', at + 4);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(value.substr(at + 4, end - at - 4));
}
