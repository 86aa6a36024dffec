#pragma once
// A sort key: a property (key path) and a direction.

#include <string>

struct ZXUSortDescriptor {
  std::string key;
  bool ascending = true;
};
