/*
 * Shows the chosen users as a scrolling row of avatars beside a done button that carries their
 * number. The selection object holds the users in order, and a user's index there is the avatar's
 * slot, while avatars_ finds the view of a uid. Adding or removing a user changes the selection
 * and the views together, then refreshes the button and content width, scrolls, and lastly tells
 * the notice's observers and the delegate. Once asked, the strip also rides above the keyboard and
 * shrinks the list over it.
 */
#include "im/ui/groups/SelectUserAvatarCollectionView.h"

#include <algorithm>

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "uikit/QYVHexColors.h"

// Building is a separate step after make_shared because build calls shared_from_this, which needs
// an owning shared_ptr and so cannot run in the constructor.
std::shared_ptr<SelectUserAvatarCollectionView> SelectUserAvatarCollectionView::initWithFrame(
    plat::Rect frame, std::shared_ptr<SelectedUserCollention> initialSelectedUsers) {
  auto view = std::make_shared<SelectUserAvatarCollectionView>(frame);
  view->build(std::move(initialSelectedUsers));
  return view;
}

// Uid 0 becomes -1. The tag is only a label here: avatars are looked up by uid in avatars_.
long SelectUserAvatarCollectionView::getTagWithUid(std::uint64_t uid) {
  return uid == 0 ? -1 : static_cast<long>(uid);
}

void SelectUserAvatarCollectionView::build(std::shared_ptr<SelectedUserCollention> selection) {
  const double W = frame().size.width;
  const double H = frame().size.height;
  setBackgroundColor(IMBundleManager::colorWithKey("color_7"));

  btnComplete_ = std::make_shared<plat::Button>(plat::Rect{{W - 68, (H - 32) / 2}, {58, 32}});
  btnComplete_->layer().setCornerRadius(6);
  btnComplete_->setClipsToBounds(true);
  // Three points at each edge stay unstretched, so the image's corners keep their shape at the
  // button's size.
  const plat::EdgeInsets caps{3, 3, 3, 3};
  btnComplete_->setBackgroundImage(
      zxu_stretchableImageWithCapInsets(IMBundleManager::imageNamed("general_button_bluebutton_normal.png"),
                                        caps),
      plat::kStateNormal);
  btnComplete_->setBackgroundImage(
      zxu_stretchableImageWithCapInsets(IMBundleManager::imageNamed("general_button_bluebutton_pressed.png"),
                                        caps),
      plat::kStateHighlighted);
  btnComplete_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  btnComplete_->setTitleColor(IMBundleManager::colorWithKey("color_4"), plat::kStateHighlighted);
  // Until someone is chosen: a grey box whose title still reads, as the photo picker's; the white
  // title on the faded blue box could not be read.
  btnComplete_->setBackgroundImage(zxu_imageWithColor(plat::Color::rgb255(0xcc, 0xcc, 0xcc), {58, 32}),
                                   plat::kStateDisabled);
  btnComplete_->setTitleColor(plat::Color::rgb255(0x66, 0x66, 0x66), plat::kStateDisabled);
  btnComplete_->titleLabel()->setFont(plat::Font::named("Helvetica", 12));
  // The button belongs to this view and keeps the closure, so a strong pointer would form a cycle
  // and neither would be freed.
  const std::weak_ptr<SelectUserAvatarCollectionView> weak =
      std::static_pointer_cast<SelectUserAvatarCollectionView>(shared_from_this());
  btnComplete_->addTarget(
      [weak](plat::Control&) {
        const auto self = weak.lock();
        if (!self) return;
        if (const auto delegate = self->delegate_.lock()) delegate->didClickFinishedBtn(self->collention_);
      },
      plat::kTouchUpInside);
  btnComplete_->setEnabled(false);
  btnComplete_->setTitle(IMBundleManager::localizedText(kDoneKey), plat::kStateNormal);
  addSubview(btnComplete_);

  // The panel ends kDoneAreaWidth before the right edge, so avatars scroll beside the button and
  // not beneath it.
  scrollPanel_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {W - kDoneAreaWidth, H}});
  scrollPanel_->setBackgroundColor(plat::Color::clearColor());
  scrollPanel_->setContentSize({W - kDoneAreaWidth, H});
  addSubview(scrollPanel_);

  topLineView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {W, 1}});
  topLineView_->setBackgroundColor(qyv_colorWithHexString("cccccc"));
  addSubview(topLineView_);

  // A selection passed in is shared, not copied: users added or removed here change the caller's
  // object too. Null starts an empty one. Users already in it get avatars without any notice being
  // sent.
  collention_ = selection ? std::move(selection) : std::make_shared<SelectedUserCollention>();
  for (std::size_t k = 0; k < static_cast<std::size_t>(collention_->count()); ++k)
    placeAvatar(collention_->selectAsset()[k], k);
  updateForCount();
}

void SelectUserAvatarCollectionView::layoutSubviews() {
  // Only the top line follows a new size; everything else keeps the frame it was placed from.
  topLineView_->setFrame({{0, 0}, {bounds().size.width, 1}});
}

plat::Rect SelectUserAvatarCollectionView::slotFrame(std::size_t k) const {
  // The avatar and its name together: a name drawn below a 38-point avatar centred in the strip
  // would lie under the strip's bottom, where nobody sees it.
  const double H = frame().size.height;
  const double height = kAvatarSide + kNameHeight;
  return {{kLeading + kSlotWidth * static_cast<double>(k), std::max(0.0, (H - height) / 2)},
          {kAvatarSide, height}};
}

// Puts a view in the given slot and records it under the uid. The selection must already hold the
// user at that index, since later moves work out slots from the selection.
void SelectUserAvatarCollectionView::placeAvatar(const SelectedUserInfo& info, std::size_t slot) {
  auto view = SelectedUserAvatarView::initWithFrame(slotFrame(slot));
  view->setDelegate(std::static_pointer_cast<SelectUserAvatarCollectionView>(shared_from_this()));
  view->drawWithUserInfo(info);
  // Dark and small enough to be read on the strip's white under the avatar.
  const auto& name = view->lbName();
  name->setFont(plat::Font::systemFont(kNameFontSize));
  name->setTextColor(IMBundleManager::colorWithKey("color_1"));
  // The frame is relative to the avatar view, so the name fills the kNameHeight that slotFrame
  // adds below the picture.
  name->setFrame({{0, kAvatarSide}, {kAvatarSide, kNameHeight}});
  view->setTag(getTagWithUid(info.uid));
  scrollPanel_->addSubview(view);
  avatars_[info.uid] = view;
}

// Reads the count from the selection, so it must run after the selection has changed. With three
// users the title is the done text followed by "(3)"; with none it is the bare text on a disabled
// button.
void SelectUserAvatarCollectionView::updateForCount() {
  const auto n = static_cast<std::size_t>(collention_->count());
  const std::string done = IMBundleManager::localizedText(kDoneKey);
  if (n > 0) {
    btnComplete_->setEnabled(true);
    btnComplete_->setTitle(done + "(" + std::to_string(n) + ")", plat::kStateNormal);
  } else {
    btnComplete_->setEnabled(false);
    btnComplete_->setTitle(done, plat::kStateNormal);
  }
  scrollPanel_->setContentSize(
      {kSlotWidth * static_cast<double>(n) + kLeading, scrollPanel_->frame().size.height});
}

// Works from the content width, so updateForCount comes first. Content of 400 in a panel of 300
// gives an offset of 100, which brings the last slot to the right edge.
void SelectUserAvatarCollectionView::scrollToEndIfNeeded() {
  const double content = scrollPanel_->contentSize().width;
  const double visible = scrollPanel_->bounds().size.width;
  if (content > visible) scrollPanel_->setContentOffset({content - visible, scrollPanel_->contentOffset().y});
}

bool SelectUserAvatarCollectionView::isHasOneUserAvatar(const SelectedUserInfo& info) const {
  return collention_->isHasUser(info);
}

// A user already chosen is ignored, without a notice.
void SelectUserAvatarCollectionView::addOneUserAvatar(const SelectedUserInfo& info) {
  if (collention_->isHasUser(info)) return;
  collention_->addSelectUserInfo(info);
  // The count already includes the new user, so the third one goes to slot 2.
  placeAvatar(info, static_cast<std::size_t>(collention_->count()) - 1);
  updateForCount();
  scrollToEndIfNeeded();
  notifyToUI(info, UI_NOTIFY_SELECTED_USERS_CHANGED);
}

void SelectUserAvatarCollectionView::removeOneUserAvatar(const SelectedUserInfo& info) {
  const auto n = static_cast<std::size_t>(collention_->count());
  if (n == 0) return;
  const long a = collention_->indexOf(info);
  if (a < 0) return;
  // A copy, because the entry leaves the selection below while its uid and name are still needed
  // for the view and the notice.
  const SelectedUserInfo removed = collention_->selectAsset()[static_cast<std::size_t>(a)];
  // Closes the gap while the selection still has its old indexes. With four users and index 1
  // removed, those at 2 and 3 move to slots 1 and 2. After the removal the same indexes would name
  // other users.
  for (std::size_t j = static_cast<std::size_t>(a) + 1; j < n; ++j) {
    const auto found = avatars_.find(collention_->selectAsset()[j].uid);
    if (found != avatars_.end()) found->second->setFrame(slotFrame(j - 1));
  }
  collention_->removeSelectUserInfo(info);
  // Both the panel and the map hold the view, so it has to leave both to be freed.
  if (const auto found = avatars_.find(removed.uid); found != avatars_.end()) {
    found->second->removeFromSuperview();
    avatars_.erase(found);
  }
  updateForCount();
  scrollToEndIfNeeded();
  notifyToUI(removed, UI_NOTIFY_SELECTED_USERS_CHANGED);
}

void SelectUserAvatarCollectionView::didClickedAvatar(const SelectedUserInfo& info) {
  removeOneUserAvatar(info);
}

std::shared_ptr<SelectedUserAvatarView> SelectUserAvatarCollectionView::avatarViewForUid(
    std::uint64_t uid) const {
  const auto found = avatars_.find(uid);
  return found == avatars_.end() ? nullptr : found->second;
}

void SelectUserAvatarCollectionView::keepAboveKeyboard(std::weak_ptr<plat::View> listAbove) {
  listAbove_ = std::move(listAbove);
  // A second call only replaces the list; registering again would handle each keyboard notice
  // twice.
  if (followsKeyboard_) return;
  followsKeyboard_ = true;
  const std::weak_ptr<SelectUserAvatarCollectionView> weak =
      std::static_pointer_cast<SelectUserAvatarCollectionView>(shared_from_this());
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::kKeyboardWillChangeFrameNotification,
      [weak](const plat::Notification& notification) {
        if (const auto strip = weak.lock())
          strip->keyboardWillChangeFrame(
              plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]));
      });
}

// Places the strip on the keyboard's top edge or, with no keyboard, at the page's bottom. In a
// page 800 high with the keyboard's top at 500, 300 is covered and a strip of 60 goes to y 440.
void SelectUserAvatarCollectionView::keyboardWillChangeFrame(const plat::Rect& keyboardEnd) {
  const auto page = superview();
  if (!page) return;
  const plat::Rect bounds = page->bounds();
  // A page that is not on screen has no keyboard over it.
  double covered = 0;
  if (window()) {
    const plat::Rect keyboard = page->convertRectFrom(keyboardEnd, nullptr);
    // A keyboard wholly to the left or right of the page covers nothing. One below the page gives
    // a negative height, which the clamp turns into 0.
    if (keyboard.maxX() > bounds.minX() && keyboard.minX() < bounds.maxX())
      covered = std::clamp(bounds.maxY() - keyboard.minY(), 0.0, bounds.height());
  }
  plat::Rect strip = frame();
  // The lower bound keeps the strip from leaving the page's top when little room remains.
  strip.origin.y = std::max(bounds.minY(), bounds.maxY() - covered - strip.height());
  setFrame(strip);
  // The strip's y is in the page's coordinates, so it can only size a list with the same
  // superview. A list starting at 64 under a strip at 440 becomes 376 high.
  if (const auto list = listAbove_.lock(); list && list->superview() == page) {
    plat::Rect above = list->frame();
    above.size.height = std::max(0.0, strip.minY() - above.minY());
    list->setFrame(above);
  }
}

// Call it after the selection has changed: the delegate's second argument is looked up now, true
// after an addition and false after a removal. The posted notice has no such flag, and a missing
// name is sent as an empty string.
void SelectUserAvatarCollectionView::notifyToUI(const SelectedUserInfo& info, std::uint32_t dwTypeCode) {
  auto notification = UiNotification::initWithCode(dwTypeCode, 200);
  // The chosen user travels as its uid and name: the notice's data holds values.
  notification->setExData(plat::Value::dictionary(
      {{"uid", static_cast<unsigned long long>(info.uid)}, {"strName", info.strName.value_or("")}}));
  notification->postNotification();
  if (const auto delegate = delegate_.lock()) delegate->didChangeStateForInfo(info, isHasOneUserAvatar(info));
}
