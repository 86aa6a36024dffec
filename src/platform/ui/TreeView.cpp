/*
 * Flattens a tree of items into rows_ and lets a table draw them through an adapter. Each
 * expansion, collapse or reload runs rebuild, which reads the data source afresh, prunes stale
 * expansion and reloads the table. Taps arrive from the table as row numbers, and tapRow turns
 * them into items, changes the expansion and tells the delegate. Expansion lives in two members
 * that must change together: a set of addresses for lookup and a list of owners that keeps those
 * addresses valid.
 */
#include "platform/ui/TreeView.h"

#include <algorithm>

namespace plat {

// The table's data source and delegate: rows are the tree's flattened items.
class TreeView::Adapter : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit Adapter(TreeView& tree) : tree_(&tree) {}
  // tableView() shares ownership, so the table may outlive the tree. After this the adapter
  // reports no rows instead of reaching a destroyed tree.
  void detach() { tree_ = nullptr; }

  long numberOfRows(TableView&, long) override { return tree_ ? static_cast<long>(tree_->rows_.size()) : 0; }
  TableViewCellPtr cellForRow(TableView&, IndexPath indexPath) override {
    const auto source = tree_ ? tree_->dataSource_.lock() : nullptr;
    const auto item = tree_ ? tree_->itemForRow(indexPath.row) : nullptr;
    TableViewCellPtr cell = source ? source->cellForItem(*tree_, item) : nullptr;
    // The table gets a plain cell when the data source is gone or returns null.
    return cell ? cell : std::make_shared<TableViewCell>(TableViewCell::Style::Default, "TreeViewCell");
  }
  bool canEditRow(TableView&, IndexPath indexPath) override {
    const auto source = tree_ ? tree_->dataSource_.lock() : nullptr;
    return source && source->canEditRowForItem(*tree_, tree_->itemForRow(indexPath.row));
  }
  std::optional<double> heightForRow(TableView&, IndexPath indexPath) override {
    const auto delegate = tree_ ? tree_->delegate_.lock() : nullptr;
    // Without a delegate the row's height is left to the table.
    if (!delegate) return std::nullopt;
    return delegate->heightForRowForItem(*tree_, tree_->itemForRow(indexPath.row));
  }
  void didSelectRow(TableView&, IndexPath indexPath) override {
    if (tree_) tree_->tapRow(indexPath.row);
  }

 private:
  TreeView* tree_;
};

TreeView::TreeView(Rect frame) : View(frame) {
  table_ = std::make_shared<TableView>(Rect{{0, 0}, frame.size});
  table_->setAutoresizingMask(kFlexibleSize);
  adapter_ = std::make_shared<Adapter>(*this);
  table_->setDataSource(adapter_);
  table_->setDelegate(adapter_);
  addSubview(table_);
}

TreeView::~TreeView() {
  adapter_->detach();
}

void TreeView::layoutSubviews() {
  View::layoutSubviews();
  table_->setFrame(bounds());
}

// Adds rows depth first, so an open item's children follow it directly. The row is pushed before
// the count is taken: if an open item A lists itself as a child, the first A counts 1 and opens,
// the second counts 2 and stays a plain row.
void TreeView::appendChildren(TreeViewDataSource& source, const TreeItem& parent, long level) {
  const long count = source.numberOfChildrenOfItem(*this, parent);
  for (long i = 0; i < count; ++i) {
    const auto child = source.childOfItem(*this, i, parent);
    rows_.push_back({child, level});
    // A cycle in the data cannot recurse without end: an item opens once per layout.
    if (child && expanded_.count(child.get()) &&
        std::count_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.item == child; }) == 1)
      appendChildren(source, child, level + 1);
  }
}

// Walks the whole tree, collapsed branches included, so each rebuild asks the data source about
// every reachable item and not just the shown ones.
void TreeView::collectItems(TreeViewDataSource& source, const TreeItem& parent,
                            std::set<const Object*>& held) {
  const long count = source.numberOfChildrenOfItem(*this, parent);
  for (long i = 0; i < count; ++i) {
    const auto child = source.childOfItem(*this, i, parent);
    // Each item is walked once, so a cycle in the data ends.
    if (child && held.insert(child.get()).second) collectItems(source, child, held);
  }
}

// rows_ must be complete before the table reloads, since the adapter answers from it. If the data
// source is gone, there are no rows and all expansion is forgotten.
void TreeView::rebuild() {
  rows_.clear();
  if (const auto source = dataSource_.lock()) appendChildren(*source, nullptr, 0);
  // Expansion is forgotten for items the data no longer holds. Items hidden under a collapsed
  // parent keep theirs, so opening the parent again shows them as they were.
  std::set<const Object*> held;
  if (const auto source = dataSource_.lock()) collectItems(*source, nullptr, held);
  std::erase_if(expandedItems_, [&](const TreeItem& item) {
    if (held.count(item.get())) return false;
    // The address leaves the set while the list still owns the item, so the two stay in step.
    expanded_.erase(item.get());
    return true;
  });
  table_->reloadData();
}

void TreeView::reloadData() {
  rebuild();
}

// Does not run rebuild, so items added to or removed from the data need reloadData.
void TreeView::reloadRows() {
  std::vector<IndexPath> visible = table_->indexPathsForVisibleRows();
  if (!visible.empty()) table_->reloadRows(visible, TableView::RowAnimation::None);
}

void TreeView::expandRowForItem(const TreeItem& item, bool) {
  // Only an item that has a row can be expanded; hidden, unknown or already open items are
  // ignored.
  if (!item || !indexPathForItem(item) || expanded_.count(item.get())) return;
  expanded_.insert(item.get());
  expandedItems_.push_back(item);
  rebuild();
}

void TreeView::collapseRowForItem(const TreeItem& item, bool) {
  // erase returns 0 for an item that was not expanded, which makes the call do nothing. Open items
  // below it stay in the set and show open again later.
  if (!item || !expanded_.erase(item.get())) return;
  std::erase(expandedItems_, item);
  rebuild();
}

bool TreeView::isCellForItemExpanded(const TreeItem& item) const {
  return item && expanded_.count(item.get()) > 0;
}

// An item that appears in several rows gets the level of its topmost one.
long TreeView::levelForItem(const TreeItem& item) const {
  for (const auto& row : rows_)
    if (row.item == item) return row.level;
  return -1;
}

std::vector<TreeItem> TreeView::visibleItems() const {
  std::vector<TreeItem> items;
  for (const auto& row : rows_)
    items.push_back(row.item);
  return items;
}

TreeItem TreeView::itemForRow(long row) const {
  if (row < 0 || row >= static_cast<long>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(row)].item;
}

std::optional<IndexPath> TreeView::indexPathForItem(const TreeItem& item) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].item == item) return IndexPath{0, static_cast<long>(i)};
  return std::nullopt;
}

TableViewCellPtr TreeView::cellForItem(const TreeItem& item) {
  const auto path = indexPathForItem(item);
  return path ? table_->cellForRow(*path) : nullptr;
}

void TreeView::deselectRowForItem(const TreeItem& item, bool animated) {
  if (const auto path = indexPathForItem(item)) table_->deselectRow(*path, animated);
}

// The tap is handed to the table, as tapRow is reached from the adapter's didSelectRow. Items
// without a row are ignored.
void TreeView::userTapItem(const TreeItem& item) {
  if (const auto path = indexPathForItem(item)) table_->userSelectRow(*path);
}

void TreeView::tapRow(long row) {
  // This must be an owning copy, because the rebuild below clears rows_ and the row number may
  // then mean another item.
  const auto item = itemForRow(row);
  if (!item) return;
  // Keeps the tree alive through delegate calls that may release its page.
  const auto self = shared_from_this();
  // Locked once, so the same delegate hears the whole tap and stays alive through it. Without a
  // delegate a collapsed item simply expands. Childless items toggle too, and didSelectRowForItem
  // is called even when expansion was refused.
  const auto delegate = delegate_.lock();
  if (isCellForItemExpanded(item)) {
    collapseRowForItem(item);
    if (delegate) delegate->didCollapseRowForItem(*this, item);
  } else if (delegate ? delegate->shouldExpandRowForItem(*this, item) : true) {
    expandRowForItem(item);
    if (delegate) delegate->didExpandRowForItem(*this, item);
  }
  if (delegate) delegate->didSelectRowForItem(*this, item);
}

}  // namespace plat
