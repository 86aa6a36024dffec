#pragma once
// The readers' colours, given as 24-bit RGB values.

#include <cstdint>

#include "platform/ui/Color.h"

inline plat::Color documentReaderHex(std::uint32_t rgb, double alpha = 1) {
  return plat::Color::rgb255(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                             static_cast<int>(rgb & 0xFF), alpha);
}
