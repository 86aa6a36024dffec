#pragma once
// Picture files for the media suites: albums in the stand-in photo library and plain files.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/Image.h"
#include "platform/photos/AssetsLibrary.h"

namespace media_test {

inline plat::Image solidImage(int width, int height, std::uint8_t red = 200) {
  plat::Data pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = red;
    pixels[i + 1] = 10;
    pixels[i + 2] = 20;
    pixels[i + 3] = 255;
  }
  return plat::Image::fromPixels(width, height, std::move(pixels));
}

inline std::string pngBytes(int width, int height, std::uint8_t red = 200) {
  const auto data = solidImage(width, height, red).encodePNG();
  return std::string(data.begin(), data.end());
}

inline std::string writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// <library root>/<album>/<file>: a PNG picture, or (for video names) a few bytes.
inline std::string addToAlbum(const std::string& album, const std::string& file, int width = 40,
                              int height = 30) {
  const auto path = plat::AssetsLibrary::rootPath() + "/" + album + "/" + file;
  const auto ext = std::filesystem::path(file).extension().string();
  return writeFile(
      path, ext == ".mp4" || ext == ".mov" ? std::string("not really a movie") : pngBytes(width, height));
}

}  // namespace media_test
