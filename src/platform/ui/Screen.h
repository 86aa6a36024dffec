#pragma once
// The main screen, read from the device facts (plat::Device): bounds in points (375 × 667 by
// default), scale (2), the pixel size of its current mode, and a brightness setting.

#include "platform/ui/Geometry.h"

namespace plat {

class Screen {
 public:
  static Screen main() { return Screen(); }

  Rect bounds() const;
  double scale() const;
  double nativeScale() const { return scale(); }
  // Pixels: the bounds times the scale.
  Size currentModeSize() const;

  // 0..1; 0.5 until set.
  static double brightness();
  static void setBrightness(double value);
  static void reset();
};

}  // namespace plat
