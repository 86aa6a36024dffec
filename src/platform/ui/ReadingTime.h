#pragma once
// How long a short text on screen (a toast, a tip, a text HUD) must stay for a person to read
// it. A caller's fixed delay suits a word or two and cuts a sentence; every timed text takes the
// longer of the delay and the reading time, which is capped so that no text lingers for long.

#include <string_view>

namespace plat {

class ReadingTime {
 public:
  // Noticing the text, then each character: a Chinese, Japanese or Korean character (a wide
  // one) in 60 ms, any other at 15 a second.
  static constexpr double kBase = 1.0;
  static constexpr double kPerWideCharacter = 0.06;
  static constexpr double kPerCharacter = 1.0 / 15;
  static constexpr double kCap = 5.0;

  // Line ends and other controls take no time.
  static double seconds(std::string_view text);
  // How long a text asked to stay `delay` seconds stays: the delay, or its reading time capped
  // at kCap where that is longer (a delay above the cap is kept).
  static double secondsToShow(std::string_view text, double delay);
};

}  // namespace plat
