#pragma once
// The transfer progress of a video: a turning ring over a round backdrop in which a fill level
// rises from the bottom with the progress, topped by a drifting wave.
//
// The ring and the wave move in steps of 0.02 s that chain one after another, but only while
// the view is shown in a window: a hidden or removed view stops, and showing it again (or
// resumeAnimation) starts the steps again. Once the progress has reached 1 the wave stays
// hidden for the life of the view.

#include <atomic>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

class IMProgressView : public plat::View {
 public:
  static constexpr double kStepSeconds = 0.02;
  static constexpr double kStepRadians = 0.17453292519943295;

  // The view at the frame's origin with the loading image's size.
  static std::shared_ptr<IMProgressView> initWithFrame(const plat::Rect& frame);
  static std::shared_ptr<IMProgressView> init() { return initWithFrame({}); }
  // Centred in the view, with the loading image's size.
  static std::shared_ptr<IMProgressView> initWithView(const plat::View& view);
  explicit IMProgressView(plat::Rect frame = {});
  std::string className() const override { return "IMProgressView"; }

  // Callable from any thread: the value changes at once, the fill on the main queue.
  void setProgress(double progress);
  double progress() const { return progress_.load(); }
  void startAnimation();
  // Starts the steps again when the view is shown and they are not running.
  void resumeAnimation();
  bool isAnimating() const { return animating_; }

  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::ImageView>& loadingImageView() const { return loadingImageView_; }
  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }
  const std::shared_ptr<plat::ImageView>& foregroundImageView() const { return foregroundImageView_; }
  const std::shared_ptr<plat::ImageView>& waveImageView() const { return waveImageView_; }
  const std::shared_ptr<plat::View>& centerView() const { return centerView_; }
  // The fill: the foreground's top below the centre view's top.
  const plat::LayoutConstraint& foregroundTopConstraint() const { return *foregroundTop_; }

  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  void createView();
  void configConstraints();
  void step();

  std::atomic<double> progress_{0};
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::ImageView> loadingImageView_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::shared_ptr<plat::ImageView> foregroundImageView_;
  std::shared_ptr<plat::ImageView> waveImageView_;
  std::shared_ptr<plat::View> centerView_;
  std::unique_ptr<plat::LayoutConstraint> foregroundTop_;
  plat::Size loadingSize_;
  plat::Size backgroundSize_;
  plat::Size waveSize_;
  bool animating_ = false;
};
