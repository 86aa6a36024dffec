#pragma once
// Asks the user whether to sign in the client whose login code was just scanned: the waiting
// application's icon and name, a confirm and a cancel button. Confirming hands the user's
// credentials to the channel; cancelling sends nothing. Either way the page returns to the root
// of its navigation stack, and a failed confirm shows its text there (on the root page's view),
// where the user still sees it.

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace plat {
class WebImageOperation;
}

class IMQRCodeLoginViewController : public plat::ViewController {
 public:
  static constexpr const char* kPlaceholderImage = "general_computer_icon_chat.png";
  static constexpr double kMainHeight = 388;

  IMQRCodeLoginViewController();
  ~IMQRCodeLoginViewController() override;
  std::string className() const override { return "IMQRCodeLoginViewController"; }

  const std::shared_ptr<plat::ImageView>& iconImgV() const { return iconImgV_; }
  const std::shared_ptr<plat::Label>& infoLab() const { return infoLab_; }
  const std::shared_ptr<plat::Button>& loginBtn() const { return loginBtn_; }
  const std::shared_ptr<plat::Button>& cancelBtn() const { return cancelBtn_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<plat::View>& mainView() const { return mainView_; }

  const std::string& channelId() const { return channelId_; }
  void setChannelId(std::string channelId) { channelId_ = std::move(channelId); }
  const plat::Value& context() const { return context_; }
  void setContext(plat::Value context) { context_ = std::move(context); }
  const std::string& iconUrl() const { return iconUrl_; }
  // Loads the icon through the image download cache; the placeholder stays until it arrives,
  // and when it cannot be loaded.
  void setIconUrl(std::string iconUrl);

  void viewDidLoad() override;

  void loginBtnHandler(plat::Control& sender);
  void cancelBtnHandler(plat::Control& sender);
  void backHandler();

 private:
  std::shared_ptr<plat::ImageView> iconImgV_;
  std::shared_ptr<plat::Label> infoLab_;
  std::shared_ptr<plat::Button> loginBtn_;
  std::shared_ptr<plat::Button> cancelBtn_;
  std::string channelId_;
  plat::Value context_;
  std::string iconUrl_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::View> mainView_;
  std::shared_ptr<plat::WebImageOperation> iconLoad_;
};
