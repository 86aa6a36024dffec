#pragma once
// The chat font size slider: six stops (steps 0 to 5) on a line, a ball on the stored step, a
// small "A", the standard mark over stop 1 and a large "A". A tap moves the ball to the nearest
// stop (ties to the lower one) and stores that step; a pan moves it to an end stop past either
// end, and to a stop when the finger is within a quarter of the spacing of it. Every step stored
// is announced.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SegmentSizeView : public plat::View {
 public:
  static constexpr double kHeight = 80;
  static constexpr double kSideMargin = 25;
  static constexpr int kStops = 6;
  static constexpr const char* kNotificationName = "IM_FONT_SIZE_NOTIFICATION";

  static std::shared_ptr<SegmentSizeView> create(plat::Rect frame);
  explicit SegmentSizeView(plat::Rect frame);
  std::string className() const override { return "SegmentSizeView"; }

  // The stop nearest to x in this view (ties to the lower stop).
  int stopForX(double x) const;
  // Where a panning finger at x puts the ball; nothing between the catch areas of two stops.
  std::optional<int> stopForPanX(double x) const;
  double xOfStop(int stop) const;
  int currentStop() const { return stop_; }
  std::shared_ptr<plat::ImageView> ball;

  // Stores the step as a number, synchronises and posts the notification with the step.
  static void notificationFontChange(std::int64_t step);

 private:
  void build();
  void moveToStop(int stop);
  void placeViews();

  int stop_ = 1;
  std::shared_ptr<plat::View> line_;
  std::vector<std::shared_ptr<plat::View>> ticks_;
  std::vector<std::shared_ptr<plat::Label>> marks_;
};
