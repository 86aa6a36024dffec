#pragma once
// The quiz overlay's own tip: a dark bubble with an icon and a short text that fades out by
// itself. Showing it again while it is up keeps it at least the new time.

#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class QVTipView : public plat::View {
 public:
  static constexpr double kMinWidth = 140;
  static constexpr double kMinHeight = 54;
  static constexpr double kFadeSeconds = 0.3;

  static std::shared_ptr<QVTipView> initWithFrame(plat::Rect frame);
  explicit QVTipView(plat::Rect frame);
  std::string className() const override { return "QVTipView"; }

  // Sizes the bubble to the icon and the text.
  void setTipImage(const plat::Image& image, const std::string& title);
  // Dismisses after `seconds`, or the text's longer plat::ReadingTime; a pending dismissal that
  // is sooner is moved out to that time.
  void startDismissTimer(double seconds);
  void idleTimerExceeded();
  void dismissTips();
  // Seconds until the pending dismissal; none when nothing is pending.
  std::optional<double> secondsToDismissal() const;

  const std::shared_ptr<plat::ImageView>& bubbleView() const { return bubbleView_; }
  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }
  const std::shared_ptr<plat::Label>& tipLbael() const { return tipLbael_; }

 private:
  void build();
  void schedule(double seconds);

  std::shared_ptr<plat::ImageView> bubbleView_;
  std::shared_ptr<plat::ImageView> tipImageView_;
  std::shared_ptr<plat::Label> tipLbael_;
  // The idle timer: the platform's timers cannot move their fire date, so a move schedules anew.
  plat::TimerHandle idleTimer_;
  plat::Duration fireDate_{};
};
