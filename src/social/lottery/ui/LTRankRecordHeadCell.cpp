/*
 * Builds a horizontally paged strip of prize tiles and keeps its arrows and selection in step with
 * it. The constructor makes the empty strip; setPrizes, which needs the cell to be owned by a
 * shared_ptr, then adds the tiles. Arrow taps and finished swipes both work from pageIndex, which
 * derives the page from the scroll offset. A tap on a tile comes back through onClickPrizeView,
 * which moves the selection and then tells the delegate.
 */
#include "social/lottery/ui/LTRankRecordHeadCell.h"

#include <cmath>

#include "foundation/categories/ZXUStringHelper.h"
#include "foundation/categories/ZXUViewTag.h"
#include "platform/base/TextFormat.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"

namespace {

// Both arrows start hidden; setPrizes, the arrow handlers and the end of a swipe decide when they
// show.
std::shared_ptr<plat::Button> arrow(plat::Rect frame, const char* normal, const char* pressed) {
  auto button = std::make_shared<plat::Button>(frame, plat::Button::Type::Custom);
  button->setHidden(true);
  button->setImage(LTUtil::imageNamed(normal), plat::kStateNormal);
  button->setImage(LTUtil::imageNamed(pressed), plat::kStateHighlighted);
  return button;
}

}  // namespace

LTRankRecordHeadCell::LTRankRecordHeadCell(const plat::Rect& frame, std::string reuseIdentifier)
    : LTBaseCell(frame, std::move(reuseIdentifier)) {
  const plat::Rect b = bounds();
  leftButton_ = arrow(plat::Rect{0, 0, kArrowWidth, kHeight}, "lott_left_arrow_normal.png",
                      "lott_left_arrow_click.png");
  leftButton_->addTarget([this](plat::Control&) { leftArrowHandle(); }, plat::kTouchUpInside);
  addSubview(leftButton_);
  rightButton_ = arrow(plat::Rect{b.width() - kArrowWidth, 0, kArrowWidth, kHeight},
                       "lott_right_arrow_normal.png", "lott_right_arrow_click.png");
  rightButton_->addTarget([this](plat::Control&) { rightArrowHandle(); }, plat::kTouchUpInside);
  addSubview(rightButton_);
  // LTRankRecordViewController creates the cell with height 0, so the strip falls back to kHeight;
  // at width 320 it is 250 wide between the arrows.
  prizeScrollView_ = std::make_shared<plat::ScrollView>(
      plat::Rect{kArrowWidth, 0, std::max(0.0, b.width() - 2 * kArrowWidth), std::max(b.height(), kHeight)});
  prizeScrollView_->setPagingEnabled(true);
  prizeScrollView_->setShowsHorizontalScrollIndicator(false);
  addSubview(prizeScrollView_);
}

LTRankRecordHeadCell::~LTRankRecordHeadCell() {
  // The scroll view is handed out as a shared_ptr and may outlive the cell, so its delegate is
  // cleared here.
  prizeScrollView_->setDelegate({});
}

// Meant for one call per strip: it adds tiles and takes no earlier ones away.
void LTRankRecordHeadCell::setPrizes(const std::vector<LTPrize>& prizes, std::uint64_t currentPrizeId,
                                     const LTRecordsByPrize& records) {
  // The strip is its scroll view's delegate; it exists as a shared object by now.
  prizeScrollView_->setDelegate(std::dynamic_pointer_cast<plat::ScrollViewDelegate>(
      std::static_pointer_cast<LTBaseCell>(shared_from_this())));
  prizeArray_ = prizes;
  currentPrizeId_ = std::to_string(currentPrizeId);
  const std::size_t n = prizes.size();
  const double width = prizeScrollView_->bounds().width();
  // Returning here also keeps the page arithmetic below from dividing by zero.
  if (n == 0) {
    prizeScrollView_->setContentSize({0, prizeScrollView_->bounds().height()});
    return;
  }
  // Up to three prizes share the full width, more are laid out three a page: two prizes give one
  // page, seven give three.
  const std::size_t perPage = n > kTilesPerPage ? kTilesPerPage : n;
  const std::size_t pages = (n + perPage - 1) / perPage;
  if (pages >= 2) rightButton_->setHidden(false);
  prizeScrollView_->setContentSize({static_cast<double>(pages) * width, prizeScrollView_->bounds().height()});
  const double slot = width / static_cast<double>(perPage);
  const auto self = std::dynamic_pointer_cast<LTRankRecordHeadPrizeViewDelegate>(
      std::static_pointer_cast<LTBaseCell>(shared_from_this()));
  for (std::size_t k = 0; k < n; ++k) {
    const LTPrize& prize = prizes[k];
    // Each tile is centred in its slot: at width 250 with two prizes the slots are 125 wide and
    // the tiles start at 27.5 and 152.5.
    auto tile = std::make_shared<LTRankRecordHeadPrizeView>(
        plat::Rect{(slot - LTRankRecordHeadPrizeView::kWidth) / 2 + static_cast<double>(k) * slot, 0,
                   LTRankRecordHeadPrizeView::kWidth, LTRankRecordHeadPrizeView::kHeight});
    tile->setDelegate(self);
    // The id travels as decimal text; onClickPrizeView finds the selected tile by it and turns it
    // back into a number.
    zxu_setTagString(*tile, std::to_string(prize.prizeId));
    prizeScrollView_->addSubview(tile);
    tile->nameLabel()->setText(zxu_stringIsEmpty(prize.prizeShortName) ? prize.prizeName
                                                                       : prize.prizeShortName);
    const auto found = records.find(prize.prizeId);
    const std::size_t count = found == records.end() ? 0 : found->second.size();
    tile->countLabel()->setText(
        plat::formatText(LTUtil::localizedString(kCountKey), {std::to_string(count)}));
    if (prize.prizeId == currentPrizeId) tile->setSelected(true);
    lt_ui::loadPicture(tile->prizeImageView(), prize.imageFileId, 80);
  }
}

std::size_t LTRankRecordHeadCell::pageIndex() const {
  const double width = prizeScrollView_->bounds().width();
  if (width <= 0) return 0;
  // Cut down, not rounded: at width 250 an offset of 499 is still page 1.
  return static_cast<std::size_t>(std::fabs(prizeScrollView_->contentOffset().x / width));
}

std::size_t LTRankRecordHeadCell::lastPageIndex() const {
  // Seven prizes give (7 - 1) / 3 = 2, the index of the third page.
  return prizeArray_.empty() ? 0 : (prizeArray_.size() - 1) / kTilesPerPage;
}

void LTRankRecordHeadCell::leftArrowHandle() {
  const std::size_t page = pageIndex();
  const double width = prizeScrollView_->bounds().width();
  // Converted before subtracting, since page is unsigned and would wrap at 0; a negative target is
  // clamped in the next step.
  const double target = (static_cast<double>(page) - 1) * width;
  prizeScrollView_->setContentOffset({std::max(0.0, target), prizeScrollView_->contentOffset().y}, true);
  // The page is the one being left, so 1 means the strip lands on the first page.
  if (page == 1) leftButton_->setHidden(true);
  rightButton_->setHidden(false);
}

void LTRankRecordHeadCell::rightArrowHandle() {
  const std::size_t page = pageIndex();
  const double width = prizeScrollView_->bounds().width();
  prizeScrollView_->setContentOffset(
      {static_cast<double>(page + 1) * width, prizeScrollView_->contentOffset().y}, true);
  if (page + 1 == lastPageIndex()) rightButton_->setHidden(true);
  leftButton_->setHidden(false);
}

void LTRankRecordHeadCell::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != prizeScrollView_.get()) return;
  const std::size_t page = pageIndex();
  rightButton_->setHidden(page >= lastPageIndex());
  leftButton_->setHidden(page == 0);
}

std::vector<std::shared_ptr<LTRankRecordHeadPrizeView>> LTRankRecordHeadCell::tiles() const {
  std::vector<std::shared_ptr<LTRankRecordHeadPrizeView>> found;
  for (const auto& sub : prizeScrollView_->subviews())
    if (auto tile = std::dynamic_pointer_cast<LTRankRecordHeadPrizeView>(sub)) found.push_back(tile);
  return found;
}

void LTRankRecordHeadCell::onClickPrizeView(LTRankRecordHeadPrizeView& tile) {
  const std::string tag = zxu_tagString(tile).value_or("");
  if (tag == currentPrizeId_) return;
  // The old tile must be looked up before currentPrizeId_ is overwritten below.
  if (const auto selected = std::dynamic_pointer_cast<LTRankRecordHeadPrizeView>(
          zxu_viewWithTagString(*prizeScrollView_, currentPrizeId_)))
    selected->setSelected(false);
  tile.setSelected(true);
  currentPrizeId_ = tag;
  // Told last, so the strip's own state is already current when the delegate reacts.
  if (const auto target = delegate_.lock()) target->onClickPrize(zxu_unsignedLongLongValue(tag));
}
