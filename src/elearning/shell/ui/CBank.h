#pragma once
// One tab of a segment bar: its id and its title.

#include <cstdint>
#include <string>

struct CBank {
  std::int64_t bankId = 0;
  std::string title;
};
