/*
 * Builds one grid row of three tiles and passes taps on them up to the row's delegate. create()
 * builds the tiles after construction, because they take the cell as their delegate and
 * shared_from_this() works only once a shared_ptr owns it. The grid fills items() and requests a
 * layout; layoutSubviews then hands the items to the tiles and hides the rest.
 */
#include "social/backpack/ui/BPMyBackpackCell.h"

#include "platform/ui/Screen.h"
#include "social/backpack/ui/BackpackUtil.h"

std::shared_ptr<BPMyBackpackCell> BPMyBackpackCell::create() {
  auto cell = std::make_shared<BPMyBackpackCell>();
  cell->build();
  return cell;
}

BPMyBackpackCell::BPMyBackpackCell() : plat::TableViewCell(Style::Default, kIdentifier) {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
}

// Equal gaps stand left, right and between the tiles: at width 320 the gap is 11, so tiles start
// at 11, 114 and 217.
double BPMyBackpackCell::tileX(double width, int index) {
  const double gap = (width - 3 * BPMyBackpackItemView::kWidth) / 4;
  return gap + (gap + BPMyBackpackItemView::kWidth) * index;
}

void BPMyBackpackCell::build() {
  const double width = plat::Screen::main().bounds().size.width;
  grass_ = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("backpack_grass_pane.png"));
  grass_->setFrame({0, 85, width, 21});
  contentView()->addSubview(grass_);
  const auto self = std::static_pointer_cast<BPMyBackpackCell>(shared_from_this());
  for (int i = 0; i < 3; ++i) {
    auto tile = BPMyBackpackItemView::create(
        {tileX(width, i), 0, BPMyBackpackItemView::kWidth, BPMyBackpackItemView::kHeight});
    tile->setDelegate(std::static_pointer_cast<BPMyBackpackItemViewDelegate>(self));
    contentView()->addSubview(tile);
    itemViews_.push_back(tile);
  }
}

void BPMyBackpackCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  for (std::size_t i = 0; i < itemViews_.size(); ++i) {
    itemViews_[i]->setHidden(i >= items_.size());
    if (i < items_.size()) itemViews_[i]->setItem(items_[i]);
  }
}

void BPMyBackpackCell::onClickItemView(const BPItem& item) {
  if (const auto host = delegate_.lock()) host->onClickItem(item);
}
