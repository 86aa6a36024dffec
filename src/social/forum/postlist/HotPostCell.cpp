/*
 * Adds a flame, a heat text and a rank badge to the author row of a mixed-section post. The views
 * are made once with the cell; each drawing first lets the base class fill the row, then measures
 * the texts, narrows a long name and moves flame and heat up to its end.
 */
#include "social/forum/postlist/HotPostCell.h"

#include <cstdio>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"

namespace {

plat::Color skinColor(const char* key) {
  return ForumComponentHelper::colorWithKey(key).value_or(plat::Color::blackColor().withKey(key));
}

// The pattern must hold one conversion that fits the value's type; this binds the localized heat
// text too. Results over 63 bytes are cut.
std::string format(const char* pattern, auto value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

void HotPostCell::initSubViews() {
  SubscribeCell::initSubViews();
  const auto settings = ForumComponentSettings::current();
  const auto row = userInfoSubCell();
  const plat::Rect name = row->nameLabel()->frame();

  heatImageView_ = std::make_shared<plat::ImageView>(plat::Rect{name.x(), name.y() + 2, 12, 15});
  heatImageView_->setImage(ForumComponentHelper::imageNamed(kHeatImage));
  heatImageView_->setHidden(settings.ForumHotTagHidden);
  row->addSubview(heatImageView_);

  heatLabel_ = std::make_shared<plat::Label>(plat::Rect{name.x(), name.y() + 2, 100, 15});
  heatLabel_->setBackgroundColor(plat::Color::clearColor());
  heatLabel_->setFont(plat::Font::systemFont(kHeatFontSize));
  heatLabel_->setTextColor(skinColor(kHeatColorKey));
  heatLabel_->setHidden(settings.ForumHotTagHidden);
  row->addSubview(heatLabel_);

  const plat::Rect bounds = row->frame();
  rankImageView_ = std::make_shared<plat::ImageView>(plat::Rect{
      bounds.width() - kBadgeWidth, (bounds.height() - kBadgeHeight) / 2, kBadgeWidth, kBadgeHeight});
  rankImageView_->setImage(ForumComponentHelper::imageNamed(kRankImage));
  rankImageView_->setHidden(settings.ForumSortTagHidden);
  row->addSubview(rankImageView_);

  // Placed in the badge's own coordinates, as the label is its subview and moves with it.
  rankLabel_ = std::make_shared<plat::Label>(rankImageView_->bounds());
  rankLabel_->setBackgroundColor(plat::Color::clearColor());
  rankLabel_->setTextAlignment(plat::TextAlignment::Center);
  rankLabel_->setTextColor(skinColor(kRankColorKey));
  rankLabel_->setFont(plat::Font::systemFont(kRankFontSize));
  rankLabel_->setHidden(settings.ForumSortTagHidden);
  rankImageView_->addSubview(rankLabel_);
}

// Passes the same empty second argument as the drawing, so both work from the same input.
double HotPostCell::calculateCellHeightWithHotPost(const std::shared_ptr<UIForumPostInfo>& post) {
  return calculateCellHeightWithPostInfo(post, {});
}

void HotPostCell::drawCellWithHotPost(const std::shared_ptr<UIForumPostInfo>& post, long rank) {
  drawCellWithPostInfo(post, {}, true);
  if (!post) return;
  const auto settings = ForumComponentSettings::current();
  const auto row = userInfoSubCell();
  const auto nameLabel = row->nameLabel();

  heatLabel_->setText(
      format(ForumComponentHelper::localizedString("HotPostCell.heat").c_str(), post->hotScore));
  const double heatWidth = plat::TextMetrics::width(heatLabel_->text(), heatLabel_->font());
  const double nameWidth =
      plat::TextMetrics::width(nameLabel->text(), plat::Font::systemFont(kNameMeasureFontSize));

  double rightLimit = 0;
  // Ranks start at 1, so 1 to 10 carry the badge. Both branches set the visibility, because a
  // reused cell may last have shown the other case.
  if (rank > kLastRankWithBadge || settings.ForumSortTagHidden) {
    rankImageView_->setHidden(true);
    rankLabel_->setHidden(true);
    rightLimit = row->frame().width() - 32;
  } else {
    rankImageView_->setHidden(false);
    rankLabel_->setHidden(false);
    rightLimit = rankImageView_->frame().x() - 17;
  }
  // The furthest x the name may reach. In a row 320 wide the badge starts at 277 and the limit is
  // 260; a heat text 40 wide leaves 214. Flame (12), gap (5) and heat then end at 271, 6 before
  // the badge.
  const double room = rightLimit - heatWidth - 6;
  const double nameX = nameLabel->frame().x();
  if (nameWidth > room - nameX) {
    row->setNameWidthNew(room - nameX);
    row->resetFrame();
  }

  // Read after the narrowing, since the flame starts where the name now ends.
  auto icon = heatImageView_->frame();
  icon.origin.x = nameLabel->frame().maxX();
  heatImageView_->setFrame(icon);
  auto heat = heatLabel_->frame();
  heat.origin.x = icon.maxX() + 5;
  heat.size.width = heatWidth;
  heatLabel_->setFrame(heat);

  rankLabel_->setText(format("%ld", rank));
}
