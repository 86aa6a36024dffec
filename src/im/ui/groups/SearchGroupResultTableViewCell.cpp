/*
 * Draws one search-result row for a group. setGroupListItem stores the item, fills the labels,
 * asks for the avatar and places name and count at once; layoutSubviews places the views again
 * from the row's present size. Both go through placeTexts, which measures the label texts, so
 * these must be set before it runs. initSubViews has to come first, as the other methods use the
 * views it creates without checking them.
 */
#include "im/ui/groups/SearchGroupResultTableViewCell.h"

#include <algorithm>

#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Text.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

std::shared_ptr<plat::Label> label(const char* fontKey, const char* colorKey) {
  auto l = std::make_shared<plat::Label>();
  l->setBackgroundColor(plat::Color::clearColor());
  l->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  l->setFont(IMBundleManager::fontWithKey(fontKey));
  l->setTextColor(IMBundleManager::colorWithKey(colorKey));
  return l;
}

}  // namespace

void SearchGroupResultTableViewCell::initSubViews() {
  AddFriendBaseTableViewCell::initSubViews();
  lineView_ = std::make_shared<plat::ImageView>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  addSubview(lineView_);
  groupTitleLabel_ = label("character_4", "color_1");
  contentView()->addSubview(groupTitleLabel_);
  groupDetailLabel_ = label("character_5", "color_4");
  contentView()->addSubview(groupDetailLabel_);
  memberNumLabel_ = label("character_5", "color_4");
  contentView()->addSubview(memberNumLabel_);
  tagImageView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_list_icon_organization.png"));
  tagImageView_->setHidden(true);
  // Unlike the labels, the line and this icon are children of the cell and not of its content
  // view, so layoutSubviews adds the content view's origin when it aligns the icon with the name.
  addSubview(tagImageView_);
}

void SearchGroupResultTableViewCell::setGroupListItem(const GroupListItem& item) {
  groupListItem_ = item;
  groupTitleLabel_->setText(item.name);
  memberNumLabel_->setText("（" + std::to_string(item.memberNum) +
                           IMBundleManager::localizedText(kMemberUnitKey) + "）");
  groupDetailLabel_->setText(item.introduction);
  GroupUserLoaders::shared().setGrpAvatarWithGid(avatarView(), item.gid);
  tagImageView_->setHidden(item.tag != GroupListItem::kOrganizationTag);
  placeTexts();
  setNeedsLayout();
}

void SearchGroupResultTableViewCell::placeTexts() {
  if (!groupListItem_) return;
  const GroupListItem& item = *groupListItem_;
  const double screen = plat::Screen::main().bounds().size.width;
  const double memberWidth =
      std::min(plat::TextMetrics::width(memberNumLabel_->text(), memberNumLabel_->font()), screen / 2);
  const double middle = contentView()->bounds().size.height / 2;
  const bool hasIntroduction = !plat::text::trimWhitespace(item.introduction).empty();
  // Minus 10 centres a label 20 high. In a content view 62 high the name starts at 31 - 10 = 21,
  // or at 31 - 12 - 10 = 9 above an introduction.
  const double y = (hasIntroduction ? middle - 12 : middle) - 10;
  // The count is measured first and the name gets the rest: with a screen of 375 and a count 60
  // wide, at most 375 - 80 - 60 = 235.
  const double titleWidth =
      std::min(plat::TextMetrics::width(item.name, groupTitleLabel_->font()), screen - 80 - memberWidth);
  const double x = item.tag == GroupListItem::kOrganizationTag ? 93 : 70;
  groupTitleLabel_->setFrame({{x, y}, {titleWidth, 20}});
  memberNumLabel_->setFrame({{x + titleWidth, y}, {memberWidth, 20}});
}

void SearchGroupResultTableViewCell::layoutSubviews() {
  AddFriendBaseTableViewCell::layoutSubviews();
  const double W = bounds().size.width;
  const double H = bounds().size.height;
  avatarView()->setFrame({{10, 6}, {50, 50}});
  // Placed from the row's size as laid, not as created: a new cell is made narrower than the
  // table and its arrow would otherwise stand in the middle of a wide row.
  triangleImageView()->setFrame({{W - 24 - 8, (H - 13) / 2}, {8, 13}});
  const double nameLeft = nameLabel()->frame().origin.x;
  // One physical pixel high: 0.5 points at scale 2.
  lineView_->setFrame({{nameLeft, H - 1}, {W - nameLeft, 1 / plat::Screen::main().scale()}});
  const plat::Rect content = contentView()->bounds();
  groupDetailLabel_->setFrame({{70, content.size.height - 10 - 20}, {W - 10 - 70, 20}});
  placeTexts();
  // Read after placeTexts, which has just moved the name.
  const plat::Rect title = groupTitleLabel_->frame();
  const plat::Rect contentFrame = contentView()->frame();
  tagImageView_->setFrame(
      {{70, contentFrame.origin.y + title.origin.y + title.size.height / 2 - 17.0 / 2}, {17, 17}});
}
