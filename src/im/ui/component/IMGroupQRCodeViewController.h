/*
 * Declares a page driven from outside: the owner sets the code type and the group, fills the
 * code's image view through its accessor, and then shows the page. The card's fixed sizes are
 * public constants from which the implementation computes its frames. Views that carry content
 * exist from construction, the framing views only after loading.
 */
#pragma once
// The page that shows a group's QR code: a card with the group's avatar, name and code, and a
// more menu that saves the code to the photo album or sends it as a picture to a contact or a
// group.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class IMSConversation;
class IMSMessage;
class UCECircleAvatarView;

class IMGroupQRCodeViewController : public plat::ViewController {
 public:
  // Sizes depend on each other: the card, avatar and margin values together leave a square of 250
  // for the code.
  static constexpr double kCardWidth = 300;
  static constexpr double kCardHeight = 360;
  static constexpr double kAvatarSide = 50;
  static constexpr double kMargin = 20;
  static constexpr double kMessageDelay = 2;
  static constexpr unsigned kPickerOptions = 3;

  IMGroupQRCodeViewController();
  std::string className() const override { return "IMGroupQRCodeViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Null until viewDidLoad, as are scrollView() and contentView(); the avatar, name and code views
  // are never null after construction.
  const std::shared_ptr<plat::View>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<UCECircleAvatarView>& groupAvatar() const { return groupAvatar_; }
  const std::shared_ptr<plat::Label>& groupName() const { return groupName_; }
  const std::shared_ptr<plat::ImageView>& groupQRCodeAvatar() const { return groupQRCodeAvatar_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  long qrcodeType() const { return qrcodeType_; }
  // Stores the value without refreshing a title already on screen.
  void setQrcodeType(long type) { qrcodeType_ = type; }
  std::uint64_t groupId() const { return groupId_; }

  void setUpViewWithGroupId(std::uint64_t groupId, const std::string& name);
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // The more menu.
  void naviRightBtnHandler();
  // Opens the recipient picker for the given picture; returns before anything is chosen or sent.
  void forwardImage(const plat::Image& image);
  // Opens the chat and queues the send; a null argument makes it do nothing.
  void forwardingMessage(const std::shared_ptr<IMSMessage>& message,
                         const std::shared_ptr<IMSConversation>& conversation);
  // The album save's completion.
  void imageDidFinishSaving(bool failed);

 private:
  // Entry point for the navigation bar button, reached by name through classSelectors().
  plat::Value naviRightBtnSelector(const plat::Value& caller, const plat::Value& param);
  void showMessage(const std::string& key);
  void layoutCard();

  std::shared_ptr<plat::View> backgroundView_;
  std::shared_ptr<UCECircleAvatarView> groupAvatar_;
  std::shared_ptr<plat::Label> groupName_;
  std::shared_ptr<plat::ImageView> groupQRCodeAvatar_;
  long qrcodeType_ = 0;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<plat::View> contentView_;
  std::uint64_t groupId_ = 0;
};
