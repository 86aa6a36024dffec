/*
 * Lays out a fixed-height strip with a tappable title row, a sideways scrolling row of photo cells
 * and a text for the empty case. The owner fills imageArray and then calls refreshImagesView; the
 * reload makes the collection view ask back for the count and the cells, and each cell is given an
 * address made from its photo. Taps leave through the two blocks, which may stay unset. Addresses
 * are made when needed, and requested_ only records those handed to cells.
 */
#include "social/activity/ui/ActivityPhotoView.h"

#include "contentservice/CSDentry.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityPhotoCell.h"
#include "social/activity/ui/ActivityViews.h"

namespace {
using activity_views::color;
using activity_views::rect;
}  // namespace

// Creation takes two steps because build calls shared_from_this, which works only once a
// shared_ptr owns the view; inside the constructor it would throw. The constructor alone makes no
// subviews, so refreshImagesView needs a view made here.
std::shared_ptr<ActivityPhotoView> ActivityPhotoView::initWithFrame(const plat::Rect& frame) {
  auto view = std::make_shared<ActivityPhotoView>(frame);
  view->build();
  return view;
}

// The height of the caller's frame is ignored: 320 by 50 becomes 320 by 101.
ActivityPhotoView::ActivityPhotoView(const plat::Rect& frame)
    : plat::View(rect(frame.x(), frame.y(), frame.width(), kHeight)) {}

std::optional<std::string> ActivityPhotoView::addressOf(const ActivityImage& image, std::int64_t size) {
  return CSDentry::getDownURLWithSession("", image.imgageId, "", size);
}

void ActivityPhotoView::build() {
  const auto self = std::static_pointer_cast<ActivityPhotoView>(shared_from_this());
  const std::weak_ptr<ActivityPhotoView> weak = self;
  const double w = bounds().width();

  headerView_ = std::make_shared<plat::View>(rect(0, 0, w, 34));
  headerView_->setBackgroundColor(plat::Color::clearColor());
  moreButton_ = std::make_shared<plat::Button>(headerView_->bounds());
  // The view owns the button and the button its handler, so a strong capture would form a cycle
  // and keep the view alive.
  moreButton_->addTarget(
      [weak](plat::Control&) {
        auto view = weak.lock();
        if (view && view->onMoreBlock) view->onMoreBlock(view->imageArray);
      },
      plat::kTouchUpInside);
  headerView_->addSubview(moreButton_);
  titleLabel_ = activity_views::label(rect(15, 0, 100, 34), 13, "activity_photoview_title");
  titleLabel_->setText(ActivityComponentHelper::localizedString("activityphotoview_title"));
  // The label lies over the button; with interaction off, a tap on the title is left to the
  // button.
  titleLabel_->setUserInteractionEnabled(false);
  headerView_->addSubview(titleLabel_);
  moreIconView_ = std::make_shared<plat::ImageView>(rect(w - 12 - 8, 17 - 8, 16, 16));
  moreIconView_->setImage(ActivityComponentHelper::imageNamed("icon_arrowright_grey.png"));
  moreIconView_->setUserInteractionEnabled(false);
  headerView_->addSubview(moreIconView_);
  auto line = std::make_shared<plat::View>(rect(15, 33, w - 15, 1));
  line->setBackgroundColor(color("activity_commentcell_lineview"));
  line->setUserInteractionEnabled(false);
  headerView_->addSubview(line);
  addSubview(headerView_);

  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->scrollDirection = plat::CollectionViewFlowLayout::ScrollDirection::Horizontal;
  layout->minimumInteritemSpacing = 4;
  layout->minimumLineSpacing = 4;
  layout->sectionInset = {0, 4, 0, 4};
  // The 22 are the strip's side margins, the 20 its two insets of 4 plus three gaps of 4. At w 320
  // a cell is 69.5 wide, and 4 * 69.5 + 20 fills the 298 of the strip.
  layout->itemSize = {(w - 22 - 20) / 4, 49};
  collectionView_ = std::make_shared<plat::CollectionView>(rect(11, 42, w - 22, 49), layout);
  collectionView_->setPagingEnabled(true);
  collectionView_->setShowsHorizontalScrollIndicator(false);
  collectionView_->setShowsVerticalScrollIndicator(false);
  collectionView_->setBackgroundColor(color("activity_photolistvc_background"));
  collectionView_->registerCellClass<ActivityPhotoCell>(kCellIdentifier);
  collectionView_->setDataSource(std::static_pointer_cast<plat::CollectionViewDataSource>(self));
  collectionView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(self));
  addSubview(collectionView_);

  noResultLabel_ = activity_views::label(rect(0, 34, w, 67), 12, "activity_photoview_noresult");
  noResultLabel_->setTextAlignment(plat::TextAlignment::Center);
  noResultLabel_->setText(ActivityComponentHelper::localizedString("activityphotoview_no_photos"));
  noResultLabel_->setHidden(true);
  addSubview(noResultLabel_);
}

void ActivityPhotoView::refreshImagesView() {
  // Cleared before the reload, because cellForItem appends to it as the cells are asked for.
  requested_.clear();
  collectionView_->reloadData();
}

long ActivityPhotoView::numberOfItems(plat::CollectionView&, long) {
  // The empty text follows the count here, so a reload is enough to show or hide it.
  noResultLabel_->setHidden(!imageArray.empty());
  return static_cast<long>(imageArray.size());
}

plat::CollectionViewCellPtr ActivityPhotoView::cellForItem(plat::CollectionView& view,
                                                           plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<ActivityPhotoCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto item = static_cast<std::size_t>(indexPath.row);
  if (!cell || item >= imageArray.size()) return cell;
  // A reused cell may still hold another photo, which would show until the new one has loaded.
  cell->imageView()->setImage(plat::Image());
  const auto address = addressOf(imageArray[item], kThumbnailSize);
  if (address) requested_.push_back(*address);
  cell->loadImageAt(address);
  return cell;
}

void ActivityPhotoView::didSelectItem(plat::CollectionView&, plat::IndexPath indexPath) {
  std::vector<std::string> addresses;
  // Photos without an address are left out, and with no address at all the block is not run.
  for (const auto& image : imageArray)
    if (auto address = addressOf(image, kBrowserSize)) addresses.push_back(*address);
  if (!addresses.empty() && onSelectImageBlock) onSelectImageBlock(addresses, indexPath.row);
}
