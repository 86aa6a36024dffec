/*
 * Builds a friend request row, fills it from a model and passes taps on. The subviews and tap
 * handlers are made once; setFriendModel then only changes their content and visibility, and
 * layoutSubviews places them. A tap hands the model to the delegate and changes nothing in the
 * cell, so a new outcome appears only when setFriendModel is called again.
 */
#include "im/ui/addressbook/NewFriendCell.h"

#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Font.h"
#include "uikit/QYVHexColors.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

std::shared_ptr<plat::Button> makeButton(const char* normal, const char* pressed, const std::string& title) {
  auto button = plat::Button::withType(plat::Button::Type::Custom);
  // Both backgrounds get the same caps, so the borders stretch alike in the normal and the pressed
  // state.
  const plat::EdgeInsets caps{19, 10, 19, 10};
  button->setBackgroundImage(zxu_stretchableImageWithCapInsets(IMBundleManager::imageNamed(normal), caps),
                             plat::kStateNormal);
  button->setBackgroundImage(zxu_stretchableImageWithCapInsets(IMBundleManager::imageNamed(pressed), caps),
                             plat::kStateHighlighted);
  button->setTitle(title);
  button->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  button->titleLabel()->setFont(plat::Font::systemFont(12));
  return button;
}

}  // namespace

std::shared_ptr<NewFriendCell> NewFriendCell::create() {
  auto cell = std::make_shared<NewFriendCell>(Style::Default, kReuseIdentifier);
  // A separate step because build calls shared_from_this, which works only once a shared_ptr owns
  // the cell.
  cell->build();
  return cell;
}

void NewFriendCell::build() {
  avatarView_ = std::make_shared<CircleAvatarView>();
  contentView()->addSubview(avatarView_);
  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setFont(plat::Font::systemFont(15));
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(nameLabel_);
  stateLabel_ = std::make_shared<plat::Label>();
  stateLabel_->setFont(plat::Font::systemFont(12));
  stateLabel_->setTextAlignment(plat::TextAlignment::Right);
  // If the hex text yields no colour, the label falls back to plain grey.
  stateLabel_->setTextColor(qyv_colorWithHexString("808080").value_or(plat::Color::grayColor()));
  stateLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(stateLabel_);
  acceptBtn_ = makeButton("acceptFriend.png", "acceptFriend_press.png",
                          IMBundleManager::localizedText("NewFriendCell_pass"));
  refuseBtn_ = makeButton("refuseFriend.png", "refuseFriend_press.png",
                          IMBundleManager::localizedText("SysMsgViewController_ac_Btn_Refuse"));
  // The cell owns the buttons and they keep these handlers, so capturing a shared_ptr would form a
  // cycle and the cell would never be freed.
  std::weak_ptr<NewFriendCell> weak = std::static_pointer_cast<NewFriendCell>(shared_from_this());
  acceptBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto cell = weak.lock()) cell->onClickAcceptBtn();
      },
      plat::kTouchUpInside);
  refuseBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto cell = weak.lock()) cell->onClickRefuseBtn();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(acceptBtn_);
  contentView()->addSubview(refuseBtn_);
}

void NewFriendCell::setFriendModel(const std::shared_ptr<NewFriendModel>& model) {
  friendModel_ = model;
  // Without a model taps do nothing, while the views keep their last content.
  if (!model) return;
  // Uids are unsigned 64-bit: read the text as one.
  const std::uint64_t uid = zxu_unsignedLongLongValue(model->friendRequest.requestUri);
  avatarView_->setImageWithUid(uid);
  UCUserInterface::setTextWithUid(nameLabel_, uid);
  // Each handled state sets the visibility of all three views, because a reused cell may come from
  // the other kind: a row that showed an outcome has hidden buttons, which a pending request must
  // bring back.
  switch (model->state) {
    case NewFriendModel::kPending:
      stateLabel_->setHidden(true);
      acceptBtn_->setHidden(false);
      refuseBtn_->setHidden(false);
      break;
    case NewFriendModel::kAccepted:
    case NewFriendModel::kRefused:
      stateLabel_->setHidden(false);
      stateLabel_->setText(IMBundleManager::localizedText(model->state == NewFriendModel::kAccepted
                                                              ? "NewFriendCell_already_pass"
                                                              : "NewFriendCell_already_refuse"));
      acceptBtn_->setHidden(true);
      refuseBtn_->setHidden(true);
      break;
    default:
      break;
  }
}

void NewFriendCell::onClickAcceptBtn() {
  // Locking keeps the delegate alive during the call; if it is already gone, the tap is ignored.
  if (auto d = delegate_.lock(); d && friendModel_) d->acceptFriendRequest(friendModel_);
}

void NewFriendCell::onClickRefuseBtn() {
  if (auto d = delegate_.lock(); d && friendModel_) d->refuseFriendRequest(friendModel_);
}

// Frames are worked out from the right edge inwards, each from earlier ones, so the order matters.
// At width 320, refuse starts at 270 and accept at 220; the name runs from 64 to 210, and the
// state text takes 220 to 310, the space of the hidden buttons. At width 160 the name would get
// -14, which the max turns into 0. The avatar is centred by height, but the buttons stay at y 20,
// which lines up with it at a height of about 60.
void NewFriendCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect b = bounds();
  avatarView_->setFrame({{14, (b.height() - 40) / 2}, {40, 40}});
  refuseBtn_->setFrame({{b.width() - 10 - 40, 20}, {40, 21}});
  acceptBtn_->setFrame({{refuseBtn_->frame().x() - 10 - 40, 20}, {40, 21}});
  const double nameLeft = avatarView_->frame().maxX() + 10;
  nameLabel_->setFrame(
      {{nameLeft, avatarView_->frame().y()}, {std::max(0.0, acceptBtn_->frame().x() - 10 - nameLeft), 40}});
  const double stateLeft = nameLabel_->frame().maxX() + 10;
  stateLabel_->setFrame(
      {{stateLeft, avatarView_->frame().y()}, {std::max(0.0, b.width() - 10 - stateLeft), 40}});
}
