#pragma once
// The share sheet: a panel of action buttons that slides up over the screen presenting it, with a
// cancel button. It is given its actions and keeps those available; a tap on an action's button
// stores the sheet in the action and calls the action's block with (action, sheet). The sheet
// holds a payload for all its actions and dismisses itself (animated) with an optional
// completion. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

namespace plat {

class ShareSheet;

// One action of a share sheet. The payload is whatever the app shares (its own payload class).
class ShareActivity : public Object {
 public:
  using ActionBlock = std::function<void(ShareActivity& activity, ShareSheet& sheet)>;

  ShareActivity(std::string title, Image image, Image backgroundImage, ActionBlock actionBlock);
  std::string className() const override { return "ShareActivity"; }

  const std::string& title() const { return title_; }
  const Image& image() const { return image_; }
  const Image& backgroundImage() const { return backgroundImage_; }
  const ActionBlock& actionBlock() const { return actionBlock_; }
  void setActionBlock(ActionBlock block) { actionBlock_ = std::move(block); }
  // The sheet it was last tapped in.
  std::shared_ptr<ShareSheet> activitySheet() const { return sheet_.lock(); }
  void setActivitySheet(std::weak_ptr<ShareSheet> sheet) { sheet_ = std::move(sheet); }
  const std::shared_ptr<Object>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<Object> userInfo) { userInfo_ = std::move(userInfo); }

  // Whether the sheet shows it.
  virtual bool isAvailable() const { return true; }

 private:
  std::string title_;
  Image image_;
  Image backgroundImage_;
  ActionBlock actionBlock_;
  std::weak_ptr<ShareSheet> sheet_;
  std::shared_ptr<Object> userInfo_;
};

class ShareSheet : public ViewController {
 public:
  static constexpr const char* kCancelTitle = "Cancel";

  explicit ShareSheet(const std::vector<std::shared_ptr<ShareActivity>>& activities);
  std::string className() const override { return "ShareSheet"; }

  // The available actions, in the order given.
  const std::vector<std::shared_ptr<ShareActivity>>& activities() const { return activities_; }
  const std::shared_ptr<Object>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<Object> userInfo) { userInfo_ = std::move(userInfo); }
  // The controller that presented it (kept after the dismissal).
  std::shared_ptr<ViewController> presentingController() const { return presenter_.lock(); }

  // Slides up over the controller.
  void showFrom(const std::shared_ptr<ViewController>& controller);
  void dismissAnimated(std::function<void()> completion = nullptr);

  // The button of each action, and the cancel button.
  const std::vector<std::shared_ptr<Button>>& activityButtons();
  std::shared_ptr<Button> cancelButton();
  // What a tap on an action's button does.
  void perform(std::size_t index);

  void loadView() override;
  bool hidesPresenter() const override { return false; }

 private:
  std::vector<std::shared_ptr<ShareActivity>> activities_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::shared_ptr<Button> cancel_;
  std::shared_ptr<Object> userInfo_;
  std::weak_ptr<ViewController> presenter_;
};

// The social compose sheet: a screen that posts text, addresses and images to a social service.
// Which services are set up on the device is a device fact (setAvailable); tests set it.
class ComposeViewController : public ViewController {
 public:
  static constexpr const char* kServiceTypeSinaWeibo = "sinaweibo";
  static constexpr const char* kServiceTypeTencentWeibo = "tencentweibo";
  static constexpr const char* kServiceTypeFacebook = "facebook";
  static constexpr const char* kServiceTypeTwitter = "twitter";

  explicit ComposeViewController(std::string serviceType) : serviceType_(std::move(serviceType)) {}
  std::string className() const override { return "ComposeViewController"; }

  static bool isAvailableForServiceType(const std::string& serviceType);
  static void setAvailable(const std::string& serviceType, bool available);
  // No service set up (tests).
  static void reset();
  // Null when the service is not available.
  static std::shared_ptr<ComposeViewController> composeViewControllerForServiceType(
      const std::string& serviceType);

  const std::string& serviceType() const { return serviceType_; }
  bool setInitialText(std::string text);
  // The address as it may leave the app (plat::shareableLink).
  bool addURL(std::string url);
  bool addImage(Image image);
  const std::string& initialText() const { return text_; }
  const std::vector<std::string>& urls() const { return urls_; }
  const std::vector<Image>& images() const { return images_; }

 private:
  std::string serviceType_;
  std::string text_;
  std::vector<std::string> urls_;
  std::vector<Image> images_;
};

}  // namespace plat
