#pragma once
// Table and column names the mapper writes into statement text: only plain identifiers
// ([A-Za-z0-9_$], not empty), always double-quoted so that names such as "order" or "group" work
// as columns. Values never go into the text; they are bound.

#include <optional>
#include <string>
#include <string_view>

namespace ZXUSQLIdentifier {

bool isPlain(std::string_view name);
// "\"name\"", or nothing when the name is not plain.
std::optional<std::string> quoted(std::string_view name);

}  // namespace ZXUSQLIdentifier
