/*
 * Finds the device's name in two steps: the hardware code gives a type number through a map, and
 * the number gives a name through a scan of kNames. For example, "iPhone8,1" gives 10, and 10
 * gives "iPhone 6S". The two tables are joined only by these numbers, so a new model needs a row
 * in both, unless an existing type already fits its code.
 */
#include "social/microblog/common/MicroBlogVersionLogic.h"

#include <array>
#include <utility>

#include "platform/app/Device.h"

namespace {

// Type -> name; the numbers are the published table's and do not follow the codes' order.
constexpr std::array<std::pair<int, const char*>, 26> kNames = {{
    {3, "iPhone 4"},        {4, "iPhone 4S"},     {5, "iPhone 5"},      {6, "iPhone 5C"},
    {7, "iPhone 5S"},       {8, "iPhone 6"},      {9, "iPhone 6 Plus"}, {10, "iPhone 6S"},
    {11, "iPhone 6S Plus"}, {12, "iPad 1"},       {13, "iPad 2"},       {14, "iPad Mini"},
    {15, "iPad 3"},         {16, "iPad 4"},       {17, "iPad Air"},     {18, "iPad Mini 2"},
    {19, "iPad Air 2"},     {20, "iPad Mini 3"},  {21, "iPad Mini 4"},  {22, "iPad Pro"},
    {23, "iPod Touch 1"},   {24, "iPod Touch 2"}, {25, "iPod Touch 3"}, {26, "iPod Touch 4"},
    {27, "iPod Touch 5"},   {28, "iPod Touch 6"},
}};

}  // namespace

// Several codes may share one number, as "iPad4,4" to "iPad4,6" all give 18, but each code may
// stand here once: std::map keeps a single entry per key.
const std::map<std::string, int, std::less<>>& MicroBlogVersionLogic::deviceNamesByCode() {
  // A function-local static: built once even when several threads ask first.
  static const std::map<std::string, int, std::less<>> table = {
      {"i386", 1},       {"x86_64", 1},

      {"iPhone3,1", 3},  {"iPhone3,2", 3}, {"iPhone3,3", 3}, {"iPhone4,1", 4}, {"iPhone4,2", 4},
      {"iPhone4,3", 4},  {"iPhone5,1", 5}, {"iPhone5,2", 5}, {"iPhone5,3", 6}, {"iPhone5,4", 6},
      {"iPhone6,1", 7},  {"iPhone6,2", 7}, {"iPhone7,2", 8}, {"iPhone7,1", 9}, {"iPhone8,1", 10},
      {"iPhone8,2", 11},

      {"iPad1,1", 12},   {"iPad2,1", 13},  {"iPad2,2", 13},  {"iPad2,3", 13},  {"iPad2,4", 13},
      {"iPad2,5", 14},   {"iPad2,6", 14},  {"iPad2,7", 14},  {"iPad3,1", 15},  {"iPad3,2", 15},
      {"iPad3,3", 15},   {"iPad3,4", 16},  {"iPad3,5", 16},  {"iPad3,6", 16},  {"iPad4,1", 17},
      {"iPad4,2", 17},   {"iPad4,3", 17},  {"iPad4,4", 18},  {"iPad4,5", 18},  {"iPad4,6", 18},
      {"iPad5,3", 19},   {"iPad5,4", 19},  {"iPad4,7", 20},  {"iPad4,8", 20},  {"iPad4,9", 20},
      {"iPad5,1", 21},   {"iPad5,2", 21},  {"iPad6,8", 22},

      {"iPod1,1", 23},   {"iPod2,1", 24},  {"iPod3,1", 25},  {"iPod4,1", 26},  {"iPod5,1", 27},
      {"iPod7,1", 28},
  };
  return table;
}

int MicroBlogVersionLogic::deviceVersionType() {
  const std::string machine = plat::Device::current(&plat::DeviceFacts::machine);
  const auto& table = deviceNamesByCode();
  const auto found = table.find(machine);
  // Both 0 and the simulator's 1 have no row in kNames, which is what sends deviceVersion to the
  // model text.
  return found == table.end() ? kUnknownType : found->second;
}

std::string MicroBlogVersionLogic::nameOfType(int type) {
  // The array's declared size must equal its rows: a spare element would be {0, nullptr}, and type
  // 0 would then build a string from a null pointer.
  for (const auto& [number, name] : kNames)
    if (number == type) return name;
  return {};
}

std::string MicroBlogVersionLogic::deviceVersion() {
  std::string name = nameOfType(deviceVersionType());
  // An empty name is the only sign of a missing row, so no row may hold an empty text.
  return name.empty() ? plat::Device::current(&plat::DeviceFacts::model) : name;
}
