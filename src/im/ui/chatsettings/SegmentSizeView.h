#pragma once
// The chat font size slider: six ticks (steps 0 to 5) on a line, a ball on the stored step, a
// small "A" over the first tick, the standard mark over the second and a large "A" over the last.
// A tap moves the ball to the nearest tick (ties to the lower step) and always announces that
// step; a drag moves it to an end tick past either end, and to a tick when the finger comes
// within a quarter of the spacing of it, announcing only real moves. The stored step is read
// once, when the slider is built; one outside 0 to 5 is shown clamped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SegmentSizeView : public plat::View {
 public:
  static constexpr double kHeight = 80;
  static constexpr double kSideMargin = 25;
  static constexpr double kBallSide = 35;
  static constexpr int kStops = 6;
  static constexpr const char* kNotificationName = "IM_FONT_SIZE_NOTIFICATION";

  // initWithFrame: the height is always kHeight.
  static std::shared_ptr<SegmentSizeView> create(plat::Rect frame);
  explicit SegmentSizeView(plat::Rect frame);
  std::string className() const override { return "SegmentSizeView"; }

  // The step whose tick centre is closest to the point's x; on equal distances the lower step.
  int nearestIndexWithPoint(plat::Point point) const;
  void tapGestureAction(plat::GestureRecognizer& tap);
  // Acts only while the pan is in its changed state.
  void panGestureAction(plat::GestureRecognizer& pan);
  // Stores the step as a number, synchronises and posts the notification with the step; when the
  // store refuses, the ball goes back to the stored step and the person is told.
  void notificationFontChange(std::int64_t step);

  // The x centres of the six ticks, left to right; index i is step i.
  const std::vector<float>& xPositionArray() const { return xPositionArray_; }
  double xOfStop(int stop) const { return xPositionArray_.at(static_cast<std::size_t>(stop)); }
  // The step under the ball.
  int currentStop() const;
  const std::shared_ptr<plat::ImageView>& ballImageView() const { return ballImageView_; }
  const std::vector<std::shared_ptr<plat::View>>& ticks() const { return ticks_; }
  const std::vector<std::shared_ptr<plat::Label>>& marks() const { return marks_; }
  const std::shared_ptr<plat::View>& line() const { return line_; }

 private:
  void build();
  void moveBallTo(double x);
  double ballX() const;

  std::vector<float> xPositionArray_;
  std::shared_ptr<plat::View> line_;
  std::vector<std::shared_ptr<plat::View>> ticks_;
  std::vector<std::shared_ptr<plat::Label>> marks_;
  std::shared_ptr<plat::ImageView> ballImageView_;
};
