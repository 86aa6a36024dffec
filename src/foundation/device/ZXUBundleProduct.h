#pragma once
// What a bundle says about the product: versions, the display name and the version as a number
// that compares as versions do.

#include <cstdint>
#include <string>

#include "platform/files/Bundle.h"

// "CFBundleShortVersionString" and "CFBundleVersion"; "" when absent.
std::string zxu_shortVersionString(const plat::Bundle& bundle = plat::Bundle::main());
std::string zxu_versionString(const plat::Bundle& bundle = plat::Bundle::main());

// The first that is set: the localised "CFBundleDisplayName" (table "InfoPlist"), the bundle's
// "CFBundleDisplayName", the localised "CFBundleName", the bundle's "CFBundleName".
std::string zxu_displayNameString(const plat::Bundle& bundle = plat::Bundle::main());

// The short version's parts folded as value * 100 + part (a part that is not a number counts
// 0), then scaled by 100 until above 999999: "2.3.1" -> 2030100, "2" -> 2000000,
// "10.1.2" -> 10010200. 0 without a short version, and for versions that fold to 0 or less
// ("0.0", "a.b", "-1").
std::int64_t zxu_applicationVersionInt(const plat::Bundle& bundle = plat::Bundle::main());
