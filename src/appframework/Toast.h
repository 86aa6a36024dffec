#pragma once
// A toast: a short text at the bottom of the key window for kDefaultSeconds (on plat::Clock) or
// its text's longer plat::ReadingTime, then gone. A new toast replaces the one showing.

#include <memory>
#include <string>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/Label.h"

namespace appfw {

class Toast : public plat::Label {
 public:
  static constexpr double kDefaultSeconds = 2;
  static constexpr double kBottomMargin = 60;

  // Nothing without a key window.
  static std::shared_ptr<Toast> show(const std::string& text, double seconds = kDefaultSeconds);
  // The toast showing now, or nullptr.
  static std::shared_ptr<Toast> current();
  Toast();
  std::string className() const override { return "Toast"; }

  double duration() const { return duration_; }
  void dismiss();

 private:
  double duration_ = kDefaultSeconds;
  plat::TimerHandle timer_;
};

}  // namespace appfw
