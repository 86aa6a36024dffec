/*
 * Runs a timer whose ticks drop randomly chosen images through superView_. startFalling first
 * clears any earlier run; each dropped image is held in images_ and inFlight_ until its animation
 * ends and landed removes it. The timer and the animations hold this object only weakly, so it
 * must be owned by a shared_ptr to work.
 */
#include "im/ui/cells/IMImagesFalling.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/View.h"

namespace {

// The images fall across a fixed 320 points, not the screen width.
constexpr double kFallWidth = 320;

}  // namespace

IMImagesFalling::IMImagesFalling()
    : random_([engine = std::make_shared<std::mt19937>(std::random_device{}())] {
        return static_cast<std::uint32_t>((*engine)());
      }) {}

IMImagesFalling::~IMImagesFalling() {
  stopFalling();
}

void IMImagesFalling::startFalling() {
  stopFalling();
  std::weak_ptr<IMImagesFalling> weak = weak_from_this();
  timer_ = plat::Timer::scheduledTimer(std::chrono::milliseconds(100), true, [weak](plat::Timer& timer) {
    if (const auto self = weak.lock())
      self->imageFall();
    else
      timer.invalidate();
  });
}

void IMImagesFalling::timerEnd() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void IMImagesFalling::stopFalling() {
  timerEnd();
  count_ = 0;
  // Finishing removes each image from the view and the list.
  const auto flying = inFlight_;
  // Iterates over a copy because landed erases from inFlight_ while the animations are being
  // finished.
  for (const auto& falling : flying)
    plat::AnimationCenter::shared().finishNow(falling.animation);
  inFlight_.clear();
  // When the destructor calls this, the weak pointers have already expired, so landed isn't
  // reached and the views are removed here.
  for (const auto& view : images_)
    view->removeFromSuperview();
  images_.clear();
}

void IMImagesFalling::imageFall() {
  // With maxCount 50, ticks 1 to 50 may drop an image and tick 51 ends the timer, while images
  // still falling go on. Ticks without a view or names count too.
  if (++count_ > maxCount) {
    count_ = 0;
    timerEnd();
    return;
  }
  if (!superView_ || imageNames.empty()) return;
  const auto& name = imageNames[random_() % imageNames.size()];
  const plat::Image image = IMBundleManager::imageNamed(name);
  const double w = image.width();
  const double h = image.height();
  auto view = std::make_shared<plat::ImageView>();
  view->setImage(image);
  images_.push_back(view);
  superView_->addSubview(view);

  // An image at least as wide as the strip starts and ends at the left edge.
  const auto span = static_cast<long>(kFallWidth - std::floor(w));
  // The test also avoids a modulo by zero: an image 40.5 wide gives span 280 and x 0 to 279, one
  // 320 wide gives span 0.
  const double startX = span > 0 ? static_cast<double>(random_() % span) : 0;
  const double endX = span > 0 ? static_cast<double>(random_() % span) : 0;
  const double scale = canReduceImage ? static_cast<double>(random_() % 60 + 41) / 100 : 1;
  const double n = static_cast<double>(random_() % 100 + 1);
  // n = 1 gives 10 s, n = 2 gives 7.5 s and n = 100 gives 5.05 s, so most draws land near 5 s.
  const double duration = 5 * (1 + 1 / n);

  view->setFrame({{startX, -h}, {scale * w, scale * h}});
  const double bottom = superView_->bounds().size.height + h;
  plat::AnimationCenter::shared().record(
      {duration, 0, plat::kAnimationCurveLinear | plat::kAnimationAllowUserInteraction, "animate"});
  view->setFrame({{endX, bottom}, {scale * w, scale * h}});
  std::weak_ptr<IMImagesFalling> weak = weak_from_this();
  std::weak_ptr<plat::ImageView> weakView = view;
  const auto id = plat::AnimationCenter::shared().start(duration, [weak, weakView] {
    const auto self = weak.lock();
    const auto landed = weakView.lock();
    if (self && landed) self->landed(landed);
  });
  inFlight_.push_back({view, id});
}

void IMImagesFalling::landed(const std::shared_ptr<plat::ImageView>& view) {
  view->removeFromSuperview();
  std::erase(images_, view);
  std::erase_if(inFlight_, [&](const Falling& f) { return f.view == view; });
}
