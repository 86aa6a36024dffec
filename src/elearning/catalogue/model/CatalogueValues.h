#pragma once
// Small readers shared by the catalogue's entities: typed views of list properties, the hours
// text the learning lists show, and the check of ids bound into request paths.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appframework/ActiveObject.h"
#include "platform/base/Value.h"

template <class T>
using EntityList = std::vector<std::shared_ptr<T>>;

// The objects of class T in a list property; nothing when the value is no list.
template <class T>
std::optional<EntityList<T>> entityList(const plat::Value& value) {
  if (!value.isArray()) return std::nullopt;
  EntityList<T> list;
  for (const auto& item : value.arrayItems())
    if (auto object = item.as<T>()) list.push_back(std::move(object));
  return list;
}

// A list property's value holding the objects (null for nothing).
template <class T>
plat::Value entityListValue(const std::optional<EntityList<T>>& list) {
  if (!list) return {};
  plat::Value value = plat::Value::array();
  for (const auto& object : *list)
    if (object) value.push_back(plat::Value(object));
  return value;
}

namespace catalogue {

// Hours as the lists show them: the text read as a single-precision number f and its whole part
// i (leading blanks and a sign allowed, anything after the number ignored, nothing read as 0);
// "%d" of i when f lies within 0.001 of i either way, else "%.2f" of f.
std::string normalisedHours(std::string_view text);

// Whether the text is an id that may stand in a request path: 1 to 19 decimal digits.
bool isPathId(std::string_view text);

// Whether two values hold the same number (integers compared exactly).
bool sameNumber(const plat::Value& a, const plat::Value& b);

}  // namespace catalogue
