#pragma once
// The hot-list guide: a full-screen picture overlay over the application's last window. Any
// touch removes it and restarts the square's advertisement carousel.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class MicroblogHotWeiboGuideView : public plat::View {
 public:
  static constexpr const char* kGuideImage = "social_hotweibo_ guide01";
  static constexpr const char* kRestartCarouselNotification = "kMicroBlogStartAdCellTimerScroll";
  static constexpr double kGuideHeight = 180;

  explicit MicroblogHotWeiboGuideView(plat::Rect frame);
  std::string className() const override { return "MicroblogHotWeiboGuideView"; }

  void close();
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  const std::shared_ptr<plat::ImageView>& guideImageView() const { return guideImageView_; }

 private:
  std::shared_ptr<plat::ImageView> guideImageView_;
};
