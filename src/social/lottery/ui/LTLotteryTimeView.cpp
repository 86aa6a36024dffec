/*
 * Draws a draw count as a row of digit images followed by one more image, all placed from a table
 * keyed by the number of digits. The constructor does all the work, so a new count needs a new
 * view.
 */
#include "social/lottery/ui/LTLotteryTimeView.h"

#include <string>

#include "platform/ui/ImageView.h"
#include "social/lottery/ui/LTUtil.h"

// Longer counts get tighter steps and smaller images. For 42 the digits go at x 22 and 37, the
// closing image at 57, each 26 by 28.
std::optional<LTLotteryTimeView::Layout> LTLotteryTimeView::layoutForCount(std::int64_t count) {
  if (count < 0) return std::nullopt;
  if (count < 10) return Layout{{22}, 47, {29, 31}};
  if (count < 100) return Layout{{22, 37}, 57, {26, 28}};
  if (count < 1000) return Layout{{18, 33, 48}, 63, {23, 25}};
  if (count < 10000) return Layout{{16, 31, 46, 61}, 76, {20, 21}};
  return std::nullopt;
}

LTLotteryTimeView::LTLotteryTimeView(plat::Rect frame, std::int64_t count) : plat::View(frame) {
  const auto layout = layoutForCount(count);
  // A count without a layout leaves the view empty.
  if (!layout) return;
  const std::string digits = std::to_string(count);
  const double y = (frame.height() - layout->size.height) / 2;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The index stays in range because each layout has as many positions as its counts have
    // digits.
    auto digit = std::make_shared<plat::ImageView>(plat::Rect{{layout->digitX[i], y}, layout->size});
    digit->setImage(LTUtil::imageNamed("lottery_" + std::string(1, digits[i]) + ".png"));
    // At its own size in the middle of its place: the places overlap, so a figure stretched to
    // fill one runs into the next and into the clock mark.
    digit->setContentMode(plat::ContentMode::Center);
    addSubview(std::move(digit));
  }
  auto times = std::make_shared<plat::ImageView>(plat::Rect{{layout->timeX, y}, layout->size});
  times->setImage(LTUtil::localizedImageNamed(kTimeImage));
  times->setContentMode(plat::ContentMode::Center);
  addSubview(std::move(times));
}

plat::ViewPtr LTLotteryTimeView::hitTest(plat::Point, const plat::Event*) {
  return nullptr;
}
