/*
 * Builds a section's card once and refills it for each section it has to show. create() lays out
 * the views from the screen width, each placed from the frames of those before it, so the order of
 * construction matters. Drawing first blanks the card, then starts the avatar download and sets
 * the texts, which lets a reused cell be drawn again without leftovers.
 */
#include "social/forum/sections/HotSectionCell.h"

#include "contentservice/CSDentry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"

namespace {

// When the skin has no colour for the key, black is used, still tagged with the key.
plat::Color skinColor(const char* key) {
  return ForumComponentHelper::colorWithKey(key).value_or(plat::Color::blackColor().withKey(key));
}

std::shared_ptr<plat::Label> label(plat::Rect frame, double fontSize, const char* colorKey) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setFont(plat::Font::systemFont(fontSize));
  made->setTextColor(skinColor(colorKey));
  made->setBackgroundColor(plat::Color::clearColor());
  return made;
}

}  // namespace

std::shared_ptr<HotSectionCell> HotSectionCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<HotSectionCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

void HotSectionCell::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  const double W = plat::Screen::main().bounds().width();

  // The content view may have another height later; the flexible mask lets the card follow it,
  // keeping the 13-point gap above.
  cellBackImageView_ =
      std::make_shared<plat::ImageView>(plat::Rect{0, 13, W, contentView()->frame().height() - 13});
  cellBackImageView_->setAutoresizingMask(plat::kFlexibleSize);
  cellBackImageView_->setBackgroundColor(skinColor(kCardColorKey));
  cellBackImageView_->setUserInteractionEnabled(true);
  contentView()->addSubview(cellBackImageView_);

  avatarImageView_ = std::make_shared<plat::ImageView>(plat::Rect{5, 0, 70, 71});
  cellBackImageView_->addSubview(avatarImageView_);

  // The avatar ends at 5 + 70 = 75, so the texts start at 87. On a screen 320 wide the name is 156
  // wide and ends at 243.
  const double textX = avatarImageView_->frame().maxX() + 12;
  nameLabel_ = label({textX, 9, W - 164, 20}, 15, kNameColorKey);
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  cellBackImageView_->addSubview(nameLabel_);

  introLabel_ = label({textX, nameLabel_->frame().maxY() + 5, W - 97, 14}, 12, kIntroColorKey);
  introLabel_->setTextAlignment(plat::TextAlignment::Left);
  cellBackImageView_->addSubview(introLabel_);

  smallImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{nameLabel_->frame().maxX() + 10, nameLabel_->frame().y(), 16, 16});
  smallImageView_->setImage(ForumComponentHelper::imageNamed(kIconImage));
  cellBackImageView_->addSubview(smallImageView_);

  // Continuing with 320: the icon spans 253 to 269, the count starts at 273 and gets 320 - 273 -
  // 17 = 30 points. The screen width cancels out, so the count has 30 points on any screen.
  const double followX = smallImageView_->frame().maxX() + 4;
  followCountLabel_ =
      label({followX, nameLabel_->frame().y() + 3, cellBackImageView_->frame().width() - followX - 17, 14},
            14, kFollowColorKey);
  cellBackImageView_->addSubview(followCountLabel_);

  // The introduction runs from y = 34 to 48, so the post count starts at 48 and ends 20 points
  // from the right edge.
  postCountLable_ = label({W - 100, introLabel_->frame().maxY(), 80, 20}, 12, kIntroColorKey);
  postCountLable_->setTextAlignment(plat::TextAlignment::Right);
  cellBackImageView_->addSubview(postCountLable_);
}

void HotSectionCell::drawHotCommunityCellWithCommunityInfo(const ForumSectionInfo& info) {
  // Blanked before the new avatar is requested, so the previous section's picture and texts do not
  // stay on a reused cell.
  nameLabel_->setText("");
  introLabel_->setText("");
  followCountLabel_->setText("");
  postCountLable_->setText("");
  avatarImageView_->setImage(plat::Image());

  const std::string imageID = info.imageID.value_or("");
  // No image id, or no address for it, gives an empty address; the call below is made all the
  // same, with the placeholder.
  const std::string url = imageID.empty()
                              ? std::string()
                              : CSDentry::getDownURLWithSession("", imageID, "", kAvatarSize).value_or("");
  // No cookie storage here to hand to the download: the avatar addresses need none.
  plat::setImageWithURL(avatarImageView_, url, ForumComponentHelper::imageNamed(kPlaceholderImage));

  nameLabel_->setText(info.name.value_or(""));
  introLabel_->setText(info.intro.value_or(""));
  // The member count is written out in full, while the post count goes through countConversion().
  followCountLabel_->setText(std::to_string(info.memberNum));
  postCountLable_->setText(info.postNum != 0 ? ForumComponentHelper::localizedString(kPostCountKey) +
                                                   ForumPostProgress::countConversion(info.postNum)
                                             : std::string(" "));
}
