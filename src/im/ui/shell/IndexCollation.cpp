#include "im/ui/shell/IndexCollation.h"

namespace imui::detail {

std::size_t letterSection(const std::optional<std::string>& value, std::size_t sectionCount) {
  std::string text = value.value_or("");
  const auto first = text.find_first_not_of(" \t\r\n");
  const char c = first == std::string::npos ? ' ' : text[first];
  std::size_t section = 26;
  if (c >= 'A' && c <= 'Z')
    section = static_cast<std::size_t>(c - 'A');
  else if (c >= 'a' && c <= 'z')
    section = static_cast<std::size_t>(c - 'a');
  // A collation with fewer titles puts the rest into its last one.
  return std::min(section, sectionCount - 1);
}

}  // namespace imui::detail
