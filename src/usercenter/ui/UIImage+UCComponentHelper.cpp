#include "usercenter/ui/UIImage+UCComponentHelper.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/app/Device.h"
#include "platform/app/SystemFacts.h"
#include "platform/files/Bundle.h"
#include "platform/ui/Screen.h"

namespace {

// "{width, height}", as the platform writes sizes.
std::optional<plat::Size> sizeFromString(const std::string& text) {
  double width = 0;
  double height = 0;
  char close = 0;
  if (std::sscanf(text.c_str(), " { %lf , %lf %c", &width, &height, &close) != 3 || close != '}')
    return std::nullopt;
  return plat::Size{width, height};
}

std::optional<plat::Image> fromLaunchImageList(const plat::Bundle& bundle) {
  const plat::Value entries = bundle.objectForInfoDictionaryKey("UILaunchImages");
  if (!entries.isArray()) return std::nullopt;
  const plat::Size screen = plat::Screen::main().bounds().size;
  for (const auto& entry : entries.arrayItems()) {
    const auto size = sizeFromString(entry["UILaunchImageSize"].stringValue());
    if (size && size->width == screen.width && size->height == screen.height)
      return plat::Image::named(entry["UILaunchImageName"].stringValue());
  }
  return std::nullopt;
}

}  // namespace

plat::Image ucc_launchImage() {
  const plat::Bundle& bundle = plat::Bundle::main();
  if (std::floor(plat::SystemFacts::foundationVersionNumber()) > 993) {
    if (auto found = fromLaunchImageList(bundle)) return *found;
  }
  const std::string base = bundle.objectForInfoDictionaryKey("UILaunchImageFile").stringValue();
  if (plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad) {
    switch (plat::SystemFacts::deviceOrientation()) {
      case plat::DeviceOrientation::Portrait:
      case plat::DeviceOrientation::PortraitUpsideDown:
        return plat::Image::named(base + "-Portrait");
      case plat::DeviceOrientation::LandscapeLeft:
      case plat::DeviceOrientation::LandscapeRight:
        return plat::Image::named(base + "-Landscape");
      default:
        break;
    }
  }
  const plat::Size mode = plat::Screen::main().currentModeSize();
  if (mode.width == 640 && mode.height == 1136) return plat::Image::named(base + "-568h");
  return plat::Image::named(base);
}
