#pragma once
// A collection of items in sections, placed by a flow layout (CollectionViewFlowLayout.h) in a
// scroll view. Only the items (and headers and footers) that meet the bounds have views; a view
// leaving the bounds goes back to the reuse queue of its identifier. Cells and supplementary
// views must be registered under their identifiers before they are dequeued. Item updates
// (insert, delete, reload, batch) read the data again.
//
// A user's tap on an item (touches, or userSelectItem): shouldSelectItem (which can refuse),
// the other selected items deselected when only one may be, the item selected, didSelectItem;
// with multiple selection a tap on a selected item deselects it (shouldDeselectItem,
// didDeselectItem).

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace plat {

inline constexpr const char* kCollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual long numberOfSections(CollectionView& /*view*/) { return 1; }
  virtual long numberOfItems(CollectionView& view, long section) = 0;
  virtual CollectionViewCellPtr cellForItem(CollectionView& view, IndexPath indexPath) = 0;
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& /*view*/,
                                                                              const std::string& /*kind*/,
                                                                              IndexPath /*indexPath*/) {
    return nullptr;
  }
};

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool shouldSelectItem(CollectionView& /*view*/, IndexPath /*indexPath*/) { return true; }
  virtual void didSelectItem(CollectionView& /*view*/, IndexPath /*indexPath*/) {}
  virtual bool shouldDeselectItem(CollectionView& /*view*/, IndexPath /*indexPath*/) { return true; }
  virtual void didDeselectItem(CollectionView& /*view*/, IndexPath /*indexPath*/) {}
  virtual void willDisplayCell(CollectionView& /*view*/, CollectionViewCell& /*cell*/,
                               IndexPath /*indexPath*/) {}
  virtual void didEndDisplayingCell(CollectionView& /*view*/, CollectionViewCell& /*cell*/,
                                    IndexPath /*indexPath*/) {}
  // Flow layout answers (nullopt: the layout's own value).
  virtual std::optional<Size> sizeForItem(CollectionView& /*view*/, IndexPath /*indexPath*/) {
    return std::nullopt;
  }
  virtual std::optional<EdgeInsets> insetForSection(CollectionView& /*view*/, long /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<double> minimumLineSpacingForSection(CollectionView& /*view*/, long /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView& /*view*/,
                                                                  long /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<Size> referenceSizeForHeader(CollectionView& /*view*/, long /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<Size> referenceSizeForFooter(CollectionView& /*view*/, long /*section*/) {
    return std::nullopt;
  }
};

class CollectionView : public ScrollView {
 public:
  using CellFactory = std::function<CollectionViewCellPtr(const std::string& reuseIdentifier)>;
  using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>(const std::string&)>;
  enum class ScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

  CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
  std::string className() const override { return "CollectionView"; }

  std::shared_ptr<CollectionViewFlowLayout> layout() const { return layout_; }
  void setLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
  std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_.lock(); }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }

  void registerCell(const std::string& identifier, CellFactory factory);
  template <class T>
  void registerCellClass(const std::string& identifier) {
    registerCell(identifier, [](const std::string&) { return std::make_shared<T>(Rect{}); });
  }
  void registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                 SupplementaryFactory factory);
  // Null (with a warning) for an identifier that was never registered.
  CollectionViewCellPtr dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                           const std::string& identifier,
                                                                           IndexPath indexPath);

  void reloadData();
  void reloadItems(const std::vector<IndexPath>& items) {
    (void)items;
    reloadData();
  }
  void insertItems(const std::vector<IndexPath>& items) {
    recordUpdates(ItemUpdate::Kind::Insert, items);
    reloadData();
  }
  void deleteItems(const std::vector<IndexPath>& items) {
    recordUpdates(ItemUpdate::Kind::Delete, items);
    reloadData();
  }
  void reloadSections(const std::vector<long>& sections) {
    (void)sections;
    reloadData();
  }
  void moveItem(IndexPath from, IndexPath to) {
    (void)from;
    (void)to;
    reloadData();
  }
  // A record of the last 256 inserts and deletes asked of the view (tests read what a screen
  // animated): `batch` numbers the batch update that asked it, from 1; 0 outside a batch.
  struct ItemUpdate {
    enum class Kind { Insert, Delete };
    Kind kind;
    IndexPath indexPath;
    int batch = 0;
  };
  const std::vector<ItemUpdate>& itemUpdates() const { return itemUpdates_; }
  int batchUpdateCount() const { return batches_; }

  // Runs the updates, reads the data again, then the completion (with true).
  void performBatchUpdates(const std::function<void()>& updates,
                           const std::function<void(bool)>& completion = nullptr);

  long numberOfSections();
  long numberOfItems(long section);
  // The item's frame in the content (null rectangle for no such item).
  Rect frameForItem(IndexPath indexPath);
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  CollectionViewCellPtr cellForItem(IndexPath indexPath);
  std::vector<CollectionViewCellPtr> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleItems();
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell);
  std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& kind, long section);

  void selectItem(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position);
  void deselectItem(IndexPath indexPath, bool animated);
  std::vector<IndexPath> indexPathsForSelectedItems() const;
  void scrollToItem(IndexPath indexPath, ScrollPosition position, bool animated);
  void userSelectItem(IndexPath indexPath);

  void layoutSubviews() override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 protected:
  void contentOffsetDidChange() override;
  void boundsSizeDidChange(Size oldSize) override;

 private:
  using Key = std::pair<int, IndexPath>;  // kind (0 cell, 1 header, 2 footer), path
  void ensureLayout();
  void layoutVisible();
  void recycle(const Key& key, const std::shared_ptr<CollectionReusableView>& view);
  void recordUpdates(ItemUpdate::Kind kind, const std::vector<IndexPath>& items) {
    for (const auto& item : items)
      itemUpdates_.push_back({kind, item, inBatch_ ? batches_ : 0});
    // Only the recent ones are of use; a long-lived view must not grow without end.
    constexpr std::size_t kKeptUpdates = 256;
    if (itemUpdates_.size() > kKeptUpdates)
      itemUpdates_.erase(itemUpdates_.begin(),
                         itemUpdates_.begin() + static_cast<long>(itemUpdates_.size() - kKeptUpdates));
  }

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
  std::vector<CollectionViewFlowLayout::Attributes> attributes_;
  bool layoutValid_ = false;
  std::map<Key, std::shared_ptr<CollectionReusableView>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> queues_;
  std::map<std::string, CellFactory> cellFactories_;
  std::map<std::string, SupplementaryFactory> supplementaryFactories_;  // kind + "/" + identifier
  std::set<IndexPath> selected_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool laying_ = false;
  std::vector<ItemUpdate> itemUpdates_;
  int batches_ = 0;
  bool inBatch_ = false;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

}  // namespace plat
