/*
 * Stacks one tappable row per pinned item on a card and computes the cell height the table needs.
 * Drawing and measuring both use the row view's own height function, so they agree for the same
 * items. A layout pass resizes only the background and the card; the rows keep the frames they got
 * when drawn.
 */
#include "social/microblog/square/MicroblogHotTopCell.h"

#include "platform/ui/Screen.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

MicroblogHotTopCell::MicroblogHotTopCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  bgImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{0, 0, plat::Screen::main().bounds().size.width, contentView()->bounds().size.height});
  bgImageView_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(bgImageView_);
}

void MicroblogHotTopCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size content = contentView()->bounds().size;
  bgImageView_->setFrame({0, 0, content.width, content.height});
  // The card does not exist until the first draw.
  if (bgView_) bgView_->setFrame({0, kCardTop, content.width, content.height - kCardTop});
}

void MicroblogHotTopCell::drawMicroblogHotTopCellWithArray(const std::vector<MicroblogHotInfo>& items) {
  // A copy of the list, so removing views does not disturb the loop.
  const auto subviews = bgImageView_->subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
    (*it)->removeFromSuperview();
  topviewArray_.clear();

  const plat::Size size = bgImageView_->bounds().size;
  bgView_ = std::make_shared<plat::ImageView>(plat::Rect{0, kCardTop, size.width, size.height - kCardTop});
  // Image views ignore touches by default, and a touch must pass through both the background and
  // the card to reach a row.
  bgView_->setUserInteractionEnabled(true);
  bgView_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_24"));
  bgImageView_->addSubview(bgView_);
  bgImageView_->setUserInteractionEnabled(true);

  const auto self = std::static_pointer_cast<MicroblogHotTopCell>(plat::Object::shared_from_this());
  double y = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const double h = MicroblogHotTopView::calculateViewHeightWithHotInfo(items[i]);
    auto row = std::make_shared<MicroblogHotTopView>(plat::Rect{0, y, bgView_->bounds().size.width, h});
    row->setUserInteractionEnabled(true);
    row->drawMicroblogTopCellWithMicroblogTopInfo(items[i]);
    // The row stores this handler, so a strong reference to the row or to the cell that owns it
    // would form a cycle and keep both alive.
    std::weak_ptr<MicroblogHotTopView> weakRow = row;
    row->addTarget(
        [weakCell = std::weak_ptr<MicroblogHotTopCell>(self), weakRow](plat::Control&) {
          const auto cell = weakCell.lock();
          const auto tapped = weakRow.lock();
          if (cell && tapped) cell->onclickButton(*tapped);
        },
        plat::kTouchUpInside);
    row->setLineImageViewHide(i + 1 == items.size());
    bgView_->addSubview(row);
    topviewArray_.push_back(row);
    // With rows of 120 and 100, the second starts at y = 120 and the cell height is 10 + 120 + 100
    // = 230.
    y += h;
  }
}

double MicroblogHotTopCell::calculateTopCellHeightWithArray(const std::vector<MicroblogHotInfo>& items) {
  double height = kCardTop;
  for (const auto& item : items)
    height += MicroblogHotTopView::calculateViewHeightWithHotInfo(item);
  return height;
}

void MicroblogHotTopCell::onclickButton(const MicroblogHotTopView& view) {
  // A row that was never drawn has no item, and its tap is dropped.
  if (view.hotInfo()) topViewClickWithInfo(*view.hotInfo());
}

void MicroblogHotTopCell::topViewClickWithInfo(const MicroblogHotInfo& info) {
  if (const auto delegate = topCellDelegate_.lock()) delegate->clickListWithHotInfo(info);
}
