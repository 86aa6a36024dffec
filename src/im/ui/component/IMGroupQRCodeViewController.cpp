/*
 * Builds the card that shows a QR code, keeps it centred in a scroll view, and offers a menu to
 * save or forward the code's picture. Forwarding is a chain of callbacks: picker, confirmation,
 * conversation, then forwardingMessage, which replaces the navigation stack and queues the send.
 * Those callbacks hold the page weakly and stop quietly once it is gone. The avatar, name and code
 * views exist from construction, so they can be filled before the page loads; the other views are
 * made in viewDidLoad.
 */
#include "im/ui/component/IMGroupQRCodeViewController.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/component/IMSendConfirmation.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

constexpr const char* kPageName = "IMGroupQRCodeViewController";

// A text that does not parse as a colour gives black.
plat::Color hex(const std::string& text) {
  return qyv_colorWithHexString(text).value_or(plat::Color::blackColor());
}

}  // namespace

const plat::SelectorTable& IMGroupQRCodeViewController::classSelectors() {
  // The name here must match the "action" text of the right item in viewDidLoad, which is how the
  // button finds its handler. The table is built once and shared by all instances.
  static const auto table = plat::SelectorTable::of<IMGroupQRCodeViewController>(
      nullptr, {{"naviRightBtnHandler", &IMGroupQRCodeViewController::naviRightBtnSelector}});
  return table;
}

IMGroupQRCodeViewController::IMGroupQRCodeViewController()
    : groupAvatar_(std::make_shared<UCECircleAvatarView>()),
      groupName_(std::make_shared<plat::Label>()),
      groupQRCodeAvatar_(std::make_shared<plat::ImageView>()) {}

// Works before viewDidLoad, because the constructor has already made the label and the avatar. It
// does not touch the code picture.
void IMGroupQRCodeViewController::setUpViewWithGroupId(std::uint64_t groupId, const std::string& name) {
  groupId_ = groupId;
  groupName_->setText(name);
  groupAvatar_->uce_setImageWithURL(IMSGroupObject::getGrpAvatarUrlWithGid(groupId),
                                    IMBundleManager::imageNamed("general_group_head_default.png"));
}

void IMGroupQRCodeViewController::viewDidLoad() {
  // The type is read only here, so setQrcodeType has to be called before the view loads to change
  // the title. Types other than 1 and 3 get the group title.
  const char* titleKey = qrcodeType_ == 1   ? "IMGroupQRCodeViewController_person_qrcode"
                         : qrcodeType_ == 3 ? "IMGroupQRCodeViewController_officeacount_qrcode"
                                            : "IMGroupQRCodeViewController_group_qrcode";
  setTitle(IMBundleManager::localizedText(titleKey));
  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"title_item", plat::Value::dictionary({{"text", IMBundleManager::localizedText(titleKey)}})},
           {"right_item",
            plat::Value::dictionary({{"foreground_image", "general_top_icon_more_normal.png"},
                                     {"foreground_highlighted_image", "general_top_icon_more_pressed.png"},
                                     {"action", "naviRightBtnHandler"}})}}));
  core_setLeftBarButtonItem(*this, plat::Value());

  const auto page = view();
  page->setBackgroundColor(hex("f5f5f5"));
  scrollView_ = std::make_shared<plat::ScrollView>(page->bounds());
  scrollView_->setAutoresizingMask(plat::kFlexibleSize);
  page->addSubview(scrollView_);
  contentView_ = std::make_shared<plat::View>();
  scrollView_->addSubview(contentView_);

  backgroundView_ = std::make_shared<plat::View>();
  backgroundView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  backgroundView_->layer().setCornerRadius(4);
  backgroundView_->layer().setBorderWidth(0.5);
  backgroundView_->layer().setBorderColor(IMBundleManager::colorWithKey("color_8"));
  contentView_->addSubview(backgroundView_);

  groupAvatar_->setFrame({{kMargin, kMargin}, {kAvatarSide, kAvatarSide}});
  backgroundView_->addSubview(groupAvatar_);
  // The name starts at 20 + 50 + 20 = 90 and is 300 - 90 - 20 = 190 wide. Its top of 20 + 25 - 15
  // = 30 with a height of 30 puts its middle at 45, level with the avatar's.
  const double nameLeft = kMargin + kAvatarSide + kMargin;
  groupName_->setFrame({{nameLeft, kMargin + kAvatarSide / 2 - 15}, {kCardWidth - nameLeft - kMargin, 30}});
  groupName_->setTextColor(hex("333333"));
  groupName_->setFont(plat::Font::systemFont(18));
  backgroundView_->addSubview(groupName_);
  // The code starts at 90 and gets 300 - 50 = 250 by 360 - 20 - 90 = 250, so its frame is square.
  // Changing the card, avatar or margin constants can break that.
  const double codeTop = kMargin + kAvatarSide + kMargin;
  groupQRCodeAvatar_->setFrame({{25, codeTop}, {kCardWidth - 50, kCardHeight - kMargin - codeTop}});
  backgroundView_->addSubview(groupQRCodeAvatar_);
  // Comes last because layoutCard uses the scroll, content and background views without checking
  // the latter two.
  layoutCard();
}

void IMGroupQRCodeViewController::layoutCard() {
  // A layout pass may arrive before viewDidLoad has made the views.
  if (!scrollView_) return;
  const plat::Size area = scrollView_->bounds().size;
  // Centres the card, but never above the top edge. In an area of 320 by 480 the origin is (10,
  // 60); at a height of 300 the top stays 0.
  const plat::Rect card{{(area.width - kCardWidth) / 2, std::max(0.0, (area.height - kCardHeight) / 2)},
                        {kCardWidth, kCardHeight}};
  backgroundView_->setFrame(card);
  // Ten points are left under the card. At an area height of 300 the content is 0 + 360 + 10 = 370
  // high, so the page scrolls; at 480 it is 430 and fits.
  const double height = card.origin.y + card.size.height + 10;
  contentView_->setFrame({{0, 0}, {area.width, height}});
  scrollView_->setContentSize({area.width, height});
}

void IMGroupQRCodeViewController::viewDidLayoutSubviews() {
  // The size known in viewDidLoad may not be the final one, so the card is placed again after
  // every layout pass.
  layoutCard();
}

void IMGroupQRCodeViewController::viewWillAppear(bool) {
  IMTrackEventManager::beginLogPageView(kPageName);
}

void IMGroupQRCodeViewController::viewWillDisappear(bool) {
  IMTrackEventManager::endLogPageView(kPageName);
}

plat::Value IMGroupQRCodeViewController::naviRightBtnSelector(const plat::Value&, const plat::Value&) {
  // Adapts the selector table's signature to the plain handler; both arguments are ignored.
  naviRightBtnHandler();
  return {};
}

void IMGroupQRCodeViewController::showMessage(const std::string& key) {
  QYVToastHud::instance()->showWithDetailText(true, IMBundleManager::localizedText(key), view(),
                                              kMessageDelay);
}

void IMGroupQRCodeViewController::naviRightBtnHandler() {
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", IMBundleManager::localizedText("Common_msg_Cancel"), "",
      std::vector<std::string>{
          IMBundleManager::localizedText("IMGroupQRCodeViewController_save_image_to_album"),
          IMBundleManager::localizedText("TASMWeiboEditorViewController_define_kForwardTitle")});
  // The sheet's handler and the album's completion share this weak reference, since either can run
  // after the page has been closed.
  const std::weak_ptr<IMGroupQRCodeViewController> weak =
      std::static_pointer_cast<IMGroupQRCodeViewController>(shared_from_this());
  sheet->setHandler([weak](plat::AlertView& alert, long index) {
    const auto self = weak.lock();
    if (!self || index == alert.cancelButtonIndex()) return;
    // The picture is taken at the moment of choice, not when the menu opened, and both actions
    // need it, so an empty one ends here with a message.
    const plat::Image image = self->groupQRCodeAvatar_->image();
    if (image.isEmpty()) {
      self->showMessage("IMGroupQRCodeViewController_getimage_failure");
      return;
    }
    if (index == alert.firstOtherButtonIndex()) {
      // The first button after cancel saves; the remaining one forwards. The order of the titles
      // given to the sheet above therefore decides what each button does.
      plat::AssetsLibrary().writeImageToSavedPhotosAlbum(
          image, 0, [weak](const std::string&, const plat::Error& error) {
            if (const auto page = weak.lock()) page->imageDidFinishSaving(static_cast<bool>(error));
          });
    } else {
      self->forwardImage(image);
    }
  });
  sheet->showInView(view());
}

// The picture went to the album, not the cloud disk: its own words say so.
void IMGroupQRCodeViewController::imageDidFinishSaving(bool failed) {
  showMessage(failed ? "IMGroupQRCodeViewController_save_image_to_album_failed"
                     : "IMGroupQRCodeViewController_save_image_to_album_success");
}

void IMGroupQRCodeViewController::forwardImage(const plat::Image& image) {
  // One message is made up front and captured by both picker callbacks, so whichever kind of
  // recipient is chosen gets this same object.
  const std::shared_ptr<IMSMessage> message = IMSPictureMessage::messageWithImage(image);
  const auto picker = IMScreens::shared().commonSelectViewController(
      kPickerOptions, 0,
      IMBundleManager::localizedText("AddrBookTransmitViewController_select_transmit_member"));
  if (!picker) return;
  const std::weak_ptr<IMGroupQRCodeViewController> weak =
      std::static_pointer_cast<IMGroupQRCodeViewController>(shared_from_this());
  // For a person the display name is fetched first, because the confirmation shows it; the
  // conversation is looked up only after the user agrees. A lookup that finds none shows its error
  // on this page.
  picker->onUserCellClickBlock = [weak, message](std::uint64_t uid) {
    IMSComponentSDK::shared()->userDisplayName(uid, [weak, message, uid](const std::string& name) {
      showSendConfirmation(name, [weak, message, uid](bool confirmed) {
        if (!confirmed || !weak.lock()) return;
        IMSComponentSDK::shared()->findConversationByEntity(
            std::to_string(uid),
            [weak, message](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
              const auto self = weak.lock();
              if (!self) return;
              if (conversation) return self->forwardingMessage(message, conversation);
              QYVToastHud::instance()->show(true, imsdkErrorDescription(error), self->view());
            });
      });
    });
  };
  picker->onGroupCellClickBlock = [weak, message](const std::shared_ptr<IMSGroupObject>& group) {
    if (!group) return;
    // The conversation id is copied out of the group here, so the confirmation callback does not
    // have to keep the group.
    const std::string convId = group->group().convId;
    showSendConfirmation(group->name(), [weak, message, convId](bool confirmed) {
      const auto self = weak.lock();
      if (!confirmed || !self) return;
      // The conversation is fetched directly by id, and forwardingMessage ends without sending if
      // the result is null.
      self->forwardingMessage(message, IMSComponentSDK::shared()->getConversation(convId));
    });
  };
  // Pushed after both callbacks are set, so no tap can come before they exist.
  if (const auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void IMGroupQRCodeViewController::forwardingMessage(const std::shared_ptr<IMSMessage>& message,
                                                    const std::shared_ptr<IMSConversation>& conversation) {
  const auto chat =
      conversation ? IMScreens::shared().messageViewController(conversation, plat::Value()) : nullptr;
  const auto navigation = navigationController();
  // Checked before anything changes: without a chat page, a navigation controller or a message the
  // stack stays as it is and nothing is sent.
  if (!chat || !navigation || !message) return;
  chat->setHidesBottomBarWhenPushed(true);
  // Asks for the chat's view and lays it out before the animated change begins.
  chat->view()->layoutIfNeeded();
  // Keeps the root and puts the chat directly on it, removing this page and the picker, so going
  // back from the chat leads to the root.
  navigation->setViewControllers({navigation->viewControllers().front(), chat}, true);
  // The block captures the conversation and message but not the page, which may be released once
  // it has left the stack.
  IMExtentionManager::currentManager().im_serial_queue()->async(
      [conversation, message] { IMSComponentSDK::shared()->sendMessage(conversation, message); });
}
