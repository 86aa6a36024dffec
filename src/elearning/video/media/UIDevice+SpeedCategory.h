#pragma once
// The device's speed class by its hardware model identifier (the device facts' `machine`), for
// choices that depend on how fast the device is:
//   1: "iPhone2", "iPhone3", "iPad1", "iPod3", "iPod4" (the slowest);
//   2: "iPhone4", "iPad3,1", "iPad3,2", "iPad3,3", "iPad2", "iPod5";
//   3: everything else.
// The identifier's start is matched against these in that order. Each call writes
// "this is a cat one device" (two, three) to the system log.

#include <cstdint>

std::int32_t speedCategory();
