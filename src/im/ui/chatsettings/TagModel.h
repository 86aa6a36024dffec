#pragma once
// A row of the reminder page: its tag, its icon and its title.

#include <cstdint>
#include <string>

#include "platform/image/Image.h"

struct TagModel {
  std::int64_t tagNumber = 0;
  // The row's icon (a picture, despite the name).
  plat::Image tagImageName;
  std::string tagStr;

  void tagInit(std::int64_t number, plat::Image image, std::string description) {
    tagNumber = number;
    tagImageName = std::move(image);
    tagStr = std::move(description);
  }
};
