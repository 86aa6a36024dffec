#pragma once
// The number of draws left, written into the draw button with digit images followed by the
// localised "lottery_time.png"; touches pass through it. Counts of five digits or more, and
// negative counts, show nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class LTLotteryTimeView : public plat::View {
 public:
  static constexpr const char* kDigitImageFormat = "lottery_{}.png";
  static constexpr const char* kTimeImage = "lottery_time.png";

  // Where the images of a count go: the digit x positions, the times image's x, and the size.
  struct Layout {
    std::vector<double> digitX;
    double timeX = 0;
    plat::Size size;
  };
  static std::optional<Layout> layoutForCount(std::int64_t count);

  LTLotteryTimeView(plat::Rect frame, std::int64_t count);
  std::string className() const override { return "LTLotteryTimeView"; }
  plat::ViewPtr hitTest(plat::Point point, const plat::Event* event = nullptr) override;
};
