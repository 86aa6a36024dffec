#pragma once
// The one measure every post-list row is laid out from: W, the width of the main screen in
// points, read whenever a row is built or measured.

#include "platform/ui/Screen.h"

namespace postlist {

inline double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// The side of a picture tile: three tiles and their gaps fill W - 20.
inline double pictureWidth() {
  return (screenWidth() - 50) / 3;
}

}  // namespace postlist
