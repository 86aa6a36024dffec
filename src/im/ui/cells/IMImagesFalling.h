#pragma once
// The chat effect that lets skin images fall from the top of a view to below its bottom: one run
// drops maxCount images, one every tenth of a second, each at a random start and end x within
// the first 320 points, a random scale and a random duration of 5 to 10 seconds. The chat page
// sets it up and starts it when a message matches an effect keyword. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Timer.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/ImageView.h"

class IMImagesFalling : public std::enable_shared_from_this<IMImagesFalling> {
 public:
  using RandomSource = std::function<std::uint32_t()>;
  IMImagesFalling();
  ~IMImagesFalling();
  IMImagesFalling(const IMImagesFalling&) = delete;
  IMImagesFalling& operator=(const IMImagesFalling&) = delete;

  void setSuperView(plat::ViewPtr view) { superView_ = std::move(view); }
  const plat::ViewPtr& superView() const { return superView_; }
  // Images may be shrunk at random (to 0.41 … 1.00 of their size).
  bool canReduceImage = true;
  long maxCount = 50;
  std::vector<std::string> imageNames;
  // Tests put a known sequence here; the default is a seeded Mersenne twister.
  void setRandomSource(RandomSource source) { random_ = std::move(source); }

  // Stops a run in progress, then ticks every 0.1 s.
  void startFalling();
  // One tick.
  void imageFall();
  void timerEnd();
  // Ends the run; the images in flight leave the view at once.
  void stopFalling();

  bool isFalling() const { return timer_ != nullptr; }
  long count() const { return count_; }
  const std::vector<std::shared_ptr<plat::ImageView>>& imageViewsArray() const { return images_; }

 private:
  struct Falling {
    std::shared_ptr<plat::ImageView> view;
    plat::AnimationCenter::Id animation;
  };
  void landed(const std::shared_ptr<plat::ImageView>& view);

  plat::ViewPtr superView_;
  std::shared_ptr<plat::Timer> timer_;
  long count_ = 0;
  std::vector<std::shared_ptr<plat::ImageView>> images_;
  std::vector<Falling> inFlight_;
  RandomSource random_;
};
