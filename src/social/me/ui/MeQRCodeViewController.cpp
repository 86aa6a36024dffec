/*
 * Builds the card once, when the view loads: avatar and name, then the QR picture, which is
 * requested synchronously from the container with the person's link as content. The picture held
 * by the QR image view is later the source for both sheet actions: forwarding writes it to a file
 * and passes the path on in an event, saving gives it to the photo album and reports the result in
 * a toast. isHaveIM_, read once at creation, decides both which buttons the sheet shows and what
 * their indexes mean. Callbacks hold the page weakly, so an answer that arrives after the page is
 * gone is dropped.
 */
#include "social/me/ui/MeQRCodeViewController.h"

#include <filesystem>
#include <system_error>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/FileModes.h"
#include "platform/files/Sandbox.h"
#include "platform/image/ImageObject.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "social/me/ui/MeComponentCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

using plat::Value;

constexpr double kSaveNoticeSeconds = 1.5;

// Gives 0 when there is no current user or it carries no user object.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

// The page has to be owned by a shared_ptr, as it is here, because the bar button, sheet, forward
// and album callbacks are built from shared_from_this().
std::shared_ptr<MeQRCodeViewController> MeQRCodeViewController::initWithUid(std::uint64_t uid) {
  auto page = std::make_shared<MeQRCodeViewController>();
  page->userId_ = uid;
  page->isHaveIM_ = KQPWendel::instance()->getComponent(kIMComponentId) != nullptr;
  return page;
}

// Looks the component up on each call and does not use isHaveIM_. The default host stays when the
// component is absent or its setting is empty or not a string.
std::string MeQRCodeViewController::qrCodeText(std::uint64_t uid) {
  std::string host = kDefaultShortLinkHost;
  if (const auto im = KQPWendel::instance()->getComponent(kIMComponentId)) {
    const Value configured = im->getProperty(kShortLinkHostProperty);
    if (const auto* text = configured.asString(); text && !text->empty()) host = *text;
  }
  return "http://" + host + "/s/friend/" + std::to_string(uid);
}

void MeQRCodeViewController::viewDidLoad() {
  MeBaseViewController::viewDidLoad();
  view()->setBackgroundColor(MeComponentCommon::colorWithKey("me_pageview_background_color"));
  view()->setAutoresizingMask(plat::kFlexibleSize);
  createQRCodeView();
}

void MeQRCodeViewController::initNavgationHeader() {
  MeBaseViewController::initNavgationHeader();
  if (!navigationController()) return;
  setTitle(MeComponentCommon::localizedString(userId_ == signedInUid() ? "MeQRCodeViewController_Title_Me"
                                                                       : "MeQRCodeViewController_Title_TA"));
  // The callback is stored with the page's own bar button, so a strong reference could keep the
  // page alive through itself.
  const std::weak_ptr<MeQRCodeViewController> weak =
      std::static_pointer_cast<MeQRCodeViewController>(shared_from_this());
  const plat::Image more = MeComponentCommon::imageNamed("qrcode_more");
  qyv_setRightBarButtonItemWithImage(*this, more, more, [weak] {
    if (const auto page = weak.lock()) page->onClickRightButton();
  });
}

void MeQRCodeViewController::onClickLeftBarButtonItem() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void MeQRCodeViewController::createQRCodeView() {
  const double W = view()->bounds().size.width;
  const double cardWidth = W - 40;
  bgView_ = std::make_shared<plat::View>(plat::Rect{20, 84, cardWidth, cardWidth + 160});
  bgView_->setBackgroundColor(plat::Color::whiteColor());
  bgView_->layer().setBorderWidth(1);
  bgView_->layer().setBorderColor(plat::Color::grayColor());
  bgView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(bgView_);

  avatarView_ = std::make_shared<UCECircleAvatarView>(plat::Rect{30, 20, 60, 60});
  avatarView_->setBorderColor(plat::Color::whiteColor());
  avatarView_->setAvatarWithUid(userId_, MeComponentCommon::imageNamed("me_default_avatar"), 120, 1);
  bgView_->addSubview(avatarView_);
  const plat::Rect avatar = avatarView_->frame();

  userNameLabel_ = std::make_shared<plat::Label>();
  // In a 320-point view the card is 280 wide and the avatar ends at x 90, y 80. The name then
  // starts at x 105, y 40 and is 280 - 90 - 30 = 160 wide, leaving 15 points at the right.
  userNameLabel_->setFrame({avatar.maxX() + 15, avatar.maxY() - 40, cardWidth - avatar.maxX() - 30, 20});
  userNameLabel_->setFont(plat::Font::systemFont(16));
  userNameLabel_->setTextColor(plat::Color::blackColor());
  userNameLabel_->setBackgroundColor(plat::Color::clearColor());
  userNameLabel_->setTextAlignment(plat::TextAlignment::Left);
  UCUserInterface::setTextWithUid(userNameLabel_, userId_);
  bgView_->addSubview(userNameLabel_);

  qrcodeImageView_ = std::make_shared<plat::ImageView>();
  qrcodeImageView_->setFrame({0, avatar.maxY(), cardWidth, cardWidth});
  qrcodeImageView_->setBackgroundColor(plat::Color::clearColor());
  qrcodeImageView_->setAutoresizingMask(plat::kFlexibleSize);
  // The requested size is read from the image view, so its frame must be set before this. Without
  // a picture the view stays empty, which forwarding and saving both test for.
  if (const auto image = encodeQRCodeImage(qrCodeText(userId_), qrcodeImageView_->bounds().size))
    qrcodeImageView_->setImage(*image);
  bgView_->addSubview(qrcodeImageView_);

  plat::Rect card = bgView_->frame();
  // With the 280-point card this is 80 + 280 + 80 = 440, the same height the card was created
  // with; the two formulas have to change together.
  card.size.height = qrcodeImageView_->frame().maxY() + 80;
  bgView_->setFrame(card);
}

// Entries that are not dictionaries are skipped, and each dictionary replaces the result of the
// one before, so the last one decides. An answer that is not a list gives nothing.
std::optional<plat::Image> MeQRCodeViewController::encodeQRCodeImage(const std::string& text,
                                                                     plat::Size size) {
  const Value answers = KQPWendel::instance()->triggerEventSync(
      Value(), kEncodeEvent,
      Value::dictionary({{"content", text}, {"width", size.width}, {"height", size.height}}));
  std::optional<plat::Image> image;
  if (const auto* list = answers.asArray()) {
    for (const auto& result : *list) {
      if (!result.isDictionary()) continue;
      ZXU_LOG_DEBUG("result {}", result.description());
      image = plat::ImageObject::imageFrom(result["image"]);
    }
  }
  return image;
}

void MeQRCodeViewController::onClickRightButton() {
  // The push order defines the indexes that actionSheetClickedButtonAtIndex acts on, so a new
  // button needs a change in both places.
  std::vector<std::string> buttons;
  if (isHaveIM_) buttons.push_back(MeComponentCommon::localizedString("MeQRCodeViewController_Repost"));
  buttons.push_back(MeComponentCommon::localizedString("MeQRCodeViewController_SaveImage"));
  sheet_ = std::make_shared<plat::ActionSheet>("", MeComponentCommon::localizedString("Me_Common_Cancle"), "",
                                               std::move(buttons));
  // The page owns the sheet and the sheet keeps the handler, so a strong reference here would form
  // a cycle.
  const std::weak_ptr<MeQRCodeViewController> weak =
      std::static_pointer_cast<MeQRCodeViewController>(shared_from_this());
  sheet_->setHandler([weak](plat::AlertView&, long index) {
    if (const auto page = weak.lock()) page->actionSheetClickedButtonAtIndex(index);
  });
  sheet_->showInView(view());
}

// Index 1 means save with the IM component but cancel without it, hence the extra test. Any index
// without a branch, cancel included, does nothing.
void MeQRCodeViewController::actionSheetClickedButtonAtIndex(long index) {
  if (index == 0) {
    if (isHaveIM_) {
      repostImage();
    } else {
      saveToAlbum();
    }
  } else if (index == 1 && isHaveIM_) {
    saveToAlbum();
  }
}

void MeQRCodeViewController::repostImage() {
  const plat::Image image = qrcodeImageView_ ? qrcodeImageView_->image() : plat::Image();
  // Without the file the IM component would offer a picture it cannot send.
  if (image.isEmpty() || !MeComponentCommon::saveQRcodeImageWithImage(image)) {
    ZXU_LOG_ERROR("the personal QR image could not be written; nothing to forward");
    return;
  }
  // The IM component sends only files of the app's caches and temporary folders (what another
  // component hands it is outside content): the picture goes there for the message.
  const std::string outgoing = plat::Sandbox::temporary() + "/" + MeComponentCommon::kQRImageName;
  std::error_code copied;
  // The file name is the same each time, so a second forward can find the earlier copy in place;
  // the overwrite option lets it be replaced instead of failing.
  if (!plat::copyFile(MeComponentCommon::qrcodeImageFilePath(), outgoing,
                      std::filesystem::copy_options::overwrite_existing, copied)) {
    ZXU_LOG_ERROR("the personal QR image could not be copied for sending: {}", copied.message());
    return;
  }
  const Value message = Value::array({Value::dictionary(
      {{"content_type", "IMAGE"},
       {"content",
        Value::dictionary({{"image", Value::dictionary({{"local_path", outgoing}})}, {"mime", "jpeg"}})}})});
  const std::weak_ptr<MeQRCodeViewController> weak =
      std::static_pointer_cast<MeQRCodeViewController>(shared_from_this());
  // The event is queued on the main queue rather than fired from inside the button handler. If the
  // page has gone by then, nothing is sent, since the event needs it as its source controller.
  plat::DispatchQueue::main()->async([weak, message] {
    const auto page = weak.lock();
    if (!page) return;
    KQPWendel::instance()->triggerEvent(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(page)}}),
                                        kForwardEvent, Value::dictionary({{"message", message}}));
  });
}

void MeQRCodeViewController::saveToAlbum() {
  const plat::Image image = qrcodeImageView_ ? qrcodeImageView_->image() : plat::Image();
  // The album answers nothing for an empty picture; the person still hears that nothing was saved.
  if (image.isEmpty()) {
    imageDidFinishSaving(true);
    return;
  }
  const std::weak_ptr<MeQRCodeViewController> weak =
      std::static_pointer_cast<MeQRCodeViewController>(shared_from_this());
  // Writing may finish after the page has closed, in which case no notice is shown.
  plat::AssetsLibrary().writeImageToSavedPhotosAlbum(image, 0,
                                                     [weak](const std::string&, const plat::Error& error) {
                                                       if (const auto page = weak.lock())
                                                         page->imageDidFinishSaving(static_cast<bool>(error));
                                                     });
}

void MeQRCodeViewController::imageDidFinishSaving(bool failed) {
  QYVToastHud::instance()->show(
      true, MeComponentCommon::localizedString(failed ? kSaveFailedKey : kSaveSucceededKey), view(),
      kSaveNoticeSeconds);
}
