/*
 * Runs the photo picker screen: it lists the albums, shows one album in a grid behind a camera
 * cell, and hands the chosen photos to a delegate. loadLibrary gets the albums, fetchAssets fills
 * assets_ from the current one, and the grid callbacks read that list. The selection lives in two
 * places that must agree, the selectedAssets_ list and a selected flag on each asset;
 * clearSelectedAlaset drops entries whose flag is off. The browser gets the same list object.
 * While photoSaving_ is set, a camera photo is being written and sending waits.
 */
#include "uikit/media/picker/QYVImagePickerController.h"

#include <algorithm>
#include <mutex>

#include "foundation/ZXUDispatch.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "foundation/device/ZXUBundleProduct.h"
#include "foundation/device/ZXUDeviceHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Bundle.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVImageHelpers.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/media/picker/QYVAssetAdditions.h"
#include "uikit/media/picker/QYVImagePickerLogic.h"

namespace {

std::string text(const char* key) {
  return QYVImagePickerLogic::localizedString(key);
}

// Replaces only the first "%@": "Up to %@" with "9" gives "Up to 9". A format without the mark
// comes back unchanged.
std::string fill(std::string format, const std::string& value) {
  const auto at = format.find("%@");
  if (at != std::string::npos) format.replace(at, 2, value);
  return format;
}

// A string that does not parse as a colour gives white instead of failing.
plat::Color hex(const char* value) {
  return qyv_colorWithHexString(value).value_or(plat::Color::whiteColor());
}

// Counts entries whose flag is still on, which can be fewer than the list's size: three entries
// with one unflagged give 2. The limit and the bottom buttons go by this count.
unsigned marked(const QYVAssetList& list) {
  return static_cast<unsigned>(
      std::count_if(list.begin(), list.end(), [](const auto& a) { return a && qyv_selected(*a); }));
}

}  // namespace

std::string AppNameString() {
  const auto& bundle = plat::Bundle::main();
  const auto localized = bundle.localizedString("CFBundleDisplayName", "", "InfoPlist");
  // A lookup without a translation can give back the key itself, so both that and an empty string
  // fall through to the plain Info dictionary entry.
  if (!localized.empty() && localized != "CFBundleDisplayName") return localized;
  return bundle.objectForInfoDictionaryKey("CFBundleDisplayName").stringValue();
}

QYVImagePickerController::QYVImagePickerController() {
  configData();
}

std::shared_ptr<QYVImagePickerController> QYVImagePickerController::initWithDelegate(
    std::weak_ptr<QYVImagePickerControllerDelegate> d) {
  auto picker = std::make_shared<QYVImagePickerController>();
  picker->delegate_ = std::move(d);
  picker->configData();
  return picker;
}

// Works only once a shared_ptr owns the picker, since shared_from_this throws without one; it
// therefore cannot be used in the constructor.
std::shared_ptr<QYVImagePickerController> QYVImagePickerController::self() {
  return std::static_pointer_cast<QYVImagePickerController>(shared_from_this());
}

// Puts the settings back to their defaults, overwriting earlier values. initWithDelegate runs it
// again after construction, so a caller sets its own limit or column count on the picker it gets
// back.
void QYVImagePickerController::configData() {
  maximumSelection_ = 9;
  shouldRemoveSelfFromNavigationController = true;
  currentAlbumIndex_ = 0;
  photoSaving_ = false;
  isOriginalPhoto = false;
  columsInRow_ = 4;
  bottomViewHeight_ = 44;
}

void QYVImagePickerController::setSelectedAssets(const QYVAssetList& assets) {
  // The contents are replaced and the list object is kept, so whoever shares selectedAssets_ goes
  // on seeing the current selection. Each entry's flag is then turned on to match.
  selectedAssets_->assign(assets.begin(), assets.end());
  for (const auto& asset : *selectedAssets_)
    if (asset) setQyv_selected(*asset, true);
}

bool QYVImagePickerController::isAccessible() {
  using Source = plat::ImagePickerController::SourceType;
  // All three sources must be present, so a device with photos but no camera gives false.
  return plat::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary) &&
         plat::ImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum) &&
         plat::ImagePickerController::isSourceTypeAvailable(Source::Camera);
}

// --- the screen ---

void QYVImagePickerController::viewDidLoad() {
  auto v = view();
  v->setBackgroundColor(plat::Color::blackColor());
  // The picker owns the navigation item, which owns the button and its closure. A strong pointer
  // in the closure would form a cycle and keep the picker alive.
  std::weak_ptr<QYVImagePickerController> weak = self();
  navigationItem().setLeftBarButtonItem(
      std::make_shared<plat::BarButtonItem>(
          QYVImagePickerLogic::imageNamed("pick_navigationbar_backitem_image_normal.png"),
          plat::BarButtonItem::Style::Plain,
          [weak](plat::BarButtonItem&) {
            auto picker = weak.lock();
            if (!picker) return;
            if (auto d = picker->delegate_.lock()) d->imagePickerControllerDidCancelPick(*picker);
          }),
      false);
  // Without a navigation controller the title views stay null, which setTitleText checks for.
  if (navigationController()) buildTitle();

  const auto bounds = v->bounds();
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  // Four columns have three gaps between them, so the side is (width - 3 * kSpacing) / 4 and a row
  // fills the width exactly.
  const double side =
      (bounds.width() - static_cast<double>(columsInRow_ - 1) * kSpacing) / static_cast<double>(columsInRow_);
  layout->itemSize = {side, side};
  layout->minimumLineSpacing = kSpacing;
  layout->minimumInteritemSpacing = kSpacing;
  collectionView_ = std::make_shared<plat::CollectionView>(
      plat::Rect{{bounds.x(), 0}, {bounds.width(), bounds.height() - bottomViewHeight_}}, layout);
  collectionView_->setAutoresizingMask(plat::kFlexibleHeight);
  collectionView_->setBackgroundColor(plat::Color::whiteColor());
  collectionView_->setContentInset({0, 0, 45, 0});
  collectionView_->registerCellClass<QYVImagePickerCell>(kAssetsCell);
  collectionView_->registerCellClass<QYVImagePickerCameraCell>(kCameraCell);
  collectionView_->setDataSource(std::weak_ptr<plat::CollectionViewDataSource>(
      std::static_pointer_cast<plat::CollectionViewDataSource>(self())));
  collectionView_->setDelegate(std::weak_ptr<plat::CollectionViewDelegate>(
      std::static_pointer_cast<plat::CollectionViewDelegate>(self())));
  v->addSubview(collectionView_);
  placeGridBelowBar();
  buildBottomBar();
  // Comes last because the reply reloads collectionView_ and sets the title, which must exist by
  // then.
  loadLibrary();
}

// The bar lies over the page: the grid starts where it ends, so no row hides under it.
void QYVImagePickerController::placeGridBelowBar() {
  if (!collectionView_) return;
  // Stays 0 when there is no bar or it is hidden, so the grid then starts at the top of the page.
  // viewWillAppear repeats this placement, as the bar can change while another screen is shown.
  double top = 0;
  if (const auto nav = navigationController(); nav && !nav->isNavigationBarHidden())
    if (const auto bar = nav->navigationBar()) top = bar->frame().maxY();
  const auto bounds = view()->bounds();
  // On a page 568 high with a bar ending at 64 and a bottom panel of 44, the grid is 568 - 44 - 64
  // = 460 high and ends where the panel begins.
  collectionView_->setFrame({{bounds.x(), top}, {bounds.width(), bounds.height() - bottomViewHeight_ - top}});
}

void QYVImagePickerController::buildTitle() {
  titleView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {175, 66}});
  dropDownBtn_ = std::make_shared<plat::Button>(titleView_->bounds());
  std::weak_ptr<QYVImagePickerController> weak = self();
  dropDownBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto picker = weak.lock()) picker->openAlbumList();
      },
      plat::kTouchUpInside);
  // The sizes of the label and the arrow's position are provisional; setTitleText lays them out
  // for the actual text.
  titleLable_ = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {100, 20}});
  titleLable_->setFont(plat::Font::systemFont(17));
  dropDownImgView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {10, 5}});
  dropDownImgView_->setImage(QYVImagePickerLogic::imageNamed("QYV_topnav_popover.png"));
  dropDownBtn_->addSubview(titleLable_);
  dropDownBtn_->addSubview(dropDownImgView_);
  titleView_->addSubview(dropDownBtn_);
  navigationItem().setTitleView(titleView_);
  setTitleText(text("QYVImagePickerController_SelectAlbum"));
}

// Lays out label, button and arrow afresh for each title. A label 100 wide gives a button of 100 +
// 10 + 8 = 118, centred in the title view, with the arrow at x = 105 inside it.
void QYVImagePickerController::setTitleText(const std::string& title) {
  if (!titleLable_) return;
  titleLable_->setText(title);
  titleLable_->sizeToFit();
  auto frame = titleLable_->frame();
  // The title view is 175 wide: less 10 for the arrow and 8 for the space around it, 157 remain,
  // so a long album name cannot push the button past its edges.
  frame.size.width = std::min(frame.width(), 157.0);
  frame.origin.x = 0;
  titleLable_->setFrame(frame);
  auto button = dropDownBtn_->frame();
  button.size.width = frame.width() + dropDownImgView_->frame().width() + 8;
  dropDownBtn_->setFrame(button);
  dropDownBtn_->setCenter({titleView_->bounds().width() * 0.5, dropDownBtn_->center().y});
  titleLable_->setCenter({titleLable_->center().x, dropDownBtn_->bounds().height() * 0.5});
  auto arrow = dropDownImgView_->frame();
  // Measured from the label's final frame, so this has to follow the label's centring. The arrow's
  // lower edge sits 5 points above the label's.
  arrow.origin = {titleLable_->frame().maxX() + 5, titleLable_->frame().maxY() - 5 - arrow.height()};
  dropDownImgView_->setFrame(arrow);
}

void QYVImagePickerController::buildBottomBar() {
  auto v = view();
  const double width = v->bounds().width();
  // The bar is one point taller than the white panel inside it, and its grey shows through as a
  // dividing line. At a page height of 568 the bar starts at 523 and the panel at 524.
  auto bar = std::make_shared<plat::View>(plat::Rect{{0, v->bounds().height() - 44 - 1}, {width, 45}});
  bar->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  bar->setBackgroundColor(hex("cccccc"));
  auto panel = std::make_shared<plat::View>(plat::Rect{{0, 1}, {width, bottomViewHeight_}});
  panel->setBackgroundColor(hex("ffffff"));
  bar->addSubview(panel);
  v->addSubview(bar);

  std::weak_ptr<QYVImagePickerController> weak = self();
  leftPreviewBtn_ = std::make_shared<plat::Button>(plat::Rect{{10, 6}, {80, 32}});
  leftPreviewBtn_->setTitle(text("QYVImagePickerController_Preview"));
  leftPreviewBtn_->setTitleColor(hex("666666"), plat::kStateNormal);
  // Greyed, yet dark enough on the white panel that a person still reads what it would do.
  leftPreviewBtn_->setTitleColor(hex("808080"), plat::kStateDisabled);
  leftPreviewBtn_->titleLabel()->setFont(plat::Font::systemFont(17));
  leftPreviewBtn_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  // A long translation shrinks to at most 60 percent, from 17 points to 10.2, to fit the button's
  // 80 points.
  leftPreviewBtn_->titleLabel()->setMinimumScaleFactor(0.6);
  leftPreviewBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto picker = weak.lock()) picker->previewSelection();
      },
      plat::kTouchUpInside);
  panel->addSubview(leftPreviewBtn_);

  // With a panel 44 high the button is 36 high, leaving 4 points above and below, and it ends 10
  // points from the right edge.
  const plat::Rect sendFrame{{width - 90 - 10, 4}, {90, bottomViewHeight_ - 8}};
  rightSendBtn_ = std::make_shared<plat::Button>(sendFrame);
  rightSendBtn_->setTitleColor(hex("ffffff"), plat::kStateNormal);
  // A near-white title on the grey box could not be read: a dark grey keeps the box's disabled look.
  rightSendBtn_->setTitleColor(hex("666666"), plat::kStateDisabled);
  rightSendBtn_->setBackgroundImage(qyv_imageWithColor(hex("0093fa"), sendFrame.size), plat::kStateNormal);
  rightSendBtn_->setBackgroundImage(qyv_imageWithColor(hex("2a83be"), sendFrame.size),
                                    plat::kStateHighlighted);
  rightSendBtn_->setBackgroundImage(qyv_imageWithColor(hex("cccccc"), sendFrame.size), plat::kStateDisabled);
  rightSendBtn_->layer().setCornerRadius(4);
  // Without clipping, the background images would cover the rounded corners.
  rightSendBtn_->setClipsToBounds(true);
  rightSendBtn_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  rightSendBtn_->titleLabel()->setMinimumScaleFactor(0.6);
  // The disabled title carries no count and is set once; the normal one is renewed in
  // updateBottomButtons.
  rightSendBtn_->setTitle(text("QYVImagePickerController_Send_Complete"), plat::kStateDisabled);
  rightSendBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto picker = weak.lock()) picker->toSendPicture();
      },
      plat::kTouchUpInside);
  panel->addSubview(rightSendBtn_);
  updateBottomButtons();
}

void QYVImagePickerController::updateBottomButtons() {
  // Can be called before the bar is built. The send button is made after the preview button, so
  // once it exists both do.
  if (!rightSendBtn_) return;
  const auto count = marked(*selectedAssets_);
  leftPreviewBtn_->setEnabled(count > 0);
  rightSendBtn_->setEnabled(count > 0);
  // At zero the button is disabled and shows its disabled title, so the normal one may keep an old
  // count. With three photos marked it ends in "(3)".
  if (count > 0)
    rightSendBtn_->setTitle(
        text("QYVImagePickerController_Send_Complete") + "(" + std::to_string(count) + ")",
        plat::kStateNormal);
}

void QYVImagePickerController::loadLibrary() {
  if (plat::AssetsLibrary::authorizationStatus() == plat::AssetsLibrary::AuthorizationStatus::Denied) {
    auto alert = std::make_shared<plat::AlertView>(
        fill(text("QYVImagePickerController_NoAlbumAuthority"), AppNameString()),
        fill(text("QYVImagePickerController_OpenAlbumAuthorityTip"), AppNameString()),
        text("QYVImagePickerController_OK"));
    alert->show();
    // The listing below is still asked: it fails with the library's own refusal (-3311), which
    // the delegate hears.
  }
  assetsLibrary_ = std::make_shared<QYVAssetsLibrary>(QYVImagePickerControllerFilterTypePhotos);
  assetsGroup_ = std::make_shared<QYVAssetsGroup>();
  // The group takes over the library's filter so that both work on the same kind of asset.
  assetsGroup_->setFilterType(assetsLibrary_->filterType());
  std::weak_ptr<QYVImagePickerController> weak = self();
  assetsLibrary_->assetsGroupsWithCompletion([weak](const std::vector<QYVAssetsGroupPtr>* groups,
                                                    const plat::Error& error) {
    // The picker may be closed before the library replies; the reply is then dropped.
    auto picker = weak.lock();
    if (!picker) return;
    // A library that cannot be read leaves the grid with the camera cell only, and the delegate
    // hears of the failure (refused access included).
    if (!groups) {
      picker->showEmptyState();
      if (const auto d = picker->delegate_.lock()) d->failedSelectAssetWithError(picker.get(), error);
      return;
    }
    // Covers an empty album list too, where 0 >= 0 holds. Past this point groups has at least one
    // entry, which the indexing and front() below rely on.
    if (picker->currentAlbumIndex_ >= static_cast<long>(groups->size())) {
      picker->showEmptyState();
      return;
    }
    picker->assetsGroup_->setAlAssetsGroup((*groups)[static_cast<std::size_t>(picker->currentAlbumIndex_)]);
    // Has to run before the step queued below, whose reload asks numberOfItems for the new count.
    picker->fetchAssets();
    const auto name = groups->front()->valueForProperty(plat::AssetsGroup::kPropertyName).stringValue();
    plat::dispatchMainAsync([weak, name] {
      if (auto p = weak.lock()) {
        p->collectionView_->reloadData();
        p->setTitleText(name);
        p->showEmptyState();
      }
    });
  });
}

void QYVImagePickerController::fetchAssets() {
  assets_.clear();
  if (!assetsGroup_) return;
  // The block captures this and fills assets_, and the reversal follows directly, so the
  // enumeration has to finish before the call returns.
  assetsGroup_->enumerateAssetsUsingBlock([this](const std::shared_ptr<plat::Asset>& asset, long, bool*) {
    if (!asset) return;
    const auto thumbnail = qyv_adaptiveThumbNail(*asset);
    // Attached to the asset so that a cell's setAsset finds it ready and need not make it again
    // while scrolling.
    setQyv_adaptiveThumbnail(*asset, thumbnail);
    // An asset without a picture is left out altogether, so the grid has no blank cell for it.
    if (!thumbnail.isEmpty()) assets_.push_back(asset);
  });
  // The asset enumerated last comes first, right after the camera cell.
  std::reverse(assets_.begin(), assets_.end());
}

// Hides the label as well as showing it, so it is called after each change of assets_. The label
// is made on the first call and then only switched.
void QYVImagePickerController::showEmptyState() {
  if (!collectionView_) return;
  if (!emptyLabel_) {
    const auto grid = collectionView_->frame();
    const double side =
        (grid.width() - static_cast<double>(columsInRow_ - 1) * kSpacing) / static_cast<double>(columsInRow_);
    // One cell's height plus 30 points below the grid's top, which keeps the text clear of the
    // camera cell.
    emptyLabel_ = std::make_shared<plat::Label>(plat::Rect{grid.x(), grid.y() + side + 30, grid.width(), 24});
    emptyLabel_->setTextAlignment(plat::TextAlignment::Center);
    emptyLabel_->setTextColor(plat::Color::grayColor());
    emptyLabel_->setFont(plat::Font::systemFont(15));
    emptyLabel_->setText(text(kNoPhotoKey));
    view()->addSubview(emptyLabel_);
  }
  emptyLabel_->setHidden(!assets_.empty());
}

// The list is renewed even before the view is loaded; only the drawing steps need the grid.
void QYVImagePickerController::reloadData() {
  fetchAssets();
  if (!collectionView_) return;
  showEmptyState();
  collectionView_->reloadData();
  std::weak_ptr<QYVImagePickerController> weak = self();
  // Put off to a later turn of the main queue, after the reload has been requested. Item 0 is the
  // camera cell, so there is something to scroll to even in an empty album.
  plat::dispatchMainAsync([weak] {
    if (auto picker = weak.lock())
      picker->collectionView_->scrollToItem(plat::IndexPath::forItem(0, 0),
                                            plat::CollectionView::ScrollPosition::Top, true);
  });
}

// --- the grid ---

long QYVImagePickerController::numberOfItems(plat::CollectionView&, long) {
  // One more for the camera cell: an empty album gives 1 and twenty photos give 21.
  return static_cast<long>(assets_.size()) + 1;
}

plat::CollectionViewCellPtr QYVImagePickerController::cellForItem(plat::CollectionView& view,
                                                                  plat::IndexPath indexPath) {
  std::weak_ptr<QYVImagePickerController> weak = self();
  if (indexPath.row == 0) {
    auto cell =
        std::dynamic_pointer_cast<QYVImagePickerCameraCell>(view.dequeueReusableCell(kCameraCell, indexPath));
    if (cell)
      cell->setOpenCameraAction([weak] {
        if (auto picker = weak.lock()) picker->openCamera();
      });
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<QYVImagePickerCell>(view.dequeueReusableCell(kAssetsCell, indexPath));
  // Row 0 belongs to the camera, so row 5 shows assets_[4].
  const auto i = static_cast<std::size_t>(indexPath.row - 1);
  // A row beyond the list returns the cell unfilled instead of reading past the end.
  if (!cell || i >= assets_.size()) return cell;
  cell->setDelegate(std::weak_ptr<QYVImagePickerCellDelegate>(
      std::static_pointer_cast<QYVImagePickerCellDelegate>(self())));
  const long p = indexOfAssetInSelectedAssets(assets_[i]);
  if (p > 0) cell->setIndex(static_cast<unsigned>(p));
  // Set in both cases, because a reused cell may still carry the mark of the photo it showed
  // before.
  cell->setChoosed(p > 0);
  cell->setAsset(assets_[i]);
  return cell;
}

void QYVImagePickerController::didSelectItem(plat::CollectionView&, plat::IndexPath indexPath) {
  // The browser counts without the camera cell, so row 5 opens photo 4. Row 0 is left to the
  // camera cell's own button.
  if (indexPath.row >= 1) openBrowser(assets_, indexPath.row - 1);
}

// Gives a position counted from 1, so that 0 can mean not selected: a match in the third entry
// returns 3. Null also returns 0.
long QYVImagePickerController::indexOfAssetInSelectedAssets(const std::shared_ptr<plat::Asset>& asset) const {
  if (!asset) return 0;
  const auto& url = asset->defaultRepresentation().url();
  for (std::size_t i = 0; i < selectedAssets_->size(); ++i) {
    const auto& entry = (*selectedAssets_)[i];
    // Matched by URL, since the same photo can be represented by different asset objects. The flag
    // is read from the list's entry, not from the asset passed in.
    if (entry && entry->defaultRepresentation().url() == url && qyv_selected(*entry))
      return static_cast<long>(i) + 1;
  }
  return 0;
}

std::string QYVImagePickerController::limitText() const {
  // A limit of one has its own wording; the number is filled in either way.
  return fill(text(maximumSelection_ == 1 ? "QYVImagePickerController_MaxOneSelectNumTip"
                                          : "QYVImagePickerController_MaxSelectNumTip"),
              std::to_string(maximumSelection_));
}

// Answers a tap on a cell's mark. The flag, the list and the cell's own state change together
// here, and the buttons follow; a cell without an asset is ignored.
void QYVImagePickerController::updateStateForCell(QYVImagePickerCell& cell) {
  const auto asset = cell.asset();
  if (!asset) return;
  if (cell.choosed()) {
    setQyv_selected(*asset, false);
    qyv_removeAsset(*selectedAssets_, asset);
    // Renumbers the cells on screen: of photos 1, 2 and 3, removing 2 turns 3 into 2. Cells off
    // screen get their number from cellForItem when they appear. The tapped photo's flag is
    // already off, so the loop passes over it.
    for (const auto& visible : collectionView_->visibleCells()) {
      auto other = std::dynamic_pointer_cast<QYVImagePickerCell>(visible);
      if (!other || !other->asset() || !qyv_selected(*other->asset())) continue;
      // This helper counts from 0 and is negative for an asset not found, hence the check and the
      // + 1.
      const long at = qyv_indexOfAsset(*selectedAssets_, other->asset());
      if (at >= 0) other->setIndex(static_cast<unsigned>(at + 1));
    }
  } else if (marked(*selectedAssets_) >= maximumSelection_) {
    // Returns before the toggle below, so with nine of nine marked a tenth tap shows the message
    // and leaves the cell as it was.
    showHUD(true, limitText());
    return;
  } else {
    setQyv_selected(*asset, true);
    selectedAssets_->push_back(asset);
    cell.setIndex(static_cast<unsigned>(selectedAssets_->size()));
  }
  // The cell still holds its old state here, so one negation serves both selecting and
  // deselecting.
  cell.setChoosed(!cell.choosed());
  updateBottomButtons();
}

void QYVImagePickerController::clearSelectedAlaset() {
  // Collected first and removed afterwards, because removing from the list while looping over it
  // would invalidate the loop.
  QYVAssetList unmarked;
  for (const auto& asset : *selectedAssets_)
    if (asset && !qyv_selected(*asset)) unmarked.push_back(asset);
  for (const auto& asset : unmarked)
    qyv_removeAsset(*selectedAssets_, asset);
}

// --- completing ---

bool QYVImagePickerController::callCompletion(QYVImagePickerController* picker, bool takingPhoto,
                                              bool onlyComplete) {
  // Calls just the first method the delegate answers, from the most detailed down, and returns
  // whether one was called. onlyComplete stops before the two select methods. DidSelectAssets
  // cannot tell a camera photo from a picked one, so with takingPhoto set and only that method
  // answered the result is false.
  auto d = delegate_.lock();
  if (!d) return false;
  auto& selection = *selectedAssets_;
  if (d->answers(Method::DidCompleteAssetsTakingPhotoOriginal)) {
    d->didCompleteAssets(picker, selection, takingPhoto, isOriginalPhoto);
  } else if (d->answers(Method::DidCompleteAssets)) {
    d->didCompleteAssets(picker, selection);
  } else if (onlyComplete) {
    return false;
  } else if (d->answers(Method::DidSelectAssetsTakingPhoto)) {
    d->didSelectAssets(picker, selection, takingPhoto);
  } else if (!takingPhoto && d->answers(Method::DidSelectAssets)) {
    d->didSelectAssets(picker, selection);
  } else {
    return false;
  }
  return true;
}

void QYVImagePickerController::toSendPicture() {
  // A camera photo still being written is not in the selection yet; its own completion reports to
  // the delegate when it is done.
  if (photoSaving_) return;
  // Done before the empty check: photos unmarked since they were added must neither be sent nor
  // count as a selection.
  clearSelectedAlaset();
  if (selectedAssets_->empty()) {
    showHUD(true, text("QYVImagePickerController_NoSelectPhotoTip"));
    return;
  }
  callCompletion(this, false);
}

bool QYVImagePickerController::beingPresentedModally() const {
  if (auto nav = navigationController(); nav && nav->presentingViewController()) {
    const auto& stack = nav->viewControllers();
    // A presented navigation controller counts only if the picker is its first screen. When the
    // picker was pushed deeper, its own presenting controller decides.
    if (!stack.empty() && stack.front().get() == this) return true;
  }
  return presentingViewController() != nullptr;
}

void QYVImagePickerController::dealCompleteWithAlaset(const std::shared_ptr<plat::Asset>& asset) {
  if (photoSaving_) return;
  // Taking the picker off the navigation stack below may release its last other owner; this keeps
  // it alive until the method ends.
  auto keep = self();
  clearSelectedAlaset();
  // The limit holds for an asset handed back too.
  if (asset && !qyv_containsAsset(*selectedAssets_, asset) && marked(*selectedAssets_) < maximumSelection_) {
    // Flag and list entry are set together, as the count goes by the flag and the delegate
    // receives the list.
    setQyv_selected(*asset, true);
    selectedAssets_->push_back(asset);
  }
  // A presented picker only reports; this path does not close the screen itself.
  if (beingPresentedModally()) {
    callCompletion(this, false);
    return;
  }
  auto d = delegate_.lock();
  auto nav = navigationController();
  if (d &&
      (d->answers(Method::DidCompleteAssetsTakingPhotoOriginal) || d->answers(Method::DidCompleteAssets))) {
    // The picker leaves the stack before the delegate is called, so a screen the delegate pushes
    // lands on a stack without it.
    if (shouldRemoveSelfFromNavigationController && nav) {
      auto stack = nav->viewControllers();
      std::erase_if(stack, [this](const plat::ViewControllerPtr& c) { return c.get() == this; });
      nav->setViewControllers(stack, false);
    }
    callCompletion(this, false, true);
    return;
  }
  if (d) {
    if (d->answers(Method::DidSelectAssetsTakingPhoto))
      d->didSelectAssets(nullptr, *selectedAssets_, false);
    else if (d->answers(Method::DidSelectAssets))
      d->didSelectAssets(nullptr, *selectedAssets_);
  }
  if (!nav) {
    dismissViewController(true);
    return;
  }
  const auto& stack = nav->viewControllers();
  // With four screens the target is stack[1], two below the top; with five it is stack[2]. A
  // shorter stack is left as it is.
  if (stack.size() >= 4) nav->popToViewController(stack[stack.size() - 3], true);
}

// --- the browser ---

void QYVImagePickerController::previewSelection() {
  if (!selectedAssets_->empty()) openBrowser(*selectedAssets_, 0);
}

void QYVImagePickerController::openBrowser(const QYVAssetList& list, long index) {
  // The assets are wrapped in plat::Value for the browser's initialiser; the plain list is handed
  // over separately below.
  std::vector<plat::Value> values(list.begin(), list.end());
  auto browser = QYVMultiPhotoController::initWithImage(values, values);
  browser->setPhotoIndex(index);
  browser->pickDelegate = std::static_pointer_cast<QYVMultiPhotoControllerForPickDelegate>(self());
  browser->setActionDelegate(std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(self()));
  browser->setShowViewAllPictureButtonFlag(false);
  browser->assets = list;
  // Shares the list instead of copying it, so changes the browser makes there are what
  // toSendPicture reads. viewWillAppear brings buttons and grid into line on return.
  browser->selectedAssets = selectedAssets_;
  browser->maximumSelection = maximumSelection_;
  browser->setNavigationBarHidden(false, true);
  qyv_pushViewController(*this, browser, true, nullptr);
}

void QYVImagePickerController::closeQYVMultiPhotoController(QYVMultiPhotoController&) {
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

// --- the camera ---

void QYVImagePickerController::openCamera() {
  // Checked before the camera opens, so nobody takes a photo that would exceed the limit.
  if (marked(*selectedAssets_) >= maximumSelection_) {
    showHUD(true, limitText());
    return;
  }
  const auto tip = fill(text("QYVImagePickerController_OpenCameraAuthorityTip"), zxu_displayNameString());
  if (!zxu_canAccessCamera()) {
    auto alert = std::make_shared<plat::AlertView>(text("QYVImagePickerController_NoCameraAuthority"), tip,
                                                   text("QYVImagePickerController_OK"));
    alert->show();
    return;
  }
  // Creating or presenting the camera can throw; the user then sees a message and cameraPicker_
  // keeps its former value, as it is assigned last.
  try {
    auto camera = std::make_shared<plat::ImagePickerController>();
    camera->setSourceType(plat::ImagePickerController::SourceType::Camera);
    camera->setAllowsEditing(false);
    camera->setPickerDelegate(std::static_pointer_cast<plat::ImagePickerControllerDelegate>(self()));
    presentViewController(camera, true);
    cameraPicker_ = camera;
  } catch (const std::exception&) {
    showHUD(true, text("QYVImagePickerController_UseCameraError"));
  }
}

void QYVImagePickerController::imagePickerControllerDidCancel(plat::ImagePickerController&) {
  dismissViewController(true);
  cameraPicker_.reset();
}

void QYVImagePickerController::didFinishPickingMediaWithInfo(plat::ImagePickerController&,
                                                             const plat::Value& info) {
  // The camera closes first, even when the delegate has gone and the photo goes no further.
  dismissViewController(true);
  cameraPicker_.reset();
  auto d = delegate_.lock();
  if (!d) return;
  // Info without a usable image gives an empty one instead of failing.
  const auto image = plat::ImageObject::imageFrom(info[plat::ImagePickerController::kOriginalImageKey])
                         .value_or(plat::Image());
  // These methods deliver assets, so the photo must be saved to the library before they can be
  // called. A delegate answering none of them gets the image itself below.
  if (d->answers(Method::DidCompleteAssetsTakingPhotoOriginal) || d->answers(Method::DidCompleteAssets) ||
      d->answers(Method::DidSelectAssetsTakingPhoto)) {
    photoSaving_ = true;
    const auto copy = zxu_scaleImageForScenes(image, kPhotoScene);
    // loadLibrary may not have run yet, so a library is made when there is none.
    auto library = assetsLibrary_
                       ? assetsLibrary_
                       : std::make_shared<QYVAssetsLibrary>(QYVImagePickerControllerFilterTypePhotos);
    // Held strongly, unlike in the other closures: the picker must outlive the write, or the new
    // photo would reach neither selection nor delegate.
    auto keep = self();
    library->writeImageToSavedPhotosAlbum(copy, static_cast<int>(copy.orientation()),
                                          [keep](const QYVAssetPtr& asset, const plat::Error& error) {
                                            // The selection and the delegate belong to the main thread.
                                            plat::Task finish = [keep, asset, error] {
                                              // Cleared before the error check, since otherwise
                                              // one failed write would block sending for good.
                                              keep->photoSaving_ = false;
                                              if (!asset || error) return;
                                              // The photo joins the selection before the delegate
                                              // is called, so it is among the assets reported.
                                              setQyv_selected(*asset, true);
                                              keep->selectedAssets_->push_back(asset);
                                              keep->callCompletion(keep.get(), true);
                                            };
                                            if (plat::isMainThread())
                                              finish();
                                            else
                                              plat::dispatchMainAsync(std::move(finish));
                                          });
    return;
  }
  if (d->answers(Method::DidFinishTakingPhoto)) d->didFinishTakingPhoto(this, image);
}

// --- appearing, the album list, the toast ---

void QYVImagePickerController::viewWillAppear(bool) {
  // Comes before the buttons and the grid are renewed, so that photos unmarked in the browser are
  // gone from count, numbers and marks alike.
  clearSelectedAlaset();
  updateBottomButtons();
  placeGridBelowBar();
  if (auto nav = navigationController()) {
    if (auto gesture = nav->interactivePopGestureRecognizer()) {
      // Swiping back is off while the picker is shown. viewWillDisappear undoes both settings, so
      // the two methods must be changed together.
      gesture->setEnabled(false);
      qyv_setDisableInteractivePopGestureRecognizer(*this, true);
    }
  }
  if (collectionView_) collectionView_->reloadData();
}

void QYVImagePickerController::viewWillDisappear(bool) {
  if (auto nav = navigationController()) {
    if (auto gesture = nav->interactivePopGestureRecognizer()) {
      gesture->setEnabled(true);
      qyv_setDisableInteractivePopGestureRecognizer(*this, false);
    }
  }
}

void QYVImagePickerController::openAlbumList() {
  // Titles follow the order of the library's groups, because dropDownList takes the chosen row as
  // the album's index.
  std::vector<std::string> titles;
  if (assetsLibrary_ && assetsLibrary_->assetsGroups())
    for (const auto& group : *assetsLibrary_->assetsGroups())
      titles.push_back(group->valueForProperty(plat::AssetsGroup::kPropertyName).stringValue());
  // A menu with nothing in it says so; its one row chooses nothing.
  if (titles.empty()) titles.push_back(text(kNoAlbumKey));
  dropDownList_ = QYVDropDownListView::initWithType(QYVDropDownListView::kCentre, titles);
  dropDownList_->setDelegate(
      std::weak_ptr<QYVDropDownListDelegate>(std::static_pointer_cast<QYVDropDownListDelegate>(self())));
  // Added to the window, not the page, so the list can lie over the navigation bar as well. With
  // no window it is not shown.
  if (auto* window = view()->window()) window->addSubview(dropDownList_);
  if (dropDownImgView_) dropDownImgView_->setImage(QYVImagePickerLogic::imageNamed("QYV_topnav_popdown.png"));
}

void QYVImagePickerController::dropDownList(QYVDropDownListView&, plat::IndexPath indexPath) {
  const long row = indexPath.row;
  // Choosing the current album again changes nothing, which spares a reload and keeps the scroll
  // position.
  if (row == currentAlbumIndex_ || !assetsLibrary_ || !assetsLibrary_->assetsGroups()) return;
  const auto& groups = *assetsLibrary_->assetsGroups();
  // Turns away the row that stands in for an empty album list, as it has no group behind it.
  if (row < 0 || row >= static_cast<long>(groups.size())) return;
  currentAlbumIndex_ = row;
  // The group is switched before reloadData, which reads the photos from it.
  assetsGroup_->setAlAssetsGroup(groups[static_cast<std::size_t>(row)]);
  setTitleText(groups[static_cast<std::size_t>(row)]
                   ->valueForProperty(plat::AssetsGroup::kPropertyName)
                   .stringValue());
  reloadData();
}

void QYVImagePickerController::dropDownListDidFinishDropDown(QYVDropDownListView&) {
  if (dropDownImgView_) dropDownImgView_->setImage(QYVImagePickerLogic::imageNamed("QYV_topnav_popover.png"));
}

void QYVImagePickerController::showHUD(bool, const std::string& message) {
  if (message.empty()) return;
  std::weak_ptr<QYVImagePickerController> weak = self();
  // Queued on the main thread because it touches windows. If the picker has gone by then, the
  // message is dropped.
  zxu_dispatch_async(plat::DispatchQueue::main(), [weak, message] {
    if (!weak.lock()) return;
    static std::mutex hudMutex;
    std::lock_guard lock(hudMutex);
    auto window = plat::Window::keyWindow();
    // Falls back to the first window when none is key; with no window at all there is no message.
    if (!window && !plat::Window::windows().empty()) window = plat::Window::windows().front();
    if (!window) return;
    auto hud = std::make_shared<plat::ProgressHUD>(window->bounds());
    hud->setMode(plat::ProgressHUD::Mode::Text);
    hud->setMargin(10);
    hud->setYOffset(QYVMultiPhotoController::getScreenAdaptiveHeight(200));
    // The window holds the message after this function returns, so it has to leave by itself once
    // hidden, 2 seconds later.
    hud->setRemoveFromSuperViewOnHide(true);
    // Touches pass through, so the picker stays usable while the message is up.
    hud->setUserInteractionEnabled(false);
    hud->setLabelText(message);
    window->addSubview(hud);
    hud->show(true);
    hud->hide(true, 2);
  });
}
