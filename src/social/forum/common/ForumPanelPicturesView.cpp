/*
 * Shows the chosen pictures as a row of tiles and keeps three things in step: the picture array,
 * the count of chosen pictures and the tiles on screen. The array holds one entry more than the
 * count while the add tile shows, so code that means pictures must use picCount_ and code that
 * means tiles must use the array's size. New content arrives through setPicturesArray and reloads
 * the row, while a tap on a tile's delete button comes back through deleteSelectPicInCell and
 * changes one tile with an animation. Both end in updateViewByPicturesCount, which renews the tip
 * and the centring.
 */
#include "social/forum/common/ForumPanelPicturesView.h"

#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "social/forum/common/ForumComponentHelper.h"

// The collection view needs shared pointers to the strip, and none exists while the constructor
// runs, so the links are made here. A strip built directly with the constructor has no data source
// and shows no tiles.
std::shared_ptr<ForumPanelPicturesView> ForumPanelPicturesView::create(plat::Rect frame) {
  auto strip = std::make_shared<ForumPanelPicturesView>(frame);
  strip->pictureCollectionView_->setDataSource(
      std::static_pointer_cast<plat::CollectionViewDataSource>(strip));
  strip->pictureCollectionView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(strip));
  return strip;
}

std::shared_ptr<plat::CollectionViewFlowLayout> ForumPanelPicturesView::makeLayout(double leftInset,
                                                                                   double rightInset) {
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->scrollDirection = plat::CollectionViewFlowLayout::ScrollDirection::Horizontal;
  layout->itemSize = {kItemWidth, kItemHeight};
  layout->sectionInset = {kTopInset, leftInset, 0, rightInset};
  layout->minimumLineSpacing = kItemSpacing;
  layout->minimumInteritemSpacing = 0;
  return layout;
}

ForumPanelPicturesView::ForumPanelPicturesView(plat::Rect frame) : plat::View(frame) {
  // Only the frame's width is used. The height is fixed by the content: the row takes 150 and the
  // tip ends at 150 + 16 + 18 = 184.
  const double width = frame.width();
  pictureCollectionView_ = std::make_shared<plat::CollectionView>(plat::Rect{0, 0, width, kCollectionHeight},
                                                                  makeLayout(kSideInset, kSideInset));
  pictureCollectionView_->setBackgroundColor(plat::Color::clearColor());
  pictureCollectionView_->setShowsHorizontalScrollIndicator(false);
  pictureCollectionView_->registerCellClass<ForumPanelPictureCell>(kCellIdentifier);
  addSubview(pictureCollectionView_);

  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{0, kCollectionHeight + 16, width, 18});
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setFont(plat::Font::systemFont(15));
  if (auto color = ForumComponentHelper::colorWithKey("forum_panelpicview_tiplabel"))
    tipLabel_->setTextColor(*color);
  addSubview(tipLabel_);
}

// The collection view is shared through its getter and may outlive the strip, so it is cut loose
// from it here.
ForumPanelPicturesView::~ForumPanelPicturesView() {
  pictureCollectionView_->setDataSource({});
  pictureCollectionView_->setDelegate({});
}

void ForumPanelPicturesView::setPicturesArray(const std::optional<std::vector<plat::Image>>& pictures) {
  picturesArray_ = pictures.value_or(std::vector<plat::Image>{});
  // The count is taken before the add image goes in, because showsAddTile reads it: 3 pictures
  // give a count of 3 and 4 entries, 9 give 9 of each.
  picCount_ = static_cast<long>(picturesArray_.size());
  if (showsAddTile()) picturesArray_.push_back(ForumComponentHelper::imageNamed(kAddImage));
  pictureCollectionView_->reloadData();
  updateViewByPicturesCount();
}

void ForumPanelPicturesView::updateViewByPicturesCount() {
  tipLabel_->setText(plat::formatText(ForumComponentHelper::localizedString(kTipKey),
                                      {std::to_string(picCount_), std::to_string(kMaxPictures - picCount_)}));
  const auto tiles = static_cast<double>(picturesArray_.size());
  // Two pictures and the add tile make 3 tiles: 270 for the tiles, 10 for the gaps and 30 for the
  // side insets, 310 in all. In a strip 375 wide the left inset becomes 32.5 + 15 = 47.5, which
  // leaves 47.5 on the right of the 280 of tiles and gaps.
  const double rowWidth = kItemWidth * tiles + (kItemSpacing * tiles - kItemSpacing) + 2 * kSideInset;
  const double collectionWidth = pictureCollectionView_->frame().width();
  if (rowWidth < collectionWidth) {
    plat::View::performWithoutAnimation([&] {
      pictureCollectionView_->setLayout(makeLayout((collectionWidth - rowWidth) / 2 + kSideInset, 0));
    });
  } else {
    // The current layout may be a centred one from a shorter row, with a large left inset and none
    // on the right, so the normal insets are put back.
    pictureCollectionView_->layout()->sectionInset = {kTopInset, kSideInset, 0, kSideInset};
    pictureCollectionView_->setLayout(pictureCollectionView_->layout());
  }
}

long ForumPanelPicturesView::numberOfItems(plat::CollectionView& /*view*/, long /*section*/) {
  return static_cast<long>(picturesArray_.size());
}

plat::CollectionViewCellPtr ForumPanelPicturesView::cellForItem(plat::CollectionView& view,
                                                                plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<ForumPanelPictureCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
  if (!cell) return nullptr;
  const auto i = indexPath.row;
  const bool isAddTile = showsAddTile() && i == static_cast<long>(picturesArray_.size()) - 1;
  if (i >= 0 && i < static_cast<long>(picturesArray_.size()))
    cell->backImageView()->setImage(picturesArray_[i]);
  // Cells are reused, so the button and the content mode are set both ways: a cell that was the
  // add tile must get its delete button back.
  cell->deleteButton()->setHidden(isAddTile);
  cell->backImageView()->setContentMode(isAddTile ? plat::ContentMode::ScaleToFill
                                                  : plat::ContentMode::ScaleAspectFill);
  cell->setPicCellDelegate(std::dynamic_pointer_cast<ForumPanelPicturesView>(shared_from_this()));
  cell->deleteButton()->setBackgroundColor(plat::Color::clearColor());
  return cell;
}

void ForumPanelPicturesView::didSelectItem(plat::CollectionView& /*view*/, plat::IndexPath indexPath) {
  const auto host = picDelegate_.lock();
  if (!host) return;
  const auto i = indexPath.row;
  const bool isAddTile = showsAddTile() && i == static_cast<long>(picturesArray_.size()) - 1;
  // A host that answers false falls through and hears showPhotoAtIndex with an index equal to
  // picCount_, one past the last picture.
  if (isAddTile && host->pickPhotoButtonClicked()) return;
  host->showPhotoAtIndex(i);
}

void ForumPanelPicturesView::deleteSelectPicInCell(ForumPanelPictureCell& cell) {
  const auto path = pictureCollectionView_->indexPathForCell(cell);
  // The bound is picCount_ and not the array's size, so the add tile can't be deleted. A cell that
  // no longer has a place in the row is ignored too.
  if (!path || path->row < 0 || path->row >= picCount_) return;
  const long i = path->row;
  picturesArray_.erase(picturesArray_.begin() + i);
  // This is tested before the count drops: only a full row of 9 lacks the add tile and has to get
  // it back.
  const bool addTileBack = picCount_ == kMaxPictures;
  if (addTileBack) picturesArray_.push_back(ForumComponentHelper::imageNamed(kAddImage));
  --picCount_;
  if (auto host = picDelegate_.lock()) host->deletePhotoAtIndex(i);
  // The array already has its final content here. From a full row, one tile goes and the add tile
  // comes in at index 8, so there are still 9 tiles and 9 entries.
  pictureCollectionView_->performBatchUpdates([&] {
    pictureCollectionView_->deleteItems({plat::IndexPath{0, i}});
    if (addTileBack) pictureCollectionView_->insertItems({plat::IndexPath{0, picCount_}});
  });
  updateViewByPicturesCount();
}
