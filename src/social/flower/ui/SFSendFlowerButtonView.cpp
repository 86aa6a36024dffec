/*
 * Shows a person's flower button and keeps its look and count current. make builds the view and
 * connects its two notifications and the tap through weak pointers. A notification that names this
 * person rereads whether flowers were sent today, switches the background if so, and then fetches
 * the total on the global queue for the label. The four background names are stored as they are
 * set, but reach the button only when they belong to the state held in isSendedFlower_, so the
 * setters and the refresh both depend on that flag.
 */
#include "social/flower/ui/SFSendFlowerButtonView.h"

#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/NavigationController.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/SFFlowerManageViewController.h"
#include "social/flower/ui/SFUtil.h"

namespace {
// An object without a uid gives 0, which the refresh handler treats as naming nobody.
std::uint64_t uidOf(const plat::Value& object) {
  const auto text = zxu_safeStringObjectForKey(object, "uid");
  return text ? zxu_unsignedLongLongValue(*text) : 0;
}
}  // namespace

std::shared_ptr<SFSendFlowerButtonView> SFSendFlowerButtonView::make(
    plat::Rect frame, const std::shared_ptr<plat::ViewController>& controller, std::uint64_t uid) {
  // The observers and the tap need a weak pointer to the view, which exists only once a shared
  // pointer owns it. A view built by the constructor alone therefore neither refreshes nor reacts
  // to taps.
  auto view = std::make_shared<SFSendFlowerButtonView>(frame, controller, uid);
  std::weak_ptr<SFSendFlowerButtonView> weak = view;
  const auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(view, kRefreshNotification, [weak](const plat::Notification& notification) {
    if (auto self = weak.lock()) self->handleNotify_refreshButton(notification);
  });
  center->addObserver(view, kSendSuccessNotification, [weak](const plat::Notification& notification) {
    if (auto self = weak.lock()) self->handleNotify_sendFlowerSuccess(notification);
  });
  std::weak_ptr<SFSendFlowerButtonView> target = view;
  view->senderFlowerButton_->addTarget(
      [target](plat::Control&) {
        if (auto self = target.lock()) self->flowerClick();
      },
      plat::kTouchUpInside);
  return view;
}

SFSendFlowerButtonView::SFSendFlowerButtonView(plat::Rect frame,
                                               const std::shared_ptr<plat::ViewController>& controller,
                                               std::uint64_t uid)
    : plat::View(frame),
      uid_(uid),
      controller_(controller),
      senderFlowerButton_(std::make_shared<plat::Button>()),
      imageView_(std::make_shared<plat::ImageView>()),
      countLabel_(std::make_shared<plat::Label>()) {
  addSubview(senderFlowerButton_);
  imageView_->setImage(SFUtil::imageNamed("flower.png"));
  addSubview(imageView_);
  countLabel_->setTextAlignment(plat::TextAlignment::Center);
  countLabel_->setFont(plat::Font::systemFont(12));
  countLabel_->setAdjustsFontSizeToFitWidth(true);
  countLabel_->setMinimumScaleFactor(kMinimumScaleFactor);
  addSubview(countLabel_);
  // The state must be known before a background name is set, because applyImage compares against
  // it. The label gets no text here; this class first fills it when a refresh succeeds.
  isSendedFlower_ = SFUtil::isSendFlowerCurrentDayWithUid(uid_);
  // Called from the constructor, this runs the version of this class, not an override in a derived
  // one.
  layoutSubviews();
}

SFSendFlowerButtonView::~SFSendFlowerButtonView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Centres the flower 7 points above the middle to make room for the count. In a 60 by 60 box with
// a 24 by 24 image the centre is at 23, the image spans 11 to 35, and the label lies from 37 to
// 52, inset by 6 on both sides.
void SFSendFlowerButtonView::layoutSubviews() {
  const plat::Rect box = bounds();
  senderFlowerButton_->setFrame(box);
  const plat::Size image = imageView_->intrinsicContentSize();
  const double centerY = box.size.height / 2 - 7;
  imageView_->setFrame(
      {(box.size.width - image.width) / 2, centerY - image.height / 2, image.width, image.height});
  countLabel_->setFrame({6, centerY + image.height / 2 + 2, box.size.width - 12, 15});
}

void SFSendFlowerButtonView::applyImage(const std::string& name, bool forSended, unsigned state) {
  // A name for the state not shown is only kept by its setter. The names for the sent state are
  // put on the button later, by the refresh that finds flowers sent.
  if (forSended != isSendedFlower_) return;
  senderFlowerButton_->setBackgroundImage(SFUtil::imageNamed(name), state);
}

void SFSendFlowerButtonView::setNormalBgImageName(const std::string& name) {
  if (name.empty() || name == normalBgImageName_) return;
  normalBgImageName_ = name;
  applyImage(name, false, plat::kStateNormal);
}

void SFSendFlowerButtonView::setHighlightedBgImageName(const std::string& name) {
  if (name.empty() || name == highlightedBgImageName_) return;
  highlightedBgImageName_ = name;
  applyImage(name, false, plat::kStateHighlighted);
}

void SFSendFlowerButtonView::setNormalBgImageNameForSended(const std::string& name) {
  if (name.empty() || name == normalBgImageNameForSended_) return;
  normalBgImageNameForSended_ = name;
  applyImage(name, true, plat::kStateNormal);
}

void SFSendFlowerButtonView::setHighlightedBgImageNameForSended(const std::string& name) {
  if (name.empty() || name == highlightedBgImageNameForSended_) return;
  highlightedBgImageNameForSended_ = name;
  applyImage(name, true, plat::kStateHighlighted);
}

void SFSendFlowerButtonView::handleNotify_refreshButton(const plat::Notification& notification) {
  const std::uint64_t uid = uidOf(notification.object);
  // The notifications go to every observing button, so each one picks out its own person here.
  if (uid == 0 || uid != uid_) return;
  isSendedFlower_ = SFUtil::isSendFlowerCurrentDayWithUid(uid_);
  if (isSendedFlower_) {
    // A name that was never set is skipped, which leaves the present background in place.
    if (!normalBgImageNameForSended_.empty())
      senderFlowerButton_->setBackgroundImage(SFUtil::imageNamed(normalBgImageNameForSended_),
                                              plat::kStateNormal);
    if (!highlightedBgImageNameForSended_.empty())
      senderFlowerButton_->setBackgroundImage(SFUtil::imageNamed(highlightedBgImageNameForSended_),
                                              plat::kStateHighlighted);
  }
  std::weak_ptr<SFSendFlowerButtonView> weak =
      std::static_pointer_cast<SFSendFlowerButtonView>(shared_from_this());
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, uid] {
    plat::Error error;
    const auto total = SendFlowerManager::currentManager()->sendFlowerService()->getReceivedFlower(
        uid, static_cast<std::int64_t>(SFUtil::flowerItemTypeId()), &error);
    // On failure the label keeps its old number, since showing 0 would be a false count.
    if (error) return;
    // An answer without a total counts as 0, and a negative amount is also shown as 0.
    const std::int64_t amount = total ? total->amount : 0;
    ZXUOperationManager::dispatchAsyncMainQueue([weak, amount] {
      if (auto self = weak.lock()) self->countLabel_->setText(std::to_string(amount < 0 ? 0 : amount));
    });
  });
}

void SFSendFlowerButtonView::handleNotify_sendFlowerSuccess(const plat::Notification& notification) {
  // Sending flowers changes both the state and the total, which is just what a refresh rereads.
  handleNotify_refreshButton(notification);
}

void SFSendFlowerButtonView::flowerClick() {
  const auto controller = controller_.lock();
  // The user's own button needs a navigation controller to push the manager onto; if the page is
  // gone or has none, the tap does nothing.
  if (uid_ == SFUtil::signedInUid()) {
    const auto navigation = controller ? controller->navigationController() : nullptr;
    if (!navigation) return;
    auto manager = std::make_shared<SFFlowerManageViewController>();
    manager->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(manager, true);
    return;
  }
  // The format ends in "uid=", so appending the number completes the address: uid 42 gives
  // "uid=42".
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(controller)}}),
      kSendPageFormat + std::to_string(uid_));
}
