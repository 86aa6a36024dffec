/*
 * Shows one group member in a row: avatar, name, role badge and guest badge, set side by side by
 * measured text width. create builds the subviews; setCellWithUid, setMemberRole and setAddType
 * can then come in any order, as each changes its own part and asks for a layout pass. That pass
 * works from the current texts and hidden flags. A tap on the avatar reports the stored uid, a
 * long press on the row also the stored index path.
 */
#include "im/ui/groups/IMGroupMemberCell.h"

#include <algorithm>

#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Follows from the avatar's frame in initSubViews, x 10 plus width 40; change the two together.
constexpr double kAvatarRight = 50;
constexpr double kBadgeHeight = 16;
constexpr double kGap = 8;
constexpr double kRightInset = 10;

// The spaces are the badge's side margins; being part of the text, they are counted by textWidth.
std::string padded(const char* key) {
  return " " + IMBundleManager::localizedText(key) + " ";
}

double textWidth(const plat::Label& label) {
  return plat::TextMetrics::width(label.text(), label.font());
}

}  // namespace

std::shared_ptr<IMGroupMemberCell> IMGroupMemberCell::create(Style style,
                                                             const std::string& reuseIdentifier) {
  auto cell = std::make_shared<IMGroupMemberCell>(style, reuseIdentifier);
  // Cannot move into the constructor, because shared_from_this works only once a shared_ptr owns
  // the cell.
  cell->initSubViews();
  return cell;
}

std::shared_ptr<plat::Label> IMGroupMemberCell::badge() {
  auto label = std::make_shared<plat::Label>();
  label->setTextColor(IMBundleManager::colorWithKey("color_7"));
  label->setFont(IMBundleManager::fontWithKey("character_6"));
  label->layer().setCornerRadius(2);
  label->setClipsToBounds(true);
  // Starts hidden, so a row shows no badge until setMemberRole or setAddType turns one on.
  label->setHidden(true);
  return label;
}

void IMGroupMemberCell::initSubViews() {
  const std::weak_ptr<IMGroupMemberCell> weak =
      std::static_pointer_cast<IMGroupMemberCell>(shared_from_this());
  avatar_ = std::make_shared<CircleAvatarView>(plat::Rect{{10, 7}, {40, 40}});
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    const auto self = weak.lock();
    if (self && self->avatarClickBlock_) self->avatarClickBlock_(self->uid_);
  });
  avatar_->addGestureRecognizer(tap);
  // Everything lies in the content view, which the long press watches.
  const auto content = contentView();
  content->addSubview(avatar_);
  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  nameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  nameLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  content->addSubview(nameLabel_);
  roleLabel_ = badge();
  content->addSubview(roleLabel_);
  addTypeLabel_ = badge();
  addTypeLabel_->setBackgroundColor(IMBundleManager::colorWithKey("color_14"));
  content->addSubview(addTypeLabel_);
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  content->addSubview(lineView_);

  auto longPress = std::make_shared<plat::LongPressGestureRecognizer>([weak](plat::GestureRecognizer& g) {
    const auto self = weak.lock();
    // A long press passes through several states; answering only Began runs the block once per
    // press, while the finger is still down.
    if (!self || g.state() != plat::GestureRecognizer::State::Began) return;
    if (self->longPressBlock_) self->longPressBlock_(self->uid_, self->indexPath_);
  });
  longPress->setMinimumPressDuration(0.5);
  longPress->setAllowableMovement(10);
  content->addGestureRecognizer(longPress);
  // The avatar lies inside the content view, so a touch on it concerns both recognisers. The tap
  // waits for the long press to fail, which keeps one touch from firing both blocks.
  tap->requireGestureRecognizerToFail(longPress);
}

// Leaves both badges as they were, so a reused row also needs setMemberRole and setAddType or it
// keeps those of its last member. The index path is a snapshot: after rows move, set the cell
// again.
void IMGroupMemberCell::setCellWithUid(std::uint64_t uid, plat::IndexPath index) {
  uid_ = uid;
  indexPath_ = index;
  const auto& loaders = GroupUserLoaders::shared();
  // In both pairs the cancel must come first; after the start it would stop the new load.
  loaders.cancelCurrentTextLoad(*nameLabel_);
  loaders.setTextWithUid(nameLabel_, uid);
  loaders.cancelCurrentUidImageLoad(*avatar_);
  loaders.setImageWithUid(avatar_, uid);
  setNeedsLayout();
}

void IMGroupMemberCell::setMemberRole(std::int64_t role) {
  role_ = role;
  // Both role grounds are light (a grey, an orange): white would not read on them.
  roleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  // Role 2 gives the manager badge and 3 the group master's; any other value, 1 included, hides
  // the label and leaves its old text in place.
  if (role == 2) {
    roleLabel_->setText(padded("GroupMemberInfoViewController_manager"));
    roleLabel_->setBackgroundColor(IMBundleManager::colorWithKey("color_20"));
    roleLabel_->setHidden(false);
  } else if (role == 3) {
    roleLabel_->setText(padded("GroupChatManageViewController_lb_Title_GroupMaster"));
    roleLabel_->setBackgroundColor(IMBundleManager::colorWithKey("color_17"));
    roleLabel_->setHidden(false);
  } else {
    roleLabel_->setHidden(true);
  }
  setNeedsLayout();
}

void IMGroupMemberCell::setAddType(std::int64_t addType, std::int64_t groupTag) {
  // Both conditions must hold: addType 1 in a group with tag 4 shows the badge, the same addType
  // in a group with another tag hides it.
  const bool guest = groupTag == kOrganizationTag && (addType == 1 || addType == 2);
  addTypeLabel_->setHidden(!guest);
  if (guest) addTypeLabel_->setText(padded("SelectGroupMemberViewController_Member_Type_Guest"));
  setNeedsLayout();
}

void IMGroupMemberCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().size.width;
  const double H = contentView()->bounds().size.height;
  const double maxRight = W - kRightInset;
  const double nameLeft = kAvatarRight + 10;
  // std::clamp needs an upper bound not below the lower, hence the inner max for rows narrower
  // than 70. A row 320 wide allows a name 320 - 10 - 60 = 250 points; one that long puts the role
  // badge at 318, past the limit of 310, so its width becomes 0.
  const double nameWidth = std::clamp(textWidth(*nameLabel_), 0.0, std::max(0.0, maxRight - nameLeft));
  nameLabel_->setFrame({{nameLeft, 0}, {nameWidth, H}});
  const double badgeY = (H - kBadgeHeight) / 2;
  const auto place = [&](plat::Label& label, double left) {
    const double width = std::max(0.0, std::min(textWidth(label), maxRight - left));
    label.setFrame({{left, badgeY}, {width, kBadgeHeight}});
  };
  place(*roleLabel_, nameLeft + nameWidth + kGap);
  // Reads the role badge's frame, so that badge must be placed first. With a name 100 wide the
  // role badge starts at 168; if it is 40 wide, the guest badge starts at 216. With no role badge
  // showing, the guest badge takes 168 itself.
  const double guestLeft =
      (role_ == 1 || roleLabel_->isHidden() ? nameLeft + nameWidth
                                            : roleLabel_->frame().origin.x + roleLabel_->frame().size.width) +
      kGap;
  place(*addTypeLabel_, guestLeft);
  lineView_->setFrame({{nameLeft, H - 1}, {W - nameLeft, 0.5}});
}
