/*
 * Lays out the section header card once and refills it on each draw. create builds the view tree,
 * and drawing then clears the old contents, sets the texts and the placeholder, and looks for the
 * avatar in the memory cache before downloading it. The address in avatarURL_ ties a download to
 * the section now shown, so a reused cell doesn't take a late picture meant for an earlier one.
 */
#include "social/forum/section/SectionPageInfoCell.h"

#include "contentservice/CSDentry.h"
#include "platform/app/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/PictureSources.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPrivateClass.h"

namespace {

// The avatar and label positions below are relative to the card, not the cell. With the card 5
// down, the avatar's top at 19 sits 24 below the cell's top.
constexpr double kCardInset = 5;
constexpr double kAvatarX = 14;
constexpr double kAvatarY = 19;
constexpr double kAvatarSide = 56;
constexpr double kNameGap = 13;
constexpr double kNameY = 20;
constexpr double kIntroY = 58;
constexpr double kLabelHeight = 20;

}  // namespace

// Cells must be made here rather than with the constructor alone: the drawing and clearing methods
// use the subviews without a null check, and only buildSubviews creates them.
std::shared_ptr<SectionPageInfoCell> SectionPageInfoCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SectionPageInfoCell>(Style::Default, reuseIdentifier);
  cell->buildSubviews();
  return cell;
}

void SectionPageInfoCell::buildSubviews() {
  const double width = plat::Device::current(&plat::DeviceFacts::screenWidth);
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);

  const plat::Rect bounds = this->bounds();
  // The card gives up the inset at the top only: in a cell 95 high it starts at 5 and is 90 high.
  // The flexible mask lets it follow later size changes of the cell.
  cellBackgroundImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{bounds.x(), bounds.y() + kCardInset, width, frame().height() - kCardInset});
  cellBackgroundImageView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kCardColorKey));
  cellBackgroundImageView_->setUserInteractionEnabled(false);
  cellBackgroundImageView_->setAutoresizingMask(plat::kFlexibleSize);
  contentView()->addSubview(cellBackgroundImageView_);

  communityAvatarImageView_ =
      std::make_shared<plat::ImageView>(plat::Rect{kAvatarX, kAvatarY, kAvatarSide, kAvatarSide});
  communityAvatarImageView_->setBackgroundColor(plat::Color::clearColor());
  communityAvatarImageView_->setUserInteractionEnabled(false);
  cellBackgroundImageView_->addSubview(communityAvatarImageView_);

  const double nameX = kAvatarX + kAvatarSide + kNameGap;
  // The name starts at 14 + 56 + 13 = 83, and the width leaves the same gap of 13 at the right
  // edge. On a screen 375 wide the labels are 375 - 70 - 26 = 279 wide and end at 362.
  const double labelWidth = width - (kAvatarX + kAvatarSide) - 2 * kNameGap;
  communityNameLabel_ = std::make_shared<plat::Label>(plat::Rect{nameX, kNameY, labelWidth, kLabelHeight});
  communityNameLabel_->setBackgroundColor(plat::Color::clearColor());
  // When the key yields no colour, the label keeps its default text colour.
  if (const auto color = ForumComponentHelper::colorWithKey(kNameColorKey))
    communityNameLabel_->setTextColor(*color);
  communityNameLabel_->setFont(plat::Font::systemFont(18));
  cellBackgroundImageView_->addSubview(communityNameLabel_);

  communityCharactorLabel_ =
      std::make_shared<plat::Label>(plat::Rect{nameX, kIntroY, labelWidth, kLabelHeight});
  communityCharactorLabel_->setBackgroundColor(plat::Color::clearColor());
  if (const auto color = ForumComponentHelper::colorWithKey(kIntroColorKey))
    communityCharactorLabel_->setTextColor(*color);
  communityCharactorLabel_->setFont(plat::Font::systemFont(14));
  cellBackgroundImageView_->addSubview(communityCharactorLabel_);
}

// Empties the picture and both texts but leaves avatarURL_ and a running download alone; the draw
// method deals with those itself.
void SectionPageInfoCell::clearSubViewsContents() {
  communityAvatarImageView_->setImage(plat::Image());
  communityNameLabel_->setText("");
  communityCharactorLabel_->setText("");
}

void SectionPageInfoCell::drawCommunityTableViewCellWithAvatar(const std::string& imageID,
                                                               const std::string& name,
                                                               const std::string& detail) {
  clearSubViewsContents();
  // The earlier download is dropped before the new contents go in, including when the new section
  // has no picture and the method returns early.
  if (avatarLoad_) avatarLoad_->cancel();
  avatarLoad_.reset();
  communityNameLabel_->setText(name);
  communityCharactorLabel_->setText(detail);
  plat::PictureSources::showPlaceholder(*communityAvatarImageView_,
                                        ForumComponentHelper::imageNamed(kPlaceholderImage));
  avatarURL_ = CSDentry::getDownURLWithSession("", imageID, "", kAvatarSize).value_or("");
  // Without an address or a picture id the placeholder set above stays.
  if (avatarURL_.empty() || imageID.empty()) return;
  const auto& manager = ForumPrivateClass::sharedInstance()->imageManager();
  // A picture already in memory replaces the placeholder within this same call, and no download is
  // started.
  if (auto cached = manager->imageFromMemoryCacheForKey(avatarURL_)) {
    communityAvatarImageView_->setImage(cached);
    return;
  }
  // Held while the cell shows this section, so an avatar that failed offline fills in when the
  // network is back; a redraw has cancelled it above, and only the last address lands.
  std::weak_ptr<SectionPageInfoCell> weak = std::static_pointer_cast<SectionPageInfoCell>(shared_from_this());
  const std::string asked = avatarURL_;
  avatarLoad_ =
      manager->downloadImageWithURL(asked, plat::WebImageManager::kRetryFailed, nullptr,
                                    [weak, asked](const plat::Image& image, const plat::Error& error,
                                                  plat::WebImageManager::CacheType, const std::string&) {
                                      const auto cell = weak.lock();
                                      // The address check covers a block that still runs after the
                                      // cell was redrawn for another section. On an error or an
                                      // empty picture the placeholder remains.
                                      if (!cell || error || !image || cell->avatarURL_ != asked) return;
                                      cell->communityAvatarImageView_->setImage(image);
                                    });
}
