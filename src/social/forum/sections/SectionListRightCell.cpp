/*
 * Lays out a section row: icon, title, a tip view carrying a count badge, and a one-point line at
 * the bottom. initSubViews makes the views without frames, and layoutSubviews places them from
 * left to right, each from the frame of the one before. The title's width is used as found, so
 * whoever sets the text must size the label too.
 */
#include "social/forum/sections/SectionListRightCell.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<SectionListRightCell> SectionListRightCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SectionListRightCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

void SectionListRightCell::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleSize);
  tagImageView_ = std::make_shared<plat::ImageView>();
  tagImageView_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(tagImageView_);
  titleLable_ = std::make_shared<plat::Label>();
  titleLable_->setFont(plat::Font::systemFont(15));
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey))
    titleLable_->setTextColor(*color);
  titleLable_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(titleLable_);
  tipImageView_ = std::make_shared<plat::ImageView>();
  tipImageView_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(tipImageView_);
  countBadgeView_ = std::make_shared<plat::BadgeView>();
  countBadgeView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kBadgeColorKey));
  countBadgeView_->setHidden(true);
  // As a child of the tip view, the badge is placed in that view's coordinates and disappears when
  // it is hidden.
  tipImageView_->addSubview(countBadgeView_);
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  contentView()->addSubview(lineView_);
}

void SectionListRightCell::layoutSubviews() {
  // The base class goes first so that the content view has its frame before the height is read
  // from it.
  plat::TableViewCell::layoutSubviews();
  const double h = contentView()->frame().height();
  tagImageView_->setFrame({20, (h - 20) / 2, 25, 25});
  const auto icon = tagImageView_->frame();
  // In a row 50 points high the icon sits at y 15, which puts the title at x 20 + 25 + 20 = 65 and
  // y 10.
  titleLable_->setFrame({icon.maxX() + 20, icon.y() - 5, titleLable_->frame().width(), 30});
  const auto title = titleLable_->frame();
  tipImageView_->setFrame({title.maxX() - 15, title.y(), 20, 20});
  // Top-right alignment centres the badge on the tip view's top-right corner, then moved by 5,
  // 5; a wide badge still starts past the title's last character instead of covering it.
  if (!countBadgeView_->isHidden()) {
    auto badge = countBadgeView_->frame();
    // The tip view starts 15 points before the title's end, so this comes to 15. A badge 20 wide
    // starts at 20 - 10 + 5 = 15; one 40 wide would start at 5 and is held at 15, so extra width
    // grows to the right.
    const double pastTitle = title.maxX() - tipImageView_->frame().x();
    badge.origin = {std::max(pastTitle, tipImageView_->frame().width() - badge.width() / 2 + 5),
                    5 - badge.height() / 2};
    countBadgeView_->setFrame(badge);
  }
  // Spans the screen's width, not the cell's, on the last point of the row.
  lineView_->setFrame({0, h - 1, plat::Screen::main().bounds().width(), 1});
}

// An empty text removes the badge; a non-empty one shows it again, including on a reused cell.
void SectionListRightCell::setBadgeText(const std::string& text) {
  countBadgeView_->setBadgeText(text);
  countBadgeView_->setHidden(text.empty());
  // The tip view shows nothing but its badge: without one it takes no place on the row.
  tipImageView_->setHidden(text.empty());
  // Layout skips a hidden badge and depends on the badge's width, so its place has to be worked
  // out again after a change.
  setNeedsLayout();
}
