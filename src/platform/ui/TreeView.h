#pragma once
// A tree of expandable rows drawn by a table. Items are objects the data source hands out (null
// is the invisible root); the rows are the root's children and, below each expanded item, its
// children, each with its depth (level 0 for the root's children).
//
// A user's tap on a row: an expanded row collapses at once (didCollapseRowForItem); a collapsed
// row is expanded only when shouldExpandRowForItem answers true (didExpandRowForItem); then
// didSelectRowForItem. expandRowForItem and collapseRowForItem in code report nothing. Rows are
// laid out again from the data source on reloadData and on every expansion or collapse; an item
// keeps its expansion across reloads while the data source still hands out the same object,
// also while a collapsed parent hides it.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/TableView.h"

namespace plat {

class TreeView;
using TreeItem = std::shared_ptr<Object>;

class TreeViewDataSource {
 public:
  virtual ~TreeViewDataSource() = default;
  virtual long numberOfChildrenOfItem(TreeView& tree, const TreeItem& item) = 0;
  virtual TreeItem childOfItem(TreeView& tree, long index, const TreeItem& item) = 0;
  virtual TableViewCellPtr cellForItem(TreeView& tree, const TreeItem& item) = 0;
  virtual bool canEditRowForItem(TreeView& /*tree*/, const TreeItem& /*item*/) { return false; }
};

class TreeViewDelegate {
 public:
  virtual ~TreeViewDelegate() = default;
  virtual double heightForRowForItem(TreeView& /*tree*/, const TreeItem& /*item*/) {
    return TableView::kDefaultRowHeight;
  }
  virtual bool shouldExpandRowForItem(TreeView& /*tree*/, const TreeItem& /*item*/) { return true; }
  virtual void didExpandRowForItem(TreeView& /*tree*/, const TreeItem& /*item*/) {}
  virtual void didCollapseRowForItem(TreeView& /*tree*/, const TreeItem& /*item*/) {}
  virtual void didSelectRowForItem(TreeView& /*tree*/, const TreeItem& /*item*/) {}
};

class TreeView : public View {
 public:
  explicit TreeView(Rect frame = {});
  ~TreeView() override;
  std::string className() const override { return "TreeView"; }

  void setDataSource(std::weak_ptr<TreeViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  void setDelegate(std::weak_ptr<TreeViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The table that draws the rows (its scroll view takes pull-to-refresh controls).
  const std::shared_ptr<TableView>& tableView() const { return table_; }
  void setTableHeaderView(ViewPtr view) { table_->setTableHeaderView(std::move(view)); }
  ViewPtr tableHeaderView() const { return table_->tableHeaderView(); }
  void setTableFooterView(ViewPtr view) { table_->setTableFooterView(std::move(view)); }
  void setSeparatorStyle(TableView::SeparatorStyle style) { table_->setSeparatorStyle(style); }
  void registerCell(const std::string& identifier, TableView::CellFactory factory) {
    table_->registerCell(identifier, std::move(factory));
  }
  TableViewCellPtr dequeueReusableCell(const std::string& identifier) {
    return table_->dequeueReusableCell(identifier);
  }

  void reloadData();
  // Cells of the rows in view asked for again.
  void reloadRows();
  void expandRowForItem(const TreeItem& item, bool animated = false);
  void collapseRowForItem(const TreeItem& item, bool animated = false);
  bool isCellForItemExpanded(const TreeItem& item) const;
  // The depth of a shown item; -1 when it is not shown.
  long levelForItem(const TreeItem& item) const;
  // The shown items, top to bottom.
  std::vector<TreeItem> visibleItems() const;
  TreeItem itemForRow(long row) const;
  std::optional<IndexPath> indexPathForItem(const TreeItem& item) const;
  // The cell of a shown item in view; null otherwise.
  TableViewCellPtr cellForItem(const TreeItem& item);
  void deselectRowForItem(const TreeItem& item, bool animated);
  void setContentOffset(Point offset, bool animated) { table_->setContentOffset(offset, animated); }

  // What the user does.
  void userTapItem(const TreeItem& item);

  void layoutSubviews() override;

 private:
  class Adapter;
  struct Row {
    TreeItem item;
    long level = 0;
  };
  void rebuild();
  void appendChildren(TreeViewDataSource& source, const TreeItem& parent, long level);
  void collectItems(TreeViewDataSource& source, const TreeItem& parent, std::set<const Object*>& held);
  void tapRow(long row);

  std::shared_ptr<TableView> table_;
  std::shared_ptr<Adapter> adapter_;
  std::weak_ptr<TreeViewDataSource> dataSource_;
  std::weak_ptr<TreeViewDelegate> delegate_;
  std::vector<Row> rows_;
  std::set<const Object*> expanded_;
  // Keeps the expanded items alive so their addresses stay theirs.
  std::vector<TreeItem> expandedItems_;
};

}  // namespace plat
