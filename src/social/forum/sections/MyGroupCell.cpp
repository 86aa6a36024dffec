/*
 * Builds the views of a section row once and then refills them for whichever section the row
 * shows. create makes the cell and its views; drawCellWithAvatar clears the old content, sets the
 * new, and only then places the two labels, since their position depends on the height of the new
 * introduction. The avatar, the mark and the labels sit inside the card view, so their coordinates
 * count from the card's corner, not the row's.
 */
#include "social/forum/sections/MyGroupCell.h"

#include "contentservice/CSDentry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

// A key without a colour gives black that still carries the key, so callers get a usable colour in
// either case.
plat::Color skinColor(const char* key) {
  return ForumComponentHelper::colorWithKey(key).value_or(plat::Color::blackColor().withKey(key));
}

}  // namespace

// Use this rather than the constructor alone: until initSubViews has run the view members are
// null, and drawCellWithAvatar uses them unchecked.
std::shared_ptr<MyGroupCell> MyGroupCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<MyGroupCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

// Meant to run once per cell, as a second run would add another set of views on top of the first.
void MyGroupCell::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  auto selected = std::make_shared<plat::View>(bounds());
  selected->setBackgroundColor(plat::Color(248 / 255.0, 178 / 255.0, 44 / 255.0, 1));
  setSelectedBackgroundView(selected);

  const double screenWidth = plat::Screen::main().bounds().width();
  cellBackImageView_ =
      std::make_shared<plat::ImageView>(plat::Rect{0, 15, screenWidth, contentView()->frame().height() - 15});
  // The card is sized from the content view as it is now; the mask lets it grow with the row while
  // the 15-point gap above it stays.
  cellBackImageView_->setAutoresizingMask(plat::kFlexibleSize);
  cellBackImageView_->setUserInteractionEnabled(true);
  cellBackImageView_->setBackgroundColor(skinColor(kCardColorKey));
  contentView()->addSubview(cellBackImageView_);

  groupImageView_ = std::make_shared<plat::ImageView>(plat::Rect{5, 0, kAvatarSide, kAvatarSide});
  cellBackImageView_->addSubview(groupImageView_);

  // Its right edge, 36 + 40 = 76, and its bottom, 31 + 40 = 71, meet those of the avatar, which
  // spans 5 to 76 across and 0 to 71 down.
  managerTagImageView_ = std::make_shared<plat::ImageView>(plat::Rect{36, 31, 40, 40});
  managerTagImageView_->setImage(ForumComponentHelper::imageNamed(kManagerImage));
  managerTagImageView_->setHidden(true);
  cellBackImageView_->addSubview(managerTagImageView_);

  const double textX = groupImageView_->frame().maxX() + 10;
  // The text starts at 5 + 71 + 10 = 86, so taking 96 off the width leaves 10 points free at the
  // right: on a 320-point card it runs from 86 to 310.
  const double textWidth = cellBackImageView_->frame().width() - 96;
  groupTitleLabel_ = std::make_shared<plat::Label>(plat::Rect{textX, 0, textWidth, 25});
  groupTitleLabel_->setFont(plat::Font::systemFont(18));
  groupTitleLabel_->setNumberOfLines(1);
  groupTitleLabel_->setTextColor(skinColor(kTitleColorKey));
  groupTitleLabel_->setBackgroundColor(plat::Color::clearColor());
  cellBackImageView_->addSubview(groupTitleLabel_);

  groupDetailLabel_ = std::make_shared<plat::Label>(plat::Rect{textX, 0, textWidth, 0});
  groupDetailLabel_->setFont(plat::Font::systemFont(14));
  groupDetailLabel_->setNumberOfLines(2);
  groupDetailLabel_->setTextColor(skinColor(kDetailColorKey));
  groupDetailLabel_->setHighlightedTextColor(skinColor(kDetailHighlightColorKey));
  groupDetailLabel_->setBackgroundColor(plat::Color::clearColor());
  cellBackImageView_->addSubview(groupDetailLabel_);
}

void MyGroupCell::drawCellWithAvatar(const std::string& imageID, const std::string& name,
                                     const std::string& detail, std::uint64_t role) {
  managerTagImageView_->setHidden(true);
  groupImageView_->setImage(plat::Image());
  groupDetailLabel_->setText("");
  groupTitleLabel_->setText("");

  // An empty id gives no address: the placeholder stays.
  const std::string url = imageID.empty()
                              ? std::string()
                              : CSDentry::getDownURLWithSession("", imageID, "", kAvatarSize).value_or("");
  // A lookup that yields no address ends in the same empty string as an empty id, so both are
  // shown alike.
  plat::setImageWithURL(groupImageView_, url, ForumComponentHelper::imageNamed(kPlaceholderImage));

  groupTitleLabel_->setText(name);
  groupDetailLabel_->setText(detail);

  const double width = groupDetailLabel_->frame().width();
  // The height bound is so large that it does not matter; what limits the result is the label's
  // two-line setting.
  const double d = groupDetailLabel_->sizeThatFits({width, 1e9}).height;
  auto title = groupTitleLabel_->frame();
  // Centres name and introduction as one block. An introduction 34 high with the 25-point name
  // makes 59, so the name starts at (71 - 59) / 2 = 6 and the introduction at 31. With no height
  // for the introduction the name sits at 23.
  title.origin.y = (kAvatarSide - (d + title.height())) / 2;
  groupTitleLabel_->setFrame(title);
  groupDetailLabel_->setFrame({title.x(), title.maxY(), title.width(), d});

  if (role == 1 || role == 2) managerTagImageView_->setHidden(false);
}
