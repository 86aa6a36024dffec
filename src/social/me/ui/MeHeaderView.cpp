/*
 * Shows the user's avatar, name, signature and QR button as a table cell, with a separate look
 * when nobody is signed in. refreshMeHeaderViewWithUserId is the full update: it calls
 * getMeHeaderViewWithUserId for avatar, name and button, then picks the source of the signature.
 * layoutSubviews reads the sign-in state again, so each update ends up asking for a new layout.
 * Taps go to a weakly held delegate with the last uid shown. A request counter keeps slow
 * signature lookups from overwriting newer ones.
 */
#include "social/me/ui/MeHeaderView.h"

#include "container/KQPWendel.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "social/me/ui/MeComponentCommon.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

plat::Color color(const char* key, plat::Color fallback) {
  return MeComponentCommon::colorWithKey(key).value_or(fallback);
}

}  // namespace

MeHeaderView::MeHeaderView(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      backgroundImageView_(std::make_shared<plat::ImageView>()),
      avatarView_(std::make_shared<plat::ImageView>()),
      nameLabel_(std::make_shared<plat::Label>()),
      sigintureLable_(std::make_shared<plat::Label>()),
      qrcodeButton_(plat::Button::withType(plat::Button::Type::Custom)),
      tipImageView_(std::make_shared<plat::ImageView>()) {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);

  backgroundImageView_->setBackgroundColor(color("me_headview_background_color", plat::Color::whiteColor()));
  // Image views ignore touches by default, which would also block the avatar and the button placed
  // inside this one.
  backgroundImageView_->setUserInteractionEnabled(true);
  contentView()->addSubview(backgroundImageView_);

  // Half of the 80 point side set in layoutSubviews, so with clipping the avatar is a circle;
  // change both together.
  avatarView_->layer().setCornerRadius(40);
  avatarView_->setClipsToBounds(true);
  avatarView_->setUserInteractionEnabled(true);
  backgroundImageView_->addSubview(avatarView_);

  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(color("me_headview_person_name_color", plat::Color::blackColor()));
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  nameLabel_->setFont(plat::Font::systemFont(18));
  backgroundImageView_->addSubview(nameLabel_);

  sigintureLable_->setBackgroundColor(plat::Color::clearColor());
  sigintureLable_->setTextColor(color("me_headview_person_siginature_color", plat::Color::grayColor()));
  sigintureLable_->setTextAlignment(plat::TextAlignment::Left);
  sigintureLable_->setFont(plat::Font::systemFont(12));
  UCUserInterface::setTextStyle(*sigintureLable_, UCUserInterface::kTextStyleSignature);
  // Unlike the name, the signature sits in the content view and not in the card, which matters for
  // its frame in layoutSubviews.
  contentView()->addSubview(sigintureLable_);

  qrcodeButton_->setBackgroundColor(plat::Color::clearColor());
  qrcodeButton_->setImage(MeComponentCommon::imageNamed("chat_list_icon_qrcode"));
  // From the 65 by 40 button this leaves a 30 by 30 picture, and the 20 points on the right lie
  // under the arrow.
  qrcodeButton_->setImageEdgeInsets({5, 15, 5, 20});
  backgroundImageView_->addSubview(qrcodeButton_);

  tipImageView_->setBackgroundColor(plat::Color::clearColor());
  tipImageView_->setImage(MeComponentCommon::imageNamed("me_menucell_more"));
  backgroundImageView_->addSubview(tipImageView_);

  const bool shows = showsQRCode();
  qrcodeButton_->setHidden(!shows);
  tipImageView_->setHidden(!shows);
}

// Cannot be done in the constructor, because shared_from_this needs the cell to be owned by a
// shared_ptr already. The flag keeps repeated updates of the same cell from adding the handlers
// twice, which would report each tap more than once.
void MeHeaderView::wireActions() {
  if (wired_) return;
  wired_ = true;
  const std::weak_ptr<MeHeaderView> weak = std::static_pointer_cast<MeHeaderView>(shared_from_this());
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->setNumberOfTouchesRequired(1);
  tap->addTarget([weak](plat::GestureRecognizer&) {
    if (const auto self = weak.lock()) self->clickAvatar();
  });
  avatarView_->addGestureRecognizer(tap);
  qrcodeButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->clickQRCode();
      },
      plat::kTouchUpInside);
}

bool MeHeaderView::hasQRCodeComponent() {
  return KQPWendel::instance()->getComponent(kQRCodeComponentId) != nullptr;
}

bool MeHeaderView::showsQRCode() const {
  // Needs both a signed-in user and a registered QR component; layoutSubviews and
  // getMeHeaderViewWithUserId apply the same two conditions.
  return UCManager::isAuthenticated() && hasQRCodeComponent();
}

void MeHeaderView::clickAvatar() {
  if (const auto delegate = delegate_.lock()) delegate->onclickAvatarView(userID_);
}

void MeHeaderView::clickQRCode() {
  if (const auto delegate = delegate_.lock()) delegate->onclickQRCode(userID_);
}

void MeHeaderView::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size content = contentView()->bounds().size;
  backgroundImageView_->setFrame({4, 10, content.width - 8, content.height - 10});
  const plat::Size card = backgroundImageView_->bounds().size;
  const bool signedIn = UCManager::isAuthenticated();
  if (signedIn && hasQRCodeComponent()) {
    // With a content width of 320 the card is 312 wide, the arrow starts at 287 and the button
    // covers 242 to 307. The button thus reaches under the arrow, and a tap there counts as a tap
    // on the button.
    tipImageView_->setFrame({card.width - 25, (card.height - 15) / 2, 11, 15});
    qrcodeButton_->setFrame({tipImageView_->frame().origin.x - 45, (card.height - 40) / 2, 65, 40});
  } else {
    qrcodeButton_->setFrame({});
    tipImageView_->setFrame({});
  }
  avatarView_->setFrame({15, (card.height - 80) / 2, 80, 80});
  const plat::Rect avatar = avatarView_->frame();
  if (signedIn) {
    // The avatar ends at 95, so for a content width of 320 the signed-in name starts at 110 and is
    // 320 - 95 - 75 = 150 wide. Signed out, it can use the room of the hidden button: 312 - 95 -
    // 25 = 192.
    nameLabel_->setFrame({avatar.maxX() + 15, avatar.origin.y + 20, content.width - avatar.maxX() - 75, 22});
  } else {
    nameLabel_->setFrame({avatar.maxX() + 10, avatar.origin.y + 30, card.width - avatar.maxX() - 25, 20});
  }
  const plat::Rect name = nameLabel_->frame();
  // The name is measured in the card, which lies at (4, 10) in the content view. The signature
  // therefore appears 1 point to the right of the name's left edge and 5 points below its bottom.
  sigintureLable_->setFrame({name.origin.x + 5, name.maxY() + 15, name.size.width, 16});
}

void MeHeaderView::showQrcodeButton() {
  const plat::Size card = backgroundImageView_->bounds().size;
  // The same frames as in layoutSubviews, so both places must change together. Before the first
  // layout the card has no size yet, and the layout requested by getMeHeaderViewWithUserId
  // corrects the positions.
  tipImageView_->setFrame({card.width - 25, (card.height - 15) / 2, 11, 15});
  qrcodeButton_->setFrame({tipImageView_->frame().origin.x - 45, (card.height - 40) / 2, 65, 40});
  tipImageView_->setHidden(false);
  qrcodeButton_->setHidden(false);
}

void MeHeaderView::hideQrcodeButton() {
  tipImageView_->setHidden(true);
  qrcodeButton_->setHidden(true);
  tipImageView_->setFrame({});
  qrcodeButton_->setFrame({});
}

void MeHeaderView::getMeHeaderViewWithUserId(std::uint64_t uid) {
  // Every update passes through here, and by now the cell is owned by a shared_ptr, as wireActions
  // requires.
  wireActions();
  if (UCManager::isAuthenticated()) {
    if (hasQRCodeComponent()) {
      showQrcodeButton();
    } else {
      hideQrcodeButton();
    }
    userID_ = uid;
    UCUserInterface::setAvatarWithUid(avatarView_, uid, MeComponentCommon::imageNamed(kDefaultAvatar),
                                      kAvatarSize);
    UCUserInterface::setTextWithUid(nameLabel_, uid);
  } else {
    // Running loads are cancelled before the placeholder and the sign-in text are set; otherwise a
    // late answer could put the previous user's picture or name back.
    UCUserInterface::cancelCurrentUidAvatarLoad(avatarView_);
    UCUserInterface::cancelCurrentTextLoad(*nameLabel_);
    plat::PictureSources::showPlaceholder(*avatarView_, MeComponentCommon::imageNamed(kDefaultAvatar));
    nameLabel_->setText(MeComponentCommon::localizedString(kClickToLoadKey));
    hideQrcodeButton();
  }
  // Name and button frames depend on the sign-in state, so they must be worked out again even if
  // the cell's size is unchanged.
  setNeedsLayout();
}

void MeHeaderView::refreshMeHeaderViewWithUserId(std::uint64_t uid,
                                                 const std::optional<MeHeaderItemsList>& headerList) {
  getMeHeaderViewWithUserId(uid);
  if (!UCManager::isAuthenticated()) {
    hideQrcodeButton();
    return;
  }
  // Each signed-in refresh takes a new number, even when it starts no lookup. If refresh 7 is
  // still waiting when refresh 8 begins, the answer for 7 no longer matches and is dropped.
  const std::uint64_t request = ++signatureRequest_;
  // Without the signature flag the label shows the fixed text of the list, or nothing when there
  // is no list. A running load is cancelled first so it cannot replace that text.
  if (!headerList || !headerList->isShowSignature) {
    UCUserInterface::cancelCurrentTextLoad(*sigintureLable_);
    sigintureLable_->setText(headerList ? headerList->signatureString : std::string());
    return;
  }
  const std::string realm = headerList->signaturalRealm;
  // An empty realm counts as the user centre's own, whose signature the shared text loader can
  // fetch by uid.
  if (realm.empty() || realm == kUserCenterRealm) {
    UCUserInterface::setTextWithUid(sigintureLable_, uid, std::string());
    return;
  }
  UCUserInterface::cancelCurrentTextLoad(*sigintureLable_);
  const std::weak_ptr<MeHeaderView> weak = std::static_pointer_cast<MeHeaderView>(shared_from_this());
  // The lookup is synchronous and may block, so it runs off the main queue. The weak reference
  // lets the cell go away in the meantime.
  plat::DispatchQueue::global()->async([weak, uid, realm, request] {
    const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid);
    std::string text;
    if (user) {
      // The key is the realm plus a suffix, so realm "abc" reads "abc.signature". A missing user
      // or a value that is not text leaves the text empty, which clears the label.
      const plat::Value value = user->realmExInfo()[realm + ".signature"];
      if (const auto* found = value.asString()) text = *found;
    }
    // Back to the main queue, where the label may be changed and the counter is compared.
    plat::DispatchQueue::main()->async([weak, request, text] {
      const auto self = weak.lock();
      // A later refresh decides what the label shows.
      if (!self || self->signatureRequest_ != request) return;
      self->sigintureLable_->setText(text);
    });
  });
}
