#pragma once
// A record made from one dictionary of a server's JSON.

#include <concepts>
#include <memory>

#include "platform/base/Value.h"

template <class T>
concept CObject = requires(const plat::Value& dictionary) {
  { T::objectWithDictionary(dictionary) } -> std::same_as<std::shared_ptr<T>>;
};
