/*
 * Finds the module's texts and pictures in the resource bundles and holds small helpers for
 * tinting glyphs, labelling badges, reading the language and comparing system versions. A picture
 * search tries each place in turn and returns the first hit, so a skin needs to carry only the
 * pictures it changes. Nothing found is kept in this code between calls; the label on a badge is
 * found again by its tag.
 */
#include "elearning/shell/ui/ElearningResources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "elearning/shell/ui/SkinManage.h"
#include "platform/app/Device.h"
#include "platform/base/ResourceMisses.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

constexpr const char* kStringsTable = "elearning2";

// The named image from a resource bundle of the app, when that bundle exists and has it.
plat::Image bundleImage(const std::string& bundle, const std::string& name) {
  const std::string folder = plat::Bundle::main().resourcePath() + "/" + bundle + ".bundle";
  std::error_code error;
  // The error_code overload makes an absent or unreadable folder answer false instead of throwing,
  // so the caller simply moves on to its next place.
  if (!std::filesystem::is_directory(folder, error)) return {};
  return plat::Image::named(name, folder);
}

}  // namespace

std::string localStringByKey(const std::string& key) {
  const std::string folder = plat::Bundle::main().subBundlePath(SkinManage::kComponentBundleName);
  return plat::LocalizedStrings::lookup(key, kStringsTable, folder, "");
}

std::string BundleResource() {
  return plat::Bundle::mainSubBundlePathOnce(SkinManage::kComponentBundleName);
}

plat::Image imageFrombundle(const std::string& name) {
  // One lookup over the three places: only a name none of them has is missing.
  plat::ResourceMisses::Lookup lookup;
  const std::string skin = SkinManage::shareInstance()->bundleName();
  if (auto image = bundleImage(skin, name)) return image;
  // When the skin is the component bundle itself, a second search would only repeat the first.
  if (skin != SkinManage::kComponentBundleName) {
    if (auto image = bundleImage(SkinManage::kComponentBundleName, name)) return image;
  }
  auto image = plat::Image::named(name);
  if (image.isEmpty() && !name.empty()) lookup.missed(plat::ResourceMisses::Kind::Picture, name);
  return image;
}

void wordOnBadge(plat::View& badge, const std::string& word) {
  constexpr long kWordTag = 0x7a6f7264;
  // The tag finds the label an earlier call added; without it each call would stack another label
  // over the last.
  auto label = std::dynamic_pointer_cast<plat::Label>(badge.viewWithTag(kWordTag));
  if (!label) {
    label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, badge.bounds().size});
    label->setTag(kWordTag);
    label->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setTextColor(plat::Color::whiteColor());
    label->setTextAlignment(plat::TextAlignment::Center);
    badge.addSubview(label);
  }
  const double height = badge.bounds().size.height;
  // 62% of the badge's height, held between 8 and 12: a height of 16 gives 9.92, 10 gives 8 and 30
  // gives 12.
  label->setFont(plat::Font::boldSystemFont(std::clamp(height * 0.62, 8.0, 12.0)));
  label->setAdjustsFontSizeToFitWidth(true);
  label->setText(word);
}

plat::Image glyphInColour(const plat::Image& glyph, const plat::Color& colour) {
  if (glyph.isEmpty()) return glyph;
  plat::Data pixels = glyph.pixels();
  // Four bytes a pixel, alpha last. The colour bytes are overwritten, while alpha is multiplied to
  // keep the shape: 200 at colour alpha 0.5 becomes 100. Adding 0.5 rounds to the nearest value.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>(colour.red() * 255 + 0.5);
    pixels[i + 1] = static_cast<std::uint8_t>(colour.green() * 255 + 0.5);
    pixels[i + 2] = static_cast<std::uint8_t>(colour.blue() * 255 + 0.5);
    pixels[i + 3] = static_cast<std::uint8_t>(pixels[i + 3] * colour.alpha() + 0.5);
  }
  return plat::Image::fromPixels(glyph.pixelWidth(), glyph.pixelHeight(), std::move(pixels), glyph.scale(),
                                 glyph.orientation())
      .withName(glyph.name());
}

std::string firstPreferredLanguage() {
  const plat::Value languages = plat::UserDefaults::standard()->arrayForKey("AppleLanguages");
  // An unset list or a first entry that is not a string falls through to the device's list.
  if (const std::string* first = languages[std::size_t{0}].asString()) return *first;
  const auto preferred = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  return preferred.empty() ? std::string() : preferred.front();
}

bool systemVersionLowerThan(const std::string& version) {
  auto parts = [](const std::string& text) {
    std::vector<long> numbers;
    std::size_t at = 0;
    // The bound includes the end, so an empty text still gives one part, 0. A part without leading
    // digits also counts as 0.
    while (at <= text.size()) {
      const auto dot = text.find('.', at);
      numbers.push_back(
          std::atol(text.substr(at, dot == std::string::npos ? std::string::npos : dot - at).c_str()));
      if (dot == std::string::npos) break;
      at = dot + 1;
    }
    return numbers;
  };
  auto mine = parts(plat::Device::current(&plat::DeviceFacts::systemVersion));
  auto other = parts(version);
  const std::size_t count = std::max(mine.size(), other.size());
  // Padding makes "7" equal to "7.0"; unpadded, the shorter list would compare as lower.
  mine.resize(count, 0);
  other.resize(count, 0);
  return mine < other;
}
