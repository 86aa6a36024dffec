/*
 * Maps the hardware model identifier to a speed class from 1 to 3 by trying two prefix lists in
 * turn, logging the class before returning it.
 */
#include "elearning/video/media/UIDevice+SpeedCategory.h"

#include <string>
#include <string_view>

#include "foundation/orm/ZXUSystemLog.h"
#include "platform/app/Device.h"

namespace {

constexpr std::string_view kCategoryOne[] = {"iPhone2", "iPhone3", "iPad1", "iPod3", "iPod4"};
// The iPad3 models are listed one by one, so "iPad3,4" matches no prefix and falls through to
// class 3.
constexpr std::string_view kCategoryTwo[] = {"iPhone4", "iPad3,1", "iPad3,2", "iPad3,3", "iPad2", "iPod5"};

// N is deduced from the array, so a list can grow or shrink without other edits.
template <std::size_t N>
bool startsWithOneOf(std::string_view machine, const std::string_view (&prefixes)[N]) {
  for (const auto prefix : prefixes)
    if (machine.starts_with(prefix)) return true;
  return false;
}

}  // namespace

std::int32_t speedCategory() {
  const std::string machine = plat::Device::current(&plat::DeviceFacts::machine);
  if (startsWithOneOf(machine, kCategoryOne)) {
    ZXUSystemLog::write("this is a cat one device");
    return 1;
  }
  if (startsWithOneOf(machine, kCategoryTwo)) {
    ZXUSystemLog::write("this is a cat two device");
    return 2;
  }
  ZXUSystemLog::write("this is a cat three device");
  return 3;
}
