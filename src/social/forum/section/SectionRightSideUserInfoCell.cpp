/*
 * Builds a table row with fixed geometry once, then fills it for the signed-in user at every draw.
 * create makes the cell and runs buildSubviews, which derives the picture, name and tag positions
 * from the ring's rectangle, so they move together with it. drawUserInfoCellWithUserRole then
 * reads the current user, sets name and avatar and refits the role label and its tag to the text.
 * A tap travels from the clear button over the avatar through onclickavatarButton to the weakly
 * held delegate.
 */
#include "social/forum/section/SectionRightSideUserInfoCell.h"

#include "platform/app/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

const plat::Rect kRing{95, 50, 88, 88};
constexpr double kAvatarInset = 10;
constexpr double kNameWidth = 80;
constexpr double kLabelHeight = 20;
constexpr double kTagWidth = 55;

// A key that yields no colour leaves the label with the colour it already has.
void setTextColor(plat::Label& label, const char* key) {
  if (const auto color = ForumComponentHelper::colorWithKey(key)) label.setTextColor(*color);
}

}  // namespace

std::string SectionRightSideUserInfoCell::roleTextKey(std::int64_t role) {
  switch (role) {
    case 0:
      return "ForumCommon.Role.NoMember";
    case 1:
      return "ForumCommon.Role.Owner";
    case 2:
      return "ForumCommon.Role.Manager";
    case 3:
      return "ForumCommon.Role.NormalMemeber";
    case 4:
      return "ForumCommon.Role.WaitToBeMember";
    default:
      return "";
  }
}

std::shared_ptr<SectionRightSideUserInfoCell> SectionRightSideUserInfoCell::create(
    const std::string& reuseIdentifier) {
  // The cell must be owned by a shared_ptr before buildSubviews runs, because that method calls
  // shared_from_this; the constructor could not do this work.
  auto cell = std::make_shared<SectionRightSideUserInfoCell>(Style::Default, reuseIdentifier);
  cell->buildSubviews();
  return cell;
}

void SectionRightSideUserInfoCell::buildSubviews() {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);

  avartarBackImageView_ = std::make_shared<plat::View>(kRing);
  // Half the width as radius makes a circle: 88 wide gives 44. The same rule gives the avatar 34.
  avartarBackImageView_->layer().setCornerRadius(kRing.width() / 2);
  avartarBackImageView_->setClipsToBounds(true);
  avartarBackImageView_->layer().setBorderWidth(2);
  avartarBackImageView_->layer().setBorderColor(ForumComponentHelper::colorWithKey(kRingBorderColorKey));
  avartarBackImageView_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(avartarBackImageView_);

  // The inset is taken off both sides, so the avatar is 68 by 68 at (105, 60) and stays centred in
  // the ring.
  const plat::Rect avatar{kRing.x() + kAvatarInset, kRing.y() + kAvatarInset,
                          kRing.width() - 2 * kAvatarInset, kRing.height() - 2 * kAvatarInset};
  avartarView_ = std::make_shared<plat::ImageView>(avatar);
  avartarView_->layer().setCornerRadius(avatar.width() / 2);
  avartarView_->setClipsToBounds(true);
  avartarView_->layer().setBorderWidth(2);
  avartarView_->layer().setBorderColor(ForumComponentHelper::colorWithKey(kAvatarBorderColorKey));
  // The button below is a child of this view, so the view has to accept touches for the button to
  // get them.
  avartarView_->setUserInteractionEnabled(true);
  contentView()->addSubview(avartarView_);

  avatarButton_ = std::make_shared<plat::Button>(avartarView_->bounds());
  avatarButton_->layer().setCornerRadius(avatar.width() / 2);
  avatarButton_->setBackgroundColor(plat::Color::clearColor());
  // The cell owns the button and the button owns this closure; a strong pointer here would form a
  // cycle and the cell would never be freed.
  std::weak_ptr<SectionRightSideUserInfoCell> weak =
      std::static_pointer_cast<SectionRightSideUserInfoCell>(shared_from_this());
  avatarButton_->addTarget(
      [weak](plat::Control& sender) {
        if (const auto cell = weak.lock()) cell->onclickavatarButton(sender);
      },
      plat::kTouchUpInside);
  avartarView_->addSubview(avatarButton_);

  // The ring ends at y 138, so the name sits at (70, 148) and ends at x 150; the tag then starts
  // at x 165 on the same line.
  const plat::Rect name{kRing.x() - 25, kRing.maxY() + 10, kNameWidth, kLabelHeight};
  userNameLabel_ = std::make_shared<plat::Label>(name);
  userNameLabel_->setFont(plat::Font::systemFont(18));
  setTextColor(*userNameLabel_, kTextColorKey);
  userNameLabel_->setTextAlignment(plat::TextAlignment::Center);
  userNameLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(userNameLabel_);

  const plat::Rect tag{name.maxX() + 15, name.y(), kTagWidth, name.height()};
  userRoleImageView_ = std::make_shared<plat::ImageView>(tag);
  userRoleImageView_->setImage(ForumComponentHelper::imageNamed(kRoleTagImage));
  userRoleImageView_->setUserInteractionEnabled(false);
  contentView()->addSubview(userRoleImageView_);

  userRoleLabel_ =
      std::make_shared<plat::Label>(plat::Rect{tag.x() + 2, name.y(), kTagWidth - 2, name.height()});
  userRoleLabel_->setFont(plat::Font::systemFont(10));
  setTextColor(*userRoleLabel_, kTextColorKey);
  userRoleLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(userRoleLabel_);

  // The tag ends at y 168, so the line falls at 188 and fills the last point of the 189 high row.
  // Changing the ring or a label height means changing the row height too.
  lineImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{15, tag.maxY() + kLabelHeight, plat::Device::current(&plat::DeviceFacts::screenWidth), 1});
  lineImageView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  contentView()->addSubview(lineImageView_);
}

void SectionRightSideUserInfoCell::drawUserInfoCellWithUserRole(std::int64_t role) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // Uid 0 stands for nobody signed in; the name's fallback text is then "0" and no avatar is
  // requested below.
  const std::uint64_t uid = user ? user->uid() : 0;
  UCUserInterface::setTextWithUid(userNameLabel_, uid, std::to_string(uid));
  const auto placeholder = ForumComponentHelper::imageNamed(kDefaultAvatarImage);
  if (uid != 0)
    UCUserInterface::setAvatarWithUid(avartarView_, uid, placeholder);
  else
    plat::PictureSources::showPlaceholder(*avartarView_, placeholder);

  const std::string key = roleTextKey(role);
  userRoleLabel_->setText(key.empty() ? std::string() : ForumComponentHelper::localizedString(key));
  // The text must be set before it is measured. Both widths are set anew at each draw, so a reused
  // cell keeps nothing of its previous role. A text 30 wide gives a label of 30 and a tag of 40,
  // with 2 free on the left and 8 on the right.
  const double width = plat::TextMetrics::width(userRoleLabel_->text(), userRoleLabel_->font());
  auto label = userRoleLabel_->frame();
  label.size.width = width;
  userRoleLabel_->setFrame(label);
  auto tag = userRoleImageView_->frame();
  tag.size.width = width + 10;
  userRoleImageView_->setFrame(tag);
}

void SectionRightSideUserInfoCell::onclickavatarButton(plat::Control&) {
  if (const auto delegate = avatarTapDelegate()) delegate->touchAvatar(avartarView_);
}
