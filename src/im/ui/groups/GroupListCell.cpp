/*
 * Builds a group's row once and refills it for every group it shows. create makes the subviews,
 * setCellWithGroup stores the group and fills in text, avatar and visibility, and the layout pass
 * it asks for then places everything from the stored group. A tap on the avatar hands that same
 * stored group to the block set from outside.
 */
#include "im/ui/groups/GroupListCell.h"

#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/TextMetrics.h"

// Use this and not the constructor alone: initSubViews calls shared_from_this, which needs a
// shared_ptr that already owns the cell, and the other methods dereference the subviews made
// there.
std::shared_ptr<GroupListCell> GroupListCell::create(Style style, const std::string& reuseIdentifier) {
  auto cell = std::make_shared<GroupListCell>(style, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

void GroupListCell::initSubViews() {
  // In the content view, as a row's parts are: a tap on the name selects the row.
  setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  avatarView_ = std::make_shared<CircleAvatarView>();
  contentView()->addSubview(avatarView_);
  // Weak, because the handler belongs to a subview the cell itself owns; a strong pointer would
  // keep the cell alive through its own avatar.
  const std::weak_ptr<GroupListCell> weak = std::static_pointer_cast<GroupListCell>(shared_from_this());
  avatarView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (const auto self = weak.lock()) self->didClickAvatar();
      }));
  tagView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_list_icon_organization.png"));
  contentView()->addSubview(tagView_);
  titleLabel_ = std::make_shared<plat::Label>();
  titleLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  titleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  titleLabel_->setTextAlignment(plat::TextAlignment::Left);
  contentView()->addSubview(titleLabel_);
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

void GroupListCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double W = bounds().size.width;
  const double H = bounds().size.height;
  avatarView_->setFrame({{10, (H - 50) / 2}, {50, 50}});
  const double avatarRight = 60;
  tagView_->setFrame({{avatarRight + 10, (H - 17) / 2}, {17, 17}});
  const bool organization = group_ && group_->tag == kOrganizationTag;
  // With the icon the name starts at 60 + 10 + 17 + 6 = 93, without it at 70; a row 320 wide then
  // leaves it 207 or 230 points.
  const double left = organization ? avatarRight + 10 + 17 + 6 : avatarRight + 10;
  const double lineHeight = plat::TextMetrics::lineHeight(titleLabel_->font());
  titleLabel_->setFrame({{left, (H - lineHeight) / 2}, {W - 20 - left, lineHeight}});
  // The separator lies in the content view, measured from the cell's edges.
  const plat::Rect content = contentView()->frame();
  lineView_->setFrame(
      {{avatarRight + 10 - content.origin.x, H - 1 - content.origin.y}, {W - avatarRight - 10, 0.5}});
}

void GroupListCell::setCellWithGroup(const IMSGroup& group, bool isBottom) {
  group_ = group;
  titleLabel_->setText(group.name);
  GroupUserLoaders::shared().setGrpAvatarWithGid(avatarView_, group.groupId);
  tagView_->setHidden(group.tag != kOrganizationTag);
  lineView_->setHidden(isBottom);
  // The name's left edge depends on the tag, so a refilled row must be laid out again.
  setNeedsLayout();
}

void GroupListCell::didClickAvatar() {
  if (avatarClickBlock_ && group_) avatarClickBlock_(*group_);
}
