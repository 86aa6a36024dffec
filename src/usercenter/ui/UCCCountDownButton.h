#pragma once
// The button that requests an SMS code. Once a request was accepted it stays disabled and shows
// the seconds left, then offers to send the code again. Every tick works out the remainder from
// the wall clock and the start, so ticks missed in the background do not slow the count; the
// count ends at the first tick whose remainder is below 0. One count at a time: a new start ends
// the running one. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"

class UCCCountDownButton : public plat::Button {
 public:
  static constexpr double kTitleFontSize = 13;

  using plat::Button::Button;
  ~UCCCountDownButton() override;
  std::string className() const override { return "UCCCountDownButton"; }

  // The get-code title, its font and colours; once, after the page added its tap target.
  void initButton();
  // Disables the button and counts `seconds` down from now; the title keeps its text until the
  // first tick.
  void startWithSecond(std::int64_t seconds);
  // Ends the count: the resend title, enabled.
  void stop();
  // One tick of the running count.
  void timerStart(plat::Timer& timer);

  std::int64_t totalSecond() const { return totalSecond_; }
  std::int64_t second() const { return second_; }
  const std::shared_ptr<plat::Timer>& timer() const { return timer_; }
  const std::optional<plat::Date>& startDate() const { return startDate_; }

 private:
  void setTitleForBothStates(const std::string& title);

  std::int64_t totalSecond_ = 0;
  std::int64_t second_ = 0;
  std::shared_ptr<plat::Timer> timer_;
  std::optional<plat::Date> startDate_;
};
