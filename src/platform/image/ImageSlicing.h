#pragma once
// The slicing recorded with a folder's pictures, as an asset catalogue keeps it with each of
// its pictures: a "slicing.txt" beside them, one picture a line,
//   <top> <left> <bottom> <right> <file>
// the cap insets in points (the borders kept as they are when the picture is drawn larger, the
// middle stretched) and the picture's file name without its scale ("panel.png" for panel.png
// and panel@2x.png alike); a line starting with "#" is a comment. Image::named gives a picture
// found in the bundle the caps recorded for it, so a stretched box keeps its round ends at any
// size; caps that code sets replace them.

#include <optional>
#include <string>

#include "platform/image/Image.h"

namespace plat::slicing {

inline constexpr const char* kFileName = "slicing.txt";

// The caps recorded for the picture file at `path` (any scale of it); none when its folder
// records none for it or the line is not in the form above.
std::optional<Image::EdgeInsets> recordedFor(const std::string& path);

// The file's line for a picture (its file name, without a folder or a scale).
std::string lineFor(const std::string& file, const Image::EdgeInsets& caps);

}  // namespace plat::slicing
