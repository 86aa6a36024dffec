#pragma once
// Shuffled and reversed copies of arrays.

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/categories/ZXURandom.h"

// A copy in uniformly random order (Fisher-Yates from the last index down).
template <class T>
std::vector<T> zxu_shuffleArray(std::vector<T> items) {
  for (std::size_t i = items.size(); i-- > 1;) {
    const std::size_t j = zxu_randomUniform(static_cast<std::uint32_t>(i + 1));
    std::swap(items[i], items[j]);
  }
  return items;
}

// A copy in reverse order.
template <class T>
std::vector<T> zxu_reverseArray(std::vector<T> items) {
  std::reverse(items.begin(), items.end());
  return items;
}
