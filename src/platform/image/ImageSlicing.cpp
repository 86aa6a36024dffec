/*
 * Reads and writes the lines that tie cap insets to a picture file. Each lookup opens the folder's
 * file afresh and scans it from the top, and the first well-formed line with the picture's name
 * decides. Both directions use the classic locale, so a decimal point is a dot whatever the
 * process locale.
 */
#include "platform/image/ImageSlicing.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

namespace plat::slicing {

namespace {

// "panel@2x.png" -> "panel.png": every scale of a picture shares its line.
std::string withoutScale(const std::filesystem::path& file) {
  std::string stem = file.stem().string();
  const auto at = stem.rfind('@');
  // Only a single digit counts as a scale: "panel@2x" loses its last three characters, "panel@10x"
  // stays whole.
  if (at != std::string::npos && stem.size() == at + 3 && stem.back() == 'x' && stem[at + 1] >= '1' &&
      stem[at + 1] <= '9')
    stem.resize(at);
  return stem + file.extension().string();
}

}  // namespace

std::optional<Image::EdgeInsets> recordedFor(const std::string& path) {
  const std::filesystem::path picture(path);
  std::ifstream in(picture.parent_path() / kFileName);
  if (!in) return std::nullopt;
  const std::string wanted = withoutScale(picture.filename());
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    fields.imbue(std::locale::classic());
    Image::EdgeInsets caps;
    if (!(fields >> caps.top >> caps.left >> caps.bottom >> caps.right)) continue;
    std::string name;
    // The name is the whole rest of the line, so it may contain spaces.
    std::getline(fields >> std::ws, name);
    if (name != wanted) continue;
    for (const double side : {caps.top, caps.left, caps.bottom, caps.right})
      if (!std::isfinite(side) || side < 0) return std::nullopt;
    return caps;
  }
  return std::nullopt;
}

// The name is written as given; with a scale left in it, recordedFor would not match the line.
std::string lineFor(const std::string& file, const Image::EdgeInsets& caps) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << caps.top << ' ' << caps.left << ' ' << caps.bottom << ' ' << caps.right << ' ' << file;
  return out.str();
}

}  // namespace plat::slicing
