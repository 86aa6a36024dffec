#pragma once
// The flower button of a person's home page (and of the chat strip): a flower with the number of
// flowers the person has received, in one look while the signed-in user has not sent them
// flowers today and another once they have. A tap on somebody else's button opens the send page
// for them; on the user's own, the flower manager.
//
// It refreshes (state and count) on "sf_notification_refresh_send_flower_button" and
// "sf_notification_send_flower_success" whose object names its uid; the count is read on the
// global queue and shown on the main queue, the view held weakly. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class SFSendFlowerButtonView : public plat::View {
 public:
  static constexpr const char* kRefreshNotification = "sf_notification_refresh_send_flower_button";
  static constexpr const char* kSendSuccessNotification = "sf_notification_send_flower_success";
  static constexpr const char* kSendPageFormat = "cmp://rar.od.irodov.flower/sendFlower?uid=";
  static constexpr double kMinimumScaleFactor = 0.5833333333333334;

  // Builds the view and starts observing; use make() so the observers can hold it weakly.
  static std::shared_ptr<SFSendFlowerButtonView> make(plat::Rect frame,
                                                      const std::shared_ptr<plat::ViewController>& controller,
                                                      std::uint64_t uid);
  SFSendFlowerButtonView(plat::Rect frame, const std::shared_ptr<plat::ViewController>& controller,
                         std::uint64_t uid);
  ~SFSendFlowerButtonView() override;
  std::string className() const override { return "SFSendFlowerButtonView"; }

  std::uint64_t uid() const { return uid_; }
  bool isSendedFlower() const { return isSendedFlower_; }

  // Absent or unchanged names change nothing; a name of the state shown is applied at once.
  void setNormalBgImageName(const std::string& name);
  void setHighlightedBgImageName(const std::string& name);
  void setNormalBgImageNameForSended(const std::string& name);
  void setHighlightedBgImageNameForSended(const std::string& name);
  const std::string& normalBgImageName() const { return normalBgImageName_; }
  const std::string& highlightedBgImageName() const { return highlightedBgImageName_; }
  const std::string& normalBgImageNameForSended() const { return normalBgImageNameForSended_; }
  const std::string& highlightedBgImageNameForSended() const { return highlightedBgImageNameForSended_; }

  const std::shared_ptr<plat::Button>& senderFlowerButton() const { return senderFlowerButton_; }
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }

  void flowerClick();
  void handleNotify_refreshButton(const plat::Notification& notification);
  void handleNotify_sendFlowerSuccess(const plat::Notification& notification);

  void layoutSubviews() override;

 private:
  void applyImage(const std::string& name, bool forSended, unsigned state);

  std::uint64_t uid_ = 0;
  std::weak_ptr<plat::ViewController> controller_;
  bool isSendedFlower_ = false;
  std::string normalBgImageName_;
  std::string highlightedBgImageName_;
  std::string normalBgImageNameForSended_;
  std::string highlightedBgImageNameForSended_;
  std::shared_ptr<plat::Button> senderFlowerButton_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::Label> countLabel_;
};
