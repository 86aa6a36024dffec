#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/Bundle.h"
#include "platform/image/Image.h"
#include "platform/ui/GraphicsContext.h"
#include "support/TempSandbox.h"

namespace richtext_test {

// Writes a blank picture of that size in points into the resources folder.
inline void writePicture(const std::string& folder, const std::string& name, int width, int height) {
  const auto png =
      plat::Image::fromPixels(width, height, plat::Data(std::size_t(width) * height * 4, 0x80)).encodePNG();
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// What a drawing pass drew: texts and images, in order.
class RecordingContext : public plat::GraphicsContext {
 public:
  void drawText(const std::string& text, const plat::Rect&, const plat::Font&, const plat::Color&,
                plat::TextAlignment, int, plat::LineBreakMode) override {
    texts.push_back(text);
  }
  void drawImage(const plat::Image& image, const plat::Rect&, bool) override {
    images.push_back(image.name());
  }
  std::vector<std::string> texts;
  std::vector<std::string> images;
};

}  // namespace richtext_test
