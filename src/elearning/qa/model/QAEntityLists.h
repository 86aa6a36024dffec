#pragma once
// The elements of a list property of a data object, as objects of one class (others dropped).

#include <memory>
#include <vector>

#include "appframework/ActiveObject.h"

template <class T>
std::vector<std::shared_ptr<T>> qaListOf(const plat::Value& list) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& element : list.arrayItems())
    if (auto object = element.as<T>()) out.push_back(std::move(object));
  return out;
}
