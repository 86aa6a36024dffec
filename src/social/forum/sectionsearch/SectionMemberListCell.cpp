/*
 * Shows one section member as an avatar, a name and a role text, with a thin line along the top.
 * create() builds the subviews once, layoutSubviews places them from the cell's height and the
 * screen's width, and drawSectionUserInfo refills them for each member.
 */
#include "social/forum/sectionsearch/SectionMemberListCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "usercenter/sdk/UCUserInterface.h"

// Use this rather than the constructor, which leaves the subviews null although layout and drawing
// use them unchecked.
std::shared_ptr<SectionMemberListCell> SectionMemberListCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SectionMemberListCell>(Style::Default, reuseIdentifier);
  cell->buildSubviews();
  return cell;
}

SectionMemberListCell::SectionMemberListCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

std::string SectionMemberListCell::roleTextKey(std::uint32_t role) {
  if (role == 1) return kOwnerKey;
  if (role == 2) return kManagerKey;
  // One who asked to join and is not yet accepted is not shown as a member.
  if (role == 4) return kWaitingKey;
  // Empty means that the role has no text, and drawSectionUserInfo then leaves the label blank.
  return "";
}

void SectionMemberListCell::buildSubviews() {
  setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  setSelectionStyle(SelectionStyle::None);

  backView_ = std::make_shared<plat::View>(plat::Rect{});
  backView_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(backView_);

  avatarView_ = std::make_shared<plat::ImageView>(plat::Rect{});
  avatarView_->setBackgroundColor(plat::Color::clearColor());
  backView_->addSubview(avatarView_);

  nameLabel_ = std::make_shared<plat::Label>(plat::Rect{});
  nameLabel_->setFont(plat::Font::systemFont(14));
  nameLabel_->setTextColor(plat::Color::blackColor());  // the platform's dark text colour
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  backView_->addSubview(nameLabel_);

  roleLable_ = std::make_shared<plat::Label>(plat::Rect{});
  roleLable_->setFont(plat::Font::systemFont(12));
  // Without a themed colour the label keeps its default one.
  if (const auto color = ForumComponentHelper::colorWithKey(kRoleColorKey)) roleLable_->setTextColor(*color);
  roleLable_->setBackgroundColor(plat::Color::clearColor());
  backView_->addSubview(roleLable_);

  lineImageView_ = std::make_shared<plat::ImageView>(plat::Rect{});
  lineImageView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  backView_->addSubview(lineImageView_);
}

void SectionMemberListCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double H = contentView()->frame().height();
  const double W = plat::Screen::main().bounds().width();
  backView_->setFrame({0, 0, W, H});
  avatarView_->setFrame({10, 5, H - 10, H - 10});
  const double right = avatarView_->frame().maxX();
  // For a height of 60 and a width of 320 the avatar is 50 wide and ends at 60. The name starts at
  // 75 and is 225 wide, leaving 20 free on the right; the role sits below it, from 35 to 51.
  nameLabel_->setFrame({right + 15, 10, W - right - 35, 20});
  roleLable_->setFrame({right + 15, nameLabel_->frame().maxY() + 5, 100, 16});
  lineImageView_->setFrame({0, 0, W, 0.5});
}

void SectionMemberListCell::drawSectionUserInfo(const ForumSectionUserInfo& member) {
  // A reused cell still holds the previous member, so everything is cleared before the new avatar
  // and name are requested by uid.
  avatarView_->setImage(plat::Image());
  nameLabel_->setText("");
  roleLable_->setText("");
  UCUserInterface::setAvatarWithUid(avatarView_, member.uid,
                                    ForumComponentHelper::imageNamed(kPlaceholderImage));
  UCUserInterface::setTextWithUid(nameLabel_, member.uid);
  const auto key = roleTextKey(member.role);
  if (!key.empty()) roleLable_->setText(ForumComponentHelper::localizedString(key));
}
