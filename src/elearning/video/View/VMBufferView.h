#pragma once
// The player's buffering indicator: a turning picture ("video_loading"), a band with the loading
// text (with the loaded percentage when known) and, below it, one of three gesture hints. The
// hint is drawn anew once per appearance, not at every progress update. The view sizes itself
// (200 wide, the picture's height + 60 high); the owner centres it.

#include <array>
#include <memory>
#include <string>

#include "elearning/shell/ui/CMActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VMBufferView : public plat::View {
 public:
  static constexpr std::array<const char*, 3> kTipKeys = {
      "ls_video_gesture_progress", "ls_video_gesture_brightness", "ls_video_gesture_volume"};

  explicit VMBufferView(plat::Rect frame = {});
  static std::shared_ptr<VMBufferView> initWithFrame(plat::Rect frame);
  std::string className() const override { return "VMBufferView"; }

  // percent: the loaded fraction, 0 to 1.
  void showBuffer(bool show, double percent, bool hasTip);
  void showTip(bool show);
  void changeTip();

  bool isShow() const { return isShow_; }
  const std::shared_ptr<CMActivityIndicatorView>& activityView() const { return activityView_; }
  const std::shared_ptr<plat::ImageView>& labelBgView() const { return labelBgView_; }
  const std::shared_ptr<plat::Label>& loadingLable() const { return loadingLable_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }

 private:
  double bandY() const;

  bool isShow_ = false;
  std::shared_ptr<CMActivityIndicatorView> activityView_;
  std::shared_ptr<plat::ImageView> labelBgView_;
  std::shared_ptr<plat::Label> loadingLable_;
  std::shared_ptr<plat::Label> tipLabel_;
};
