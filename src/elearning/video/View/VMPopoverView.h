#pragma once
// The player's speech-bubble button: a title (and an icon) in the bubble "video_study_tip.png",
// its tip under a point of the view it is added to (a quiz key point on the progress bar, the
// offer to continue from the last position). It grows to the left of the point when it fits,
// otherwise to the right. A press tells the delegate; the popover fades out when its dismiss
// timer fires (a later start moves the firing only further away) and stays, hidden, in its
// superview until the owner removes it.

#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class VMPopoverView;

class VMPopoverViewDelegate {
 public:
  virtual ~VMPopoverViewDelegate() = default;
  virtual void VMPopoverViewBtnPress(VMPopoverView& /*view*/, plat::Button& /*button*/) {}
};

class VMPopoverView : public plat::View {
 public:
  static constexpr double kHeight = 39;

  explicit VMPopoverView(plat::Rect frame = {});
  ~VMPopoverView() override;
  static std::shared_ptr<VMPopoverView> initWithPoint(plat::Point point, const std::string& title,
                                                      const plat::Image& btnImage);
  std::string className() const override { return "VMPopoverView"; }

  void startDismissTimer(double seconds);
  void dismissTips();

  void setDelegate(const std::shared_ptr<VMPopoverViewDelegate>& delegate) { delegate_ = delegate; }
  const std::shared_ptr<plat::Button>& button() const { return button_; }
  const std::shared_ptr<plat::ImageView>& bubbleView() const { return bubbleView_; }
  bool hasDismissTimer() const { return static_cast<bool>(fireAt_); }

 private:
  void build(plat::Point point, const std::string& title, const plat::Image& btnImage);
  void schedule(plat::Duration delay);

  std::weak_ptr<VMPopoverViewDelegate> delegate_;
  std::shared_ptr<plat::Button> button_;
  std::shared_ptr<plat::ImageView> bubbleView_;
  plat::TimerHandle timer_;
  std::optional<plat::Duration> fireAt_;
  std::shared_ptr<VMPopoverView> keepAlive_;
};
