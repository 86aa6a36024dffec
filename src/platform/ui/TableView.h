#pragma once
// A table: sections of rows in a scroll view, built from a data source and shaped by a delegate.
//
// Geometry: from the top, the table header view, then per section its header, its rows and its
// footer, then the table footer view; the content size is that total by the bounds' width. Row
// heights come from the delegate's heightForRow, else rowHeight (44). Header heights come from
// heightForHeader, else: plain tables use sectionHeaderHeight (22) only for a section with a
// title or a header view, grouped tables always use it (18). Footers alike (sectionFooterHeight,
// 22 plain, 18 grouped), except that a footer title too long for one line wraps and its footer
// grows to hold it. Headers scroll with the rows.
//
// Cells: only the rows that meet the bounds have cells. A row coming into view asks the data
// source for its cell (which takes one from the reuse queue of its identifier with
// dequeueReusableCell, or makes one); a row leaving the view has its cell queued again. The data
// is read on the first layout, on reloadData, and for the rows and sections that updates touch.
//
// A user's tap on a row (touches, or userSelectRow): shouldHighlightRow, willSelectRow (which can
// redirect or refuse), the other selected rows deselected (willDeselectRow, didDeselectRow) when
// only one row may be selected, then the row is selected and didSelectRow runs. selectRow and
// deselectRow in code call no delegate.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewHeaderFooterView.h"

namespace plat {

class TableView;

struct TableViewRowAction {
  enum class Style { Default, Destructive, Normal };
  Style style = Style::Default;
  std::string title;
  std::optional<Color> backgroundColor;
  std::function<void(const TableViewRowAction& action, IndexPath indexPath)> handler;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual long numberOfSections(TableView& /*table*/) { return 1; }
  virtual long numberOfRows(TableView& table, long section) = 0;
  virtual TableViewCellPtr cellForRow(TableView& table, IndexPath indexPath) = 0;
  virtual std::optional<std::string> titleForHeader(TableView& /*table*/, long /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> titleForFooter(TableView& /*table*/, long /*section*/) {
    return std::nullopt;
  }
  virtual bool canEditRow(TableView& /*table*/, IndexPath /*indexPath*/) { return true; }
  virtual void commitEditingStyle(TableView& /*table*/, TableViewCell::EditingStyle /*style*/,
                                  IndexPath /*indexPath*/) {}
  virtual bool canMoveRow(TableView& /*table*/, IndexPath /*indexPath*/) { return false; }
  virtual void moveRow(TableView& /*table*/, IndexPath /*from*/, IndexPath /*to*/) {}
  virtual std::vector<std::string> sectionIndexTitles(TableView& /*table*/) { return {}; }
  // The section a touched index entry goes to; below 0 goes to none (the data source may have
  // scrolled itself, as for the search entry TableView::kIndexSearch).
  virtual long sectionForSectionIndexTitle(TableView& /*table*/, const std::string& /*title*/, long index) {
    return index;
  }
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // No answer (nullopt): the table's own height.
  virtual std::optional<double> heightForRow(TableView& /*table*/, IndexPath /*indexPath*/) {
    return std::nullopt;
  }
  virtual std::optional<double> heightForHeader(TableView& /*table*/, long /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<double> heightForFooter(TableView& /*table*/, long /*section*/) {
    return std::nullopt;
  }
  virtual ViewPtr viewForHeader(TableView& /*table*/, long /*section*/) { return nullptr; }
  virtual ViewPtr viewForFooter(TableView& /*table*/, long /*section*/) { return nullptr; }
  virtual void willDisplayCell(TableView& /*table*/, TableViewCell& /*cell*/, IndexPath /*indexPath*/) {}
  virtual void didEndDisplayingCell(TableView& /*table*/, TableViewCell& /*cell*/, IndexPath /*indexPath*/) {}
  virtual bool shouldHighlightRow(TableView& /*table*/, IndexPath /*indexPath*/) { return true; }
  // Another row, or nullopt to refuse.
  virtual std::optional<IndexPath> willSelectRow(TableView& /*table*/, IndexPath indexPath) {
    return indexPath;
  }
  virtual void didSelectRow(TableView& /*table*/, IndexPath /*indexPath*/) {}
  virtual std::optional<IndexPath> willDeselectRow(TableView& /*table*/, IndexPath indexPath) {
    return indexPath;
  }
  virtual void didDeselectRow(TableView& /*table*/, IndexPath /*indexPath*/) {}
  virtual TableViewCell::EditingStyle editingStyleForRow(TableView& /*table*/, IndexPath /*indexPath*/) {
    return TableViewCell::EditingStyle::Delete;
  }
  virtual std::string titleForDeleteConfirmation(TableView& /*table*/, IndexPath /*indexPath*/) {
    return "Delete";
  }
  // Swipe actions; none: a delete action that commits the delete editing style.
  virtual std::vector<TableViewRowAction> editActionsForRow(TableView& /*table*/, IndexPath /*indexPath*/) {
    return {};
  }
  virtual void accessoryButtonTapped(TableView& /*table*/, IndexPath /*indexPath*/) {}
};

class TableView : public ScrollView {
 public:
  enum class Style { Plain, Grouped };
  enum class RowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
  enum class ScrollPosition { None, Top, Middle, Bottom };
  enum class SeparatorStyle { None, SingleLine };
  using CellFactory = std::function<TableViewCellPtr(const std::string& reuseIdentifier)>;
  using HeaderFooterFactory = std::function<std::shared_ptr<TableViewHeaderFooterView>(const std::string&)>;

  static constexpr double kDefaultRowHeight = 44;
  // The magnifier entry of a section index.
  static constexpr const char* kIndexSearch = "{search}";
  static constexpr double kPlainSectionHeight = 22;
  static constexpr double kGroupedSectionHeight = 18;
  // A grouped section's header that shows a title: room above the title, so it does not sit
  // against what lies over the table.
  static constexpr double kGroupedTitledSectionHeight = 38;

  explicit TableView(Rect frame = {}, Style style = Style::Plain);
  ~TableView() override;
  std::string className() const override { return "TableView"; }

  Style style() const { return style_; }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
  std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double h) {
    rowHeight_ = h;
    invalidate();
  }
  double sectionHeaderHeight() const { return headerHeight_; }
  void setSectionHeaderHeight(double h) {
    headerHeight_ = h;
    headerHeightSet_ = true;
    invalidate();
  }
  double sectionFooterHeight() const { return footerHeight_; }
  void setSectionFooterHeight(double h) {
    footerHeight_ = h;
    invalidate();
  }
  double estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h; }
  ViewPtr tableHeaderView() const { return tableHeader_; }
  void setTableHeaderView(ViewPtr view);
  ViewPtr tableFooterView() const { return tableFooter_; }
  void setTableFooterView(ViewPtr view);
  // Behind every row and header, covering the visible area.
  ViewPtr backgroundView() const { return backgroundView_; }
  void setBackgroundView(ViewPtr view);
  SeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(SeparatorStyle s) { separatorStyle_ = s; }
  const std::optional<Color>& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(std::optional<Color> c) { separatorColor_ = std::move(c); }
  EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(EdgeInsets e) { separatorInset_ = e; }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
  bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
  void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated = false);

  // Reuse.
  void registerCell(const std::string& identifier, CellFactory factory);
  template <class T>
  void registerCellClass(const std::string& identifier) {
    registerCell(identifier, [](const std::string& id) {
      return std::make_shared<T>(TableViewCell::Style::Default, id);
    });
  }
  void registerHeaderFooter(const std::string& identifier, HeaderFooterFactory factory);
  // A queued cell of the identifier, else a new one from its registration, else null.
  TableViewCellPtr dequeueReusableCell(const std::string& identifier);
  // The same, for an identifier that must be registered (null and a warning when it is not).
  TableViewCellPtr dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
  std::shared_ptr<TableViewHeaderFooterView> dequeueReusableHeaderFooterView(const std::string& identifier);
  // Cells waiting in the queue of an identifier.
  std::size_t queuedCellCount(const std::string& identifier) const;

  // Data.
  void reloadData();
  void reloadSections(const std::vector<long>& sections, RowAnimation animation = RowAnimation::Automatic);
  void reloadRows(const std::vector<IndexPath>& rows, RowAnimation animation = RowAnimation::Automatic);
  void insertRows(const std::vector<IndexPath>& rows, RowAnimation animation = RowAnimation::Automatic);
  void deleteRows(const std::vector<IndexPath>& rows, RowAnimation animation = RowAnimation::Automatic);
  void insertSections(const std::vector<long>& sections, RowAnimation animation = RowAnimation::Automatic);
  void deleteSections(const std::vector<long>& sections, RowAnimation animation = RowAnimation::Automatic);
  void moveRow(IndexPath from, IndexPath to);
  // Updates between these apply together at endUpdates.
  void beginUpdates();
  void endUpdates();

  long numberOfSections();
  long numberOfRows(long section);
  Rect rectForSection(long section);
  Rect rectForRow(IndexPath indexPath);
  Rect rectForHeader(long section);
  Rect rectForFooter(long section);
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);
  std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);

  // Only rows in view have cells (the table lays out first).
  TableViewCellPtr cellForRow(IndexPath indexPath);
  std::vector<TableViewCellPtr> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell);
  ViewPtr headerView(long section);
  ViewPtr footerView(long section);
  // How many cells the data source has been asked for.
  std::size_t cellRequests() const { return cellRequests_; }
  // The animation asked for by the last row reload, insertion or deletion (rows move at once
  // here; tests read which side they were to leave by).
  RowAnimation lastRowAnimation() const { return lastRowAnimation_; }

  void selectRow(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position);
  void deselectRow(IndexPath indexPath, bool animated);
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  void scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated);

  // What the user does.
  void userSelectRow(IndexPath indexPath);
  // The swipe actions of a row, and pressing one.
  std::vector<TableViewRowAction> swipeActions(IndexPath indexPath);
  void performSwipeAction(IndexPath indexPath, std::size_t index);
  // A finger drawn leftwards over a row by more than kSwipeRevealDistance shows the swipe actions
  // the delegate offers for the row (editActionsForRow) as buttons at its right (kSwipeActionMinWidth wide at
  // least, destructive ones red); pressing one hides them and runs it. A tap anywhere else in the table, a
  // drag to the right, scrolling, a reload or another row's swipe hides them without selecting anything.
  static constexpr double kSwipeRevealDistance = 30;
  static constexpr double kSwipeActionMinWidth = 74;
  std::optional<IndexPath> swipedRow() const { return swipedRow_; }
  // The buttons' strip while shown, else nil.
  ViewPtr swipeActionsView() const { return swipeActionsView_; }
  void hideSwipeActions();
  // Confirms the row's editing style (the delete or insert button of editing mode).
  void commitEditing(IndexPath indexPath);
  // Touches entry `index` of the section index: the data source names the section, which
  // scrolls to the top. Answers that section, or -1 (no index, no such entry, none named).
  long touchSectionIndex(long index);

  void layoutSubviews() override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 protected:
  void contentOffsetDidChange() override;
  void boundsSizeDidChange(Size oldSize) override;
  bool beginSideDrag(Point start, Point translation) override;
  void sideDragEnded(Point translation, bool cancelled) override;

 private:
  struct Section {
    double top = 0;
    double header = 0;
    double footer = 0;
    std::vector<double> rows;
    double height() const;
  };
  struct Update {
    enum Kind { InsertRow, DeleteRow, ReloadRow, InsertSection, DeleteSection, ReloadSection } kind;
    IndexPath path;
  };
  void invalidate();
  void ensureGeometry();
  void computeGeometry();
  void layoutVisible();
  void recycle(const IndexPath& path, const TableViewCellPtr& cell);
  void applyUpdates(std::vector<Update> updates);
  double headerHeightFor(long section);
  double footerHeightFor(long section);
  double footerTitleHeight(const std::string& title) const;
  ViewPtr makeHeader(long section, bool footer);
  void deselectAll(bool callDelegate);
  void showSwipeActions(IndexPath indexPath);

  Style style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> tableDelegate_;
  double rowHeight_ = kDefaultRowHeight;
  double headerHeight_;
  bool headerHeightSet_ = false;  // a grouped titled header keeps its own height until set
  double footerHeight_;
  double estimatedRowHeight_ = 0;
  ViewPtr tableHeader_;
  ViewPtr tableFooter_;
  SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
  std::optional<Color> separatorColor_;
  EdgeInsets separatorInset_{0, 15, 0, 0};
  ViewPtr backgroundView_;
  std::vector<Section> sections_;
  bool geometryValid_ = false;
  std::map<IndexPath, TableViewCellPtr> visible_;
  std::map<long, ViewPtr> headers_;
  std::map<long, ViewPtr> footers_;
  std::map<std::string, std::vector<TableViewCellPtr>> queues_;
  std::map<std::string, CellFactory> factories_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewHeaderFooterView>>> headerQueues_;
  std::map<std::string, HeaderFooterFactory> headerFactories_;
  std::set<IndexPath> selected_;
  std::vector<Update> pending_;
  int updateDepth_ = 0;
  std::size_t cellRequests_ = 0;
  std::optional<IndexPath> swipeCandidate_;
  std::optional<IndexPath> swipedRow_;
  ViewPtr swipeActionsView_;
  RowAnimation lastRowAnimation_ = RowAnimation::Automatic;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool allowsSelectionDuringEditing_ = false;
  bool editing_ = false;
  bool laying_ = false;
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace plat
