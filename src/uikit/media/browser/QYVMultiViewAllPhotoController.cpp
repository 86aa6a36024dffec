/*
 * Shows photo thumbnails in a three-column grid and leads from a tapped one to the full browser or
 * back to the previous screen. Cells are filled from thumbPhotoArray_: a loaded photo is drawn at
 * once, while an unloaded one gets a placeholder and starts loading, and the did-end notification
 * later refreshes its cell if that is on screen. curIndex_ selects the item to scroll to and
 * blink, which layout passes repeat. Create the controller through init or initWithThumbImage, as
 * the constructor registers no observers.
 */
#include "uikit/media/browser/QYVMultiViewAllPhotoController.h"

#include <algorithm>

#include "platform/image/ImageObject.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"

namespace {
constexpr double kStatusBarHeight = 20;
}

QYVMultiViewAllPhotoCell::QYVMultiViewAllPhotoCell(plat::Rect frame) : plat::CollectionViewCell(frame) {
  imageView_ = std::make_shared<plat::ImageView>(contentView()->bounds());
  // Aspect fill covers the square cell and overflows on the longer side, so clipping is needed to
  // keep a picture out of the neighbouring cells.
  imageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  imageView_->setAutoresizingMask(plat::kFlexibleSize);
  imageView_->setClipsToBounds(true);
  contentView()->addSubview(imageView_);
}

void QYVMultiViewAllPhotoCell::setImage(const plat::Image& image) {
  // Name, pixels and emptiness must all match before the update is skipped, so setting the same
  // picture again costs no redraw.
  const bool same =
      image.name() == image_.name() && image.samePixels(image_) && image.isEmpty() == image_.isEmpty();
  if (same) return;
  image_ = image;
  imageView_->setImage(image);
}

// Only animations on the cell's own layer are dropped. The old picture stays until cellForItem
// sets the next one, and image_ still matches what is shown.
void QYVMultiViewAllPhotoCell::prepareForReuse() {
  layer().removeAllAnimations();
}

QYVMultiViewAllPhotoController::QYVMultiViewAllPhotoController() = default;

QYVMultiViewAllPhotoController::~QYVMultiViewAllPhotoController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::shared_ptr<QYVMultiViewAllPhotoController> QYVMultiViewAllPhotoController::init() {
  auto grid = std::make_shared<QYVMultiViewAllPhotoController>();
  // Registering uses shared_from_this, so it has to follow make_shared. The index -1 means no item
  // is selected, and scrollToIndex ignores it.
  grid->addObserverForMultiPhoto();
  grid->curIndex_ = -1;
  return grid;
}

// Elements that yield no photo are left out of both lists. A grid position is later used as the
// browser's photo index, so thumbnails and pictures must correspond one to one in the same order.
std::shared_ptr<QYVMultiViewAllPhotoController> QYVMultiViewAllPhotoController::initWithThumbImage(
    const std::vector<plat::Value>& thumbImages, const std::vector<plat::Value>& images,
    const std::shared_ptr<QYVMultiPhotoControllerActionDelegate>& actionDelegate) {
  auto grid = init();
  grid->thumbPhotoArray_.emplace();
  for (const auto& element : images)
    if (auto photo = QYVMultiPhoto::photoFromValue(element)) grid->photoArray_.push_back(photo);
  for (const auto& element : thumbImages)
    if (auto photo = QYVMultiPhoto::photoFromValue(element))
      grid->thumbPhotoArray_->push_back(plat::Value(photo));
  if (actionDelegate) grid->actionDelegate_ = actionDelegate;
  return grid;
}

void QYVMultiViewAllPhotoController::addObserverForMultiPhoto() {
  auto self = std::static_pointer_cast<QYVMultiViewAllPhotoController>(shared_from_this());
  // The handlers capture the grid weakly, so they do not keep it alive, and a late notification is
  // dropped.
  std::weak_ptr<QYVMultiViewAllPhotoController> weak = self;
  auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(self, QYVMultiPhoto_LOADING_DID_END_NOTIFICATION, [weak](const plat::Notification& n) {
    if (auto grid = weak.lock()) grid->handleQYVMultiPhotoLoadingDidEndNotification(n);
  });
  center->addObserver(self, QYVMultiPhoto_FAIl_NOTIFICATION, [weak](const plat::Notification& n) {
    if (auto grid = weak.lock()) grid->handleQYVMultiPhotoLoadingFailed(n);
  });
}

// May be called before the view exists: the scroll then does nothing, and viewDidLayoutSubviews
// makes up for it from the stored index.
void QYVMultiViewAllPhotoController::setCurIndex(long index) {
  curIndex_ = index;
  scrollToIndex();
}

void QYVMultiViewAllPhotoController::viewDidLoad() {
  createContentView();
}

void QYVMultiViewAllPhotoController::createContentView() {
  initNavigationHeader();
  addCollectionView();
}

void QYVMultiViewAllPhotoController::initNavigationHeader() {
  std::weak_ptr<QYVMultiViewAllPhotoController> weak =
      std::static_pointer_cast<QYVMultiViewAllPhotoController>(shared_from_this());
  auto back =
      std::make_shared<plat::BarButtonItem>(QYVMultiPhotoLogic::imageNamed(kBackImage),
                                            plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem&) {
                                              if (auto grid = weak.lock()) grid->leftHeaderButtonClick();
                                            });
  navigationItem().setLeftBarButtonItem(back, false);
}

void QYVMultiViewAllPhotoController::leftHeaderButtonClick() {
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

void QYVMultiViewAllPhotoController::addCollectionView() {
  auto v = view();
  v->setBackgroundColor(plat::Color::blackColor());
  const auto screen = plat::Screen::main().bounds();
  v->setFrame({{0, kStatusBarHeight}, {screen.width(), screen.height() - kStatusBarHeight}});
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  // Three cells and the two gaps between them fill the row exactly: a width of 320 with a spacing
  // of 1 would give (320 - 2) / 3 = 106.
  const double side = (v->bounds().width() - 2 * kSpacing) / 3;
  layout->itemSize = {side, side};
  layout->minimumLineSpacing = kSpacing;
  layout->minimumInteritemSpacing = kSpacing;
  collectionView_ = std::make_shared<plat::CollectionView>(
      plat::Rect{{v->frame().x(), 0}, {v->bounds().width(), v->bounds().height()}}, layout);
  collectionView_->setAutoresizingMask(plat::kFlexibleHeight | plat::kFlexibleBottomMargin);
  auto self = std::static_pointer_cast<QYVMultiViewAllPhotoController>(shared_from_this());
  // The controller owns the collection view, so the view gets only weak pointers back; strong ones
  // would form a cycle.
  collectionView_->setDelegate(std::weak_ptr<plat::CollectionViewDelegate>(
      std::static_pointer_cast<plat::CollectionViewDelegate>(self)));
  collectionView_->setDataSource(std::weak_ptr<plat::CollectionViewDataSource>(
      std::static_pointer_cast<plat::CollectionViewDataSource>(self)));
  // cellForItem dequeues by this identifier and casts to this class, so both must agree with the
  // registration.
  collectionView_->registerCellClass<QYVMultiViewAllPhotoCell>(kCellIdentifier);
  collectionView_->setBackgroundColor(plat::Color::whiteColor());
  collectionView_->setAlwaysBounceVertical(true);
  v->addSubview(collectionView_);
}

long QYVMultiViewAllPhotoController::numberOfItems(plat::CollectionView&, long) {
  // A list that was never set counts as an empty grid.
  return thumbPhotoArray_ ? static_cast<long>(thumbPhotoArray_->size()) : 0;
}

plat::CollectionViewCellPtr QYVMultiViewAllPhotoController::cellForItem(plat::CollectionView& view,
                                                                        plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<QYVMultiViewAllPhotoCell>(
      view.dequeueReusableCell(kCellIdentifier, indexPath));
  // A row outside the list returns the cell unfilled instead of reading past the end.
  if (!cell || !thumbPhotoArray_ || indexPath.row < 0 ||
      indexPath.row >= static_cast<long>(thumbPhotoArray_->size()))
    return cell;
  const auto& element = (*thumbPhotoArray_)[static_cast<std::size_t>(indexPath.row)];
  // An element holds either a photo, which can load later, or a ready image, which is set directly
  // in the other branch.
  if (auto photo = element.as<QYVMultiPhoto>()) {
    const auto image = photo->underlyingImage();
    if (!image.isEmpty()) {
      cell->setImage(image);
    } else {
      // The placeholder goes in before loading starts, so a reused cell does not show another
      // item's picture while it waits.
      cell->setImage(QYVMultiPhotoLogic::imageNamed(kPlaceholderImage));
      photo->loadUnderlyingImageAndNotify(true);
      // An item that loads at once announced it before this cell was on screen.
      if (const auto now = photo->underlyingImage(); !now.isEmpty()) cell->setImage(now);
    }
  } else if (auto image = plat::ImageObject::imageFrom(element)) {
    cell->setImage(*image);
  }
  return cell;
}

void QYVMultiViewAllPhotoController::handleQYVMultiPhotoLoadingDidEndNotification(
    const plat::Notification& notification) {
  auto photo = notification.object.as<QYVMultiPhoto>();
  if (!photo || !thumbPhotoArray_ || !collectionView_) return;
  for (std::size_t i = 0; i < thumbPhotoArray_->size(); ++i) {
    // Compares the photo objects by identity, not by content, and the search ends at the first
    // match.
    if ((*thumbPhotoArray_)[i].as<QYVMultiPhoto>() != photo) continue;
    auto cell = std::dynamic_pointer_cast<QYVMultiViewAllPhotoCell>(
        collectionView_->cellForItem(plat::IndexPath::forItem(static_cast<long>(i), 0)));
    // No cell means the item is off screen; cellForItem will read the loaded image when it scrolls
    // into view.
    if (!cell) return;
    const auto image = photo->underlyingImage();
    // Loading can end without a picture, in which case the placeholder is kept.
    cell->setImage(image.isEmpty() ? QYVMultiPhotoLogic::imageNamed(kPlaceholderImage) : image);
    return;
  }
}

void QYVMultiViewAllPhotoController::scrollToIndex() {
  const long count = thumbPhotoArray_ ? static_cast<long>(thumbPhotoArray_->size()) : 0;
  // Covers an unset index, one beyond the list and a grid whose view is not built yet.
  if (curIndex_ < 0 || curIndex_ >= count || !collectionView_) return;
  const auto indexPath = plat::IndexPath::forItem(curIndex_, 0);
  // The scroll is not animated and layout is forced at once, because the cell must exist before it
  // can be fetched for the blink below.
  collectionView_->scrollToItem(indexPath, plat::CollectionView::ScrollPosition::CenteredVertically, false);
  collectionView_->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<QYVMultiViewAllPhotoCell>(collectionView_->cellForItem(indexPath));
  if (!cell) return;
  auto imageView = cell->imageView();
  imageView->setAlpha(0.8);
  // The picture starts at 0.8, fades to 0.1 in the first half and returns to 1 in the second. The
  // completion sets 1 regardless of its flag, so an interrupted blink does not leave the cell dim.
  plat::View::animateKeyframes(
      kBlinkDuration, 0, 0,
      [imageView] {
        plat::View::addKeyframe(0, 0.5, [imageView] { imageView->setAlpha(0.1); });
        plat::View::addKeyframe(0.5, 0.5, [imageView] { imageView->setAlpha(1); });
      },
      [imageView](bool) { imageView->setAlpha(1); });
}

void QYVMultiViewAllPhotoController::viewDidLayoutSubviews() {
  // The navigation controller lays the view out under its bar: the grid starts below the bar.
  if (collectionView_) {
    const auto nav = navigationController();
    const auto bar = nav && !nav->isNavigationBarHidden() ? nav->navigationBar() : nullptr;
    // The bar's lower edge is converted into this view's coordinates, since the view itself may
    // start lower: a bar ending at 64 over a view starting at 20 gives a top of 44. Without a
    // visible bar the grid starts at 0, and a negative result is clamped.
    const double top = bar ? std::max(0.0, bar->convertRectTo(bar->bounds(), view().get()).maxY()) : 0.0;
    const plat::Rect bounds = view()->bounds();
    collectionView_->setFrame({{bounds.x(), top}, {bounds.width(), std::max(0.0, bounds.height() - top)}});
  }
  // curIndex_ is not cleared, so the scroll and the blink run again after each layout pass.
  scrollToIndex();
  if (!topTitle_.empty()) setTitle(topTitle_);
}

// The selection is reported first, before any change of screen. With a live action delegate the
// full browser opens; otherwise the grid acts as a picker and closes, by a pop when it was pushed
// or a dismissal when it was presented.
void QYVMultiViewAllPhotoController::didSelectItem(plat::CollectionView&, plat::IndexPath indexPath) {
  const long i = indexPath.row;
  if (auto d = delegate_.lock(); d && d->answersDidSelectItemAtIndex()) d->didSelectItemAtIndex(i);
  if (!actionDelegate_.expired()) {
    presentMultiPhotoVC(i);
    return;
  }
  if (auto nav = navigationController(); nav && !isPresented_) {
    nav->popViewController(true);
    return;
  }
  dismissViewController(true);
}

void QYVMultiViewAllPhotoController::presentMultiPhotoVC(long index) {
  // The browser is built on the first tap and reused, with both lists copied at that moment, so
  // later changes to the arrays here do not reach it. The index and the action delegate are handed
  // over on each call.
  if (!multiPhotoController_) {
    std::vector<plat::Value> pictures, thumbs;
    for (const auto& photo : photoArray_)
      pictures.emplace_back(photo);
    if (thumbPhotoArray_) thumbs = *thumbPhotoArray_;
    multiPhotoController_ = QYVMultiPhotoController::initWithImage(pictures, thumbs);
    multiPhotoController_->setNavigationBarHidden(true, false);
  }
  multiPhotoController_->setPhotoIndex(index);
  multiPhotoController_->setActionDelegate(actionDelegate_);
  // Without a navigation controller the browser is prepared but not shown.
  if (auto nav = navigationController()) nav->pushViewController(multiPhotoController_, true);
}

void QYVMultiViewAllPhotoController::viewWillAppear(bool) {
  closePopGetsture();
}

void QYVMultiViewAllPhotoController::viewWillDisappear(bool) {
  openPopGetsture();
}

// Turns off the swipe back while the grid is on screen. The recognizer's state and this
// controller's own flag change together, here and in openPopGetsture, so the two must stay paired.
void QYVMultiViewAllPhotoController::closePopGetsture() {
  auto nav = navigationController();
  if (!nav) return;
  if (auto gesture = nav->interactivePopGestureRecognizer()) {
    gesture->setEnabled(false);
    qyv_setDisableInteractivePopGestureRecognizer(*this, true);
  }
}

// Undoes closePopGetsture as the grid leaves, because the recognizer belongs to the navigation
// controller and is shared with its other screens.
void QYVMultiViewAllPhotoController::openPopGetsture() {
  auto nav = navigationController();
  if (!nav) return;
  if (auto gesture = nav->interactivePopGestureRecognizer()) {
    gesture->setEnabled(true);
    qyv_setDisableInteractivePopGestureRecognizer(*this, false);
  }
}
