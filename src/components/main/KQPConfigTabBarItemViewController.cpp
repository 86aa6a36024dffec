/*
 * Shows two in-memory lists of tab entries as a two-section grid and lets taps and drags move
 * entries within and between them. The lists are read on a background queue and handed to the main
 * queue, where they are changed and displayed. An edit alters the lists and then reloads the grid,
 * so the index paths of the grid stay in step with the vectors. Nothing reaches the service until
 * doBack, which saves copies in the background and returns to the main queue to announce the
 * change and dismiss.
 */
#include "components/main/KQPConfigTabBarItemViewController.h"

#include "components/main/KQPMainConstants.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVPersonChange.h"

namespace {

constexpr const char* kBackgroundColorKey = "common_view_background_color";

std::optional<plat::Color> skinColor(const char* key) {
  return KQPMColor::colorWithKey(key);
}

}  // namespace

KQPItemCollectionViewCell::KQPItemCollectionViewCell(plat::Rect frame) : plat::CollectionViewCell(frame) {}

// Called from cellForItem on each use of a cell; the flag keeps a recycled cell from gaining a
// second set of subviews and a second tap recognizer. It cannot move to the constructor, because
// shared_from_this needs a shared owner to exist.
void KQPItemCollectionViewCell::setUpOnce() {
  if (setUp_) return;
  setUp_ = true;
  setBackgroundColor(skinColor(kBackgroundColorKey));
  nameLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 40, 70, 20});
  nameLabel_->setFont(plat::Font::systemFont(12));
  nameLabel_->setTextAlignment(plat::TextAlignment::Center);
  iconView_ = std::make_shared<plat::ImageView>(plat::Rect{20, 9, 30, 30});
  newMark_ = std::make_shared<plat::ImageView>(plat::Rect{40, 0, 20, 20});
  newMark_->setImage(KQPMImage::imageNamed("new.png"));
  contentView()->addSubview(nameLabel_);
  contentView()->addSubview(iconView_);
  contentView()->addSubview(newMark_);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  // The cell holds the recognizer, so a strong pointer in its callback would keep both alive
  // forever.
  std::weak_ptr<KQPItemCollectionViewCell> weak =
      std::static_pointer_cast<KQPItemCollectionViewCell>(shared_from_this());
  tap->addTarget([weak](plat::GestureRecognizer&) {
    if (auto self = weak.lock()) self->onSelectItemClick();
  });
  addGestureRecognizer(tap);
}

void KQPItemCollectionViewCell::onSelectItemClick() {
  if (auto d = delegate_.lock()) d->clickKQPItemCollectionViewCellWithCell(*this);
}

// Empty until setUpOnce has made the label.
std::string KQPItemCollectionViewCell::displayText() const {
  return nameLabel_ ? nameLabel_->text() : "";
}

KQPConfigTabBarItemViewController::KQPConfigTabBarItemViewController()
    : service_(std::make_shared<KQPTabBarService>()) {}

// The grid is built empty here, and the tabs appear once the background read has come back to the
// main queue. The controller must already be held by a shared_ptr, since shared_from_this is used
// for the callbacks, the data source and the delegate.
void KQPConfigTabBarItemViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  setTitle(kqpmaincomponent_localizedString("KQPConfigTabBarItemViewController_navigation_title"));
  std::weak_ptr<KQPConfigTabBarItemViewController> weak =
      std::static_pointer_cast<KQPConfigTabBarItemViewController>(shared_from_this());
  auto back = std::make_shared<plat::Button>(plat::Rect{0, 0, 22, 22});
  back->setImage(KQPMImage::imageNamed("back.png"));
  back->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->doBack();
      },
      plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));
  const auto background = skinColor(kBackgroundColorKey);
  view()->setBackgroundColor(background);

  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->headerReferenceSize = {view()->bounds().size.width, 30};
  layout->itemSize = {70, 60};
  collectionView_ = std::make_shared<plat::CollectionView>(
      plat::Rect{0, 0, view()->bounds().size.width, view()->bounds().size.height}, layout);
  collectionView_->setAutoresizingMask(plat::kFlexibleSize);
  auto self = weak.lock();
  collectionView_->setDataSource(std::static_pointer_cast<plat::CollectionViewDataSource>(self));
  collectionView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(self));
  collectionView_->setBackgroundColor(background);
  collectionView_->registerCellClass<KQPItemCollectionViewCell>(kCellIdentifier);
  collectionView_->registerSupplementaryView(
      plat::kCollectionElementKindSectionHeader, kHeaderIdentifier,
      [](const std::string&) { return std::make_shared<plat::CollectionReusableView>(plat::Rect{}); });
  // Long press and drag moves a tile of the tabs.
  reorder_ = std::make_shared<plat::LongPressGestureRecognizer>();
  reorder_->addTarget([weak](plat::GestureRecognizer& g) {
    if (auto s = weak.lock()) s->handleReorder(g);
  });
  collectionView_->addGestureRecognizer(reorder_);
  view()->addSubview(collectionView_);

  // The closure holds its own pointer to the service, so the read can finish even if the
  // controller goes away meanwhile.
  auto service = service_;
  plat::DispatchQueue::global()->async([weak, service] { showStoredTabs(weak, *service, false); });
}

// Static and given a weak pointer, so that a slow read does not keep a closed editor alive. The
// service is used only before the main queue closure is made, so the caller has to keep it alive
// just for the length of the call.
void KQPConfigTabBarItemViewController::showStoredTabs(
    const std::weak_ptr<KQPConfigTabBarItemViewController>& weak, KQPTabBarService& service, bool refused) {
  auto selected = service.getCurItemArray();
  auto optional = service.getOptionalItemArray();
  plat::DispatchQueue::main()->async(
      [weak, refused, selected = std::move(selected), optional = std::move(optional)] {
        auto s = weak.lock();
        if (!s) return;
        // Both lists are replaced together on the main queue, right before the reload, so the grid
        // does not see one new list beside an old one.
        s->selectedArray_ = selected;
        s->optionalArray_ = optional;
        s->collectionView_->reloadData();
        if (refused) QYVPersonChange::told(false, s->view());
      });
}

void KQPConfigTabBarItemViewController::viewDidLayoutSubviews() {
  plat::ViewController::viewDidLayoutSubviews();
  // The tiles start below the navigation bar, as the platform insets a full-screen scroll view.
  auto navigation = navigationController();
  // Layout can run many times but the inset is applied once. While the navigation bar is missing
  // or hidden the flag stays false, so a later pass can still do it.
  if (insetsAdjusted_ || !collectionView_ || !navigation || navigation->isNavigationBarHidden()) return;
  const auto bar = navigation->navigationBar()->frame();
  const double top = bar.origin.y + bar.size.height;
  insetsAdjusted_ = true;
  auto insets = collectionView_->contentInset();
  insets.top = top;
  collectionView_->setContentInset(insets);
  // The inset alone does not move what is on screen. With a bar at y 20 and 44 high, top is 64,
  // and an offset of -64 puts the first header right below the bar.
  collectionView_->setContentOffset({0, -top});
}

void KQPConfigTabBarItemViewController::doBack() {
  std::weak_ptr<KQPConfigTabBarItemViewController> weak =
      std::static_pointer_cast<KQPConfigTabBarItemViewController>(shared_from_this());
  auto service = service_;
  // The lists are copied on the calling thread, so the background save does not read members that
  // the main thread may be changing.
  auto selected = selectedArray_;
  auto optional = optionalArray_;
  auto source = soucrUri_;
  plat::DispatchQueue::global()->async([weak, service, selected, optional, source] {
    if (!service->saveEditedItems(selected, optional)) {
      // The editor stays, shows the tabs that are stored and says the edit was not saved.
      showStoredTabs(weak, *service, true);
      return;
    }
    // Reached only after a successful save, so the count of new entries is not reset for an edit
    // that was refused.
    KQPWendel::instance()->triggerEvent({}, KQPEventHandlerNewTableItemNumber,
                                        plat::Value::dictionary({{KQPNewItemLatestNumberParamKey, 0}}));
    // The notification is posted even if the editor is gone by then, because the saved tabs have
    // changed either way; only the dismissal needs the controller. It carries the page to select,
    // or an empty value when none was set.
    plat::DispatchQueue::main()->async([weak, source] {
      plat::NotificationCenter::defaultCenter()->post(KQPTabBarItemHadEditedNotification,
                                                      source ? plat::Value(*source) : plat::Value());
      if (auto s = weak.lock()) s->dismissViewController(true);
    });
  });
}

long KQPConfigTabBarItemViewController::numberOfSections(plat::CollectionView&) {
  return 2;
}

long KQPConfigTabBarItemViewController::numberOfItems(plat::CollectionView&, long section) {
  // Section 0 is the current tabs and any other section the optional pages; cellForItem picks its
  // list in the same way.
  return static_cast<long>(section == 0 ? selectedArray_.size() : optionalArray_.size());
}

plat::CollectionViewCellPtr KQPConfigTabBarItemViewController::cellForItem(plat::CollectionView& view,
                                                                           plat::IndexPath indexPath) {
  auto reused = view.dequeueReusableCell(kCellIdentifier, indexPath);
  auto cell = std::dynamic_pointer_cast<KQPItemCollectionViewCell>(reused);
  if (!cell) return reused;
  cell->setUpOnce();
  const auto& list = indexPath.section == 0 ? selectedArray_ : optionalArray_;
  // A path outside the list gets a cell that is not filled in, instead of a read past the end of
  // the vector.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list.size()) return cell;
  const auto& item = list[static_cast<std::size_t>(indexPath.row)];
  cell->componentNameLabel()->setText(item.showName);
  cell->componentIconView()->setImage(KQPResourceValues::kqp_imageNamed(item.normalIconPath));
  // Set to hidden or shown on each use, since a recycled cell keeps the state of its former entry.
  cell->showNewImage()->setHidden(!item.isNew);
  cell->setDelegate(std::static_pointer_cast<KQPConfigTabBarItemViewController>(shared_from_this()));
  return cell;
}

std::shared_ptr<plat::CollectionReusableView> KQPConfigTabBarItemViewController::viewForSupplementaryElement(
    plat::CollectionView& view, const std::string& kind, plat::IndexPath indexPath) {
  auto header = view.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath);
  if (!header) return header;
  header->setBackgroundColor(skinColor("KQPConfigTabBarItemViewControllerSectionHeaderViewBackgroundColor"));
  // Header views are recycled. The tag finds a label added earlier, so one is built only for a
  // header that has none, and just its text changes after that.
  auto label = header->viewWithTagAs<plat::Label>(kHeaderLabelTag);
  if (!label) {
    const auto b = header->bounds();
    // Inset by 5 on each side: a header of 320 by 30 gives a label of 310 by 20.
    label = std::make_shared<plat::Label>(
        plat::Rect{b.origin.x + 5, b.origin.y + 5, b.size.width - 10, b.size.height - 10});
    label->setTag(kHeaderLabelTag);
    label->setFont(plat::Font::boldSystemFont(12));
    if (auto c = skinColor("KQPConfigTabBarItemViewControllerSectionHeaderViewLabelTextColor"))
      label->setTextColor(*c);
    header->addSubview(label);
  }
  label->setText(kqpmaincomponent_localizedString(indexPath.section == 0
                                                      ? "KQPConfigTabBarItemViewController_selected_tab"
                                                      : "KQPConfigTabBarItemViewController_option_tab"));
  return header;
}

std::optional<plat::Size> KQPConfigTabBarItemViewController::sizeForItem(plat::CollectionView&,
                                                                         plat::IndexPath) {
  // Must agree with the itemSize set in viewDidLoad and with the fixed subview frames in
  // setUpOnce.
  return plat::Size{70, 60};
}

std::optional<plat::Size> KQPConfigTabBarItemViewController::referenceSizeForHeader(plat::CollectionView&,
                                                                                    long) {
  // Reads the width at the time of the call, so headers follow a view whose width has changed
  // since loading.
  return plat::Size{view()->bounds().size.width, 30};
}

bool KQPConfigTabBarItemViewController::canMoveItemAtIndexPath(plat::IndexPath indexPath) const {
  return indexPath.section == 0;
}

// Moves one entry within the tabs and ignores a path in another section, a row out of range or a
// move onto itself.
void KQPConfigTabBarItemViewController::willMoveItem(plat::IndexPath from, plat::IndexPath to) {
  if (from.section != 0 || to.section != 0) return;
  const auto n = static_cast<long>(selectedArray_.size());
  if (from.row < 0 || from.row >= n || to.row < 0 || to.row >= n || from.row == to.row) return;
  auto entry = selectedArray_[static_cast<std::size_t>(from.row)];
  selectedArray_.erase(selectedArray_.begin() + from.row);
  // The target row counts in the list after the removal. Moving row 0 to row 2 in A B C D first
  // leaves B C D and then gives B C A D. Because the row is below the old size, it is at most the
  // end of the shortened list, where inserting is still valid.
  selectedArray_.insert(selectedArray_.begin() + to.row, std::move(entry));
}

// Remembers the tile under the finger when the press begins and moves it only when the press ends.
// The path is empty when the point is not on a tile, and then no drag starts or the drop is
// ignored.
void KQPConfigTabBarItemViewController::handleReorder(plat::GestureRecognizer& recognizer) {
  const auto at = collectionView_->indexPathForItemAtPoint(recognizer.locationInView(collectionView_.get()));
  switch (recognizer.state()) {
    case plat::GestureRecognizer::State::Began:
      dragFrom_ = at && canMoveItemAtIndexPath(*at) ? at : std::nullopt;
      break;
    case plat::GestureRecognizer::State::Ended:
      // A tile can only be dropped on another place among the tabs.
      if (dragFrom_ && at && at->section == 0) {
        willMoveItem(*dragFrom_, *at);
        collectionView_->reloadData();
      }
      dragFrom_.reset();
      break;
    case plat::GestureRecognizer::State::Cancelled:
    case plat::GestureRecognizer::State::Failed:
      dragFrom_.reset();
      break;
    // Movement in between changes nothing, so the tiles stay where they are until the drop.
    default:
      break;
  }
}

// A tap moves an entry to the other list: an optional page goes to the end of the tabs and loses
// its new mark, a tab goes to the front of the optional pages.
void KQPConfigTabBarItemViewController::clickKQPItemCollectionViewCellWithCell(
    KQPItemCollectionViewCell& cell) {
  const auto path = collectionView_->indexPathForCell(cell);
  if (!path) return;
  const auto row = static_cast<std::size_t>(path->row);
  if (path->section == 1) {
    if (row >= optionalArray_.size()) return;
    // Copied before the erase, which destroys or overwrites the element in the vector.
    auto entry = optionalArray_[row];
    entry.isNew = false;
    optionalArray_.erase(optionalArray_.begin() + path->row);
    selectedArray_.push_back(std::move(entry));
  } else {
    // A sticky tab ignores the tap, so it cannot be removed here.
    if (row >= selectedArray_.size() || selectedArray_[row].stick) return;
    auto entry = selectedArray_[row];
    selectedArray_.erase(selectedArray_.begin() + path->row);
    optionalArray_.insert(optionalArray_.begin(), std::move(entry));
  }
  collectionView_->reloadData();
}
