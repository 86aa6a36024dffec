/*
 * Draws a line of evenly spaced ticks with a ball on one of them, and turns taps and drags into a
 * stored font size step. The tick centres in xPositionArray_ are the common scale: the ball, the
 * marks and both gesture handlers work from it, so it has to be filled before they use it. Inside
 * the view only the ball's own centre records the chosen step. A handler that picks a step moves
 * the ball first and then calls notificationFontChange, which stores the step and posts it, or
 * takes the ball back on a refusal.
 */
#include "im/ui/chatsettings/SegmentSizeView.h"

#include <algorithm>
#include <cmath>

#include "foundation/ZXUWriteAnswer.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TextMetrics.h"

// build() calls shared_from_this(), which works only once a shared_ptr owns the view, so it runs
// here and not in the constructor. Without build() there are no tick positions and no ball for the
// other methods to use.
std::shared_ptr<SegmentSizeView> SegmentSizeView::create(plat::Rect frame) {
  auto view = std::make_shared<SegmentSizeView>(frame);
  view->build();
  return view;
}

SegmentSizeView::SegmentSizeView(plat::Rect frame)
    : plat::View(plat::Rect{frame.origin.x, frame.origin.y, frame.size.width, kHeight}) {}

void SegmentSizeView::build() {
  setBackgroundColor(plat::Color::clearColor());
  setClipsToBounds(false);
  const double width = bounds().size.width;
  const double lineWidth = width - 2 * kSideMargin;

  line_ = std::make_shared<plat::View>(plat::Rect{kSideMargin, kHeight - 25, lineWidth, 1});
  line_->setBackgroundColor(plat::Color::lightGrayColor());
  addSubview(line_);
  const double lineMidY = line_->frame().origin.y + line_->frame().size.height / 2;

  for (int i = 0; i < kStops; ++i) {
    // This is the tick's left edge; the tick is 1 wide, so its centre lies half a point further
    // right. A width of 320 gives a line of 270, a spacing of 54 and centres from 25.5 and 79.5 up
    // to 295.5.
    const double x = i * lineWidth / (kStops - 1) + kSideMargin;
    auto tick = std::make_shared<plat::View>(plat::Rect{x, lineMidY - 7, 1, 14});
    tick->setBackgroundColor(plat::Color::lightGrayColor());
    addSubview(tick);
    ticks_.push_back(tick);
    xPositionArray_.push_back(static_cast<float>(tick->center().x));
  }

  // A damaged or foreign defaults file may hold any number: the ball still lands on a tick.
  const auto stored = plat::UserDefaults::standard()->integerForKey(IMBundleManager::kFontSizeDefaultsKey);
  // Clamping comes before the conversion to an unsigned index: -3 becomes 0 and 9 becomes 5. The
  // stored number itself is left alone.
  const auto step = static_cast<std::size_t>(std::clamp<std::int64_t>(stored, 0, kStops - 1));
  ballImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 0, kBallSide, kBallSide});
  ballImageView_->setImage(IMBundleManager::imageNamed("font_size_ball.png"));
  ballImageView_->setContentMode(plat::ContentMode::ScaleToFill);
  ballImageView_->setBackgroundColor(plat::Color::clearColor());
  ballImageView_->setUserInteractionEnabled(true);
  ballImageView_->setCenter({xPositionArray_[step], lineMidY});
  addSubview(ballImageView_);

  // The marks stand with their bottoms 20 points above the ticks' tops.
  const double marksBottom = ticks_.front()->frame().origin.y - 20;
  struct Mark {
    std::string text;
    double fontSize;
    plat::Color color;
    std::optional<plat::Size> size;  // none: sized to the text
    int stop;
  };
  const Mark marks[] = {
      {"A", 15, plat::Color::blackColor(), plat::Size{20, 15}, 0},
      // A grey that stays readable on the slider's light panel.
      {IMBundleManager::localizedText("Chat_Setting_Standard"), 17, plat::Color::grayColor(), std::nullopt,
       1},
      {"A", 21, plat::Color::blackColor(), plat::Size{20, 21}, kStops - 1},
  };
  for (const auto& mark : marks) {
    auto label = std::make_shared<plat::Label>();
    label->setText(mark.text);
    label->setFont(plat::Font::systemFont(mark.fontSize));
    label->setTextColor(mark.color);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setUserInteractionEnabled(true);
    const plat::Size size = mark.size.value_or(plat::Size{plat::TextMetrics::width(mark.text, label->font()),
                                                          plat::TextMetrics::lineHeight(label->font())});
    label->setFrame({xPositionArray_[static_cast<std::size_t>(mark.stop)] - size.width / 2,
                     marksBottom - size.height, size.width, size.height});
    addSubview(label);
    marks_.push_back(label);
  }

  std::weak_ptr<SegmentSizeView> weak = std::static_pointer_cast<SegmentSizeView>(shared_from_this());
  auto pan = std::make_shared<plat::PanGestureRecognizer>([weak](plat::GestureRecognizer& recognizer) {
    if (const auto self = weak.lock()) self->panGestureAction(recognizer);
  });
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& recognizer) {
    if (const auto self = weak.lock()) self->tapGestureAction(recognizer);
  });
  // The tap waits until the pan has failed, so a drag is not also taken for a tap.
  tap->requireGestureRecognizerToFail(pan);
  addGestureRecognizer(pan);
  addGestureRecognizer(tap);
}

int SegmentSizeView::nearestIndexWithPoint(plat::Point point) const {
  int nearest = 0;
  double best = std::abs(point.x - xPositionArray_.front());
  for (int i = 1; i < kStops; ++i) {
    const double distance = std::abs(point.x - xPositionArray_[static_cast<std::size_t>(i)]);
    // The strict comparison keeps the earlier tick on a tie: with centres at 25.5 and 79.5, an x
    // of 52.5 is 27 away from both and gives step 0.
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

void SegmentSizeView::tapGestureAction(plat::GestureRecognizer& tap) {
  const int step = nearestIndexWithPoint(tap.locationInView(this));
  moveBallTo(xPositionArray_[static_cast<std::size_t>(step)]);
  notificationFontChange(step);
}

void SegmentSizeView::panGestureAction(plat::GestureRecognizer& pan) {
  if (pan.state() != plat::GestureRecognizer::State::Changed) return;
  const double x = pan.locationInView(this).x;
  const double first = xPositionArray_.front();
  const double last = xPositionArray_.back();
  // Comparing with the ball's place keeps a finger held past the end from storing step 0 again on
  // every change. With the ball already there, control goes on to the loop, which finds nothing to
  // move.
  if (x <= first && ballX() != first) {
    moveBallTo(first);
    notificationFontChange(0);
    return;
  }
  if (x >= last && ballX() != last) {
    moveBallTo(last);
    notificationFontChange(kStops - 1);
    return;
  }
  // A quarter of the spacing on either side of a tick leaves the middle half of each gap without
  // effect. With ticks 54 apart it is 13.5, so the tick at 79.5 catches an x from 66 to 93, and
  // beyond that the ball stays put until 120.
  const double catchDistance = (last - first) / (kStops - 1) * 0.25;
  for (int i = 0; i < kStops; ++i) {
    const double centre = xPositionArray_[static_cast<std::size_t>(i)];
    if (std::abs(centre - x) > catchDistance) continue;
    if (centre > 0 && ballX() != centre) {
      moveBallTo(centre);
      notificationFontChange(i);
    }
    return;
  }
}

int SegmentSizeView::currentStop() const {
  return nearestIndexWithPoint({ballX(), 0});
}

double SegmentSizeView::ballX() const {
  return ballImageView_->center().x;
}

void SegmentSizeView::moveBallTo(double x) {
  ballImageView_->setCenter({x, ballImageView_->center().y});
}

void SegmentSizeView::notificationFontChange(std::int64_t step) {
  const auto defaults = plat::UserDefaults::standard();
  // Read before the write, so that after a refusal the ball can return to the step that was in
  // force.
  const auto stored = defaults->integerForKey(IMBundleManager::kFontSizeDefaultsKey);
  if (!IMPersonChange::writeDefault(IMBundleManager::kFontSizeDefaultsKey,
                                    plat::Value(static_cast<long long>(step)),
                                    std::static_pointer_cast<plat::View>(shared_from_this()))) {
    // The ball goes back to the size the texts keep.
    if (stored >= 0 && stored < kStops) moveBallTo(xPositionArray_[static_cast<std::size_t>(stored)]);
    return;
  }
  plat::NotificationCenter::defaultCenter()->post(kNotificationName,
                                                  plat::Value(static_cast<long long>(step)));
}
