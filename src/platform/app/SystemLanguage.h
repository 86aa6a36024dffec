#pragma once
// The language the system's own words are in (its errors' descriptions, as the phone would give
// them): Chinese when the device's most preferred language is a Chinese one ("zh", "zh-Hans-CN",
// ...), English otherwise.

namespace plat {

bool systemSpeaksChinese();

}  // namespace plat
