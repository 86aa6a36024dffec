#pragma once
// A fresh sandbox and a resources folder of the test's own holding the strings tables the app
// ships (the app's bundles are copied in when asked), so that a test can put skin bundles, pictures and
// colour files where the e-learning lookups search.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/Bundle.h"
#include "platform/image/Image.h"
#include "platform/ui/LocalizedStrings.h"
#include "support/ShippedTexts.h"
#include "support/TempSandbox.h"

class TestResources {
 public:
  explicit TestResources(const TempSandbox& sandbox) : root_(sandbox.path("resources")) {
    std::filesystem::create_directories(root_);
    plat::Bundle::main().setResourcePath(root_);
    // The screens read the words the app ships, as the app does.
    plat::LocalizedStrings::clearCache();
    campus::test::copyShippedTexts(root_);
  }
  const std::string& root() const { return root_; }

  // A picture of w × h points (scale 1) of one colour at <root>/<relative>; it replaces the
  // picture of that name at every scale, so a copied bundle's "@2x" file does not win the lookup.
  void writeImage(const std::string& relative, int w, int h, std::uint8_t red = 0) const {
    plat::Data pixels(static_cast<std::size_t>(w) * h * 4, 0xFF);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
      pixels[i] = red;
    const auto png = plat::Image::fromPixels(w, h, pixels).encodePNG();
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    for (const char* scale : {"@2x", "@3x"})
      std::filesystem::remove(path.parent_path() /
                              (path.stem().string() + scale + path.extension().string()));
    writeFile(relative, std::string(png.begin(), png.end()));
  }
  // Takes the picture of that name away at every scale.
  void removeImage(const std::string& relative) const {
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    for (const char* scale : {"", "@2x", "@3x"})
      std::filesystem::remove(path.parent_path() /
                              (path.stem().string() + scale + path.extension().string()));
  }

  // Copies a folder of another resources folder (the shipped one) into this one.
  void copyFrom(const std::string& otherRoot, const std::string& relative) const {
    std::filesystem::copy(
        std::filesystem::path(otherRoot) / relative, std::filesystem::path(root_) / relative,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    plat::LocalizedStrings::clearCache();
  }

  void writeFile(const std::string& relative, const std::string& content) const {
    const auto path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

 private:
  std::string root_;
};
