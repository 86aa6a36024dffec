#pragma once
// A forum page with a content table under its 64-point header: a plain table at
// (0, 64, view width, view height - 64) with a clear background and no separators, stretching
// with the view, whose data source and delegate are the page (cleared when the page goes, before
// the table and the chain are released). The base table has no rows; pages answer the table by
// asking their cell-handler chain (`cellHandler`, the head, held strongly) with their data.
// ForumBasePullRefreshTableViewController adds the loading operations that reach the chain.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/ui/TableView.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "uikit/QYVTableRedraw.h"

class ForumBaseTableViewController : public ForumBaseViewController,
                                     public plat::TableViewDataSource,
                                     public plat::TableViewDelegate {
 public:
  static constexpr double kHeaderHeight = 64;
  static constexpr const char* kBaseCellIdentifier = "baseTableViewCell";

  ~ForumBaseTableViewController() override;
  std::string className() const override { return "ForumBaseTableViewController"; }

  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<ForumBaseCellHandler>& cellHandler() const { return cellHandler_; }
  void setCellHandler(std::shared_ptr<ForumBaseCellHandler> handler) { cellHandler_ = std::move(handler); }

  void initContentView() override;
  // The rows are drawn again when the page comes back on show and each minute while it is on
  // show, so the times they say are as old as they are now (QYVTableRedraw).
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // A first page that could not load while the list shows nothing it loaded: the list says why
  // under it with a button that pulls it again (QYVLoadFailureView), in place of its empty row (a
  // list asks `showsLoadFailure` before it answers one), until a page comes and the list calls
  // `clearLoadFailure`.
  void showLoadFailure(const plat::Error& error);
  void showLoadFailure(const std::string& message);
  // The same view under a table of a page outside this base: `retry` loads its first page again.
  static void showLoadFailureIn(plat::TableView& table, const std::string& message,
                                std::function<void()> retry);
  static void showLoadFailureIn(plat::TableView& table, const plat::Error& error,
                                std::function<void()> retry);
  // The same for a first page not asked for because there is no network.
  void showOfflineFailure();
  void clearLoadFailure();
  bool showsLoadFailure() const { return showsLoadFailure_; }
  static constexpr const char* kRetryKey = "ForumCommon.Retry";
  // The empty lists' tip and button colours.
  static constexpr const char* kFailureTextColorKey = "forum_sectioncategorycell_categorylabel";
  static constexpr const char* kFailureButtonColorKey = "forum_commonbutton_title_color";

  // A list is filled only by the answers of its latest request. A request that starts the list
  // over (a first page or a pull, a search typed on, a tab switched back, a clear) takes a new
  // generation; a next page is asked in the generation it continues. An answer whose generation
  // is no longer the list's fills nothing, however late it comes.
  std::uint64_t generation() const { return generation_; }
  std::uint64_t nextGeneration() { return ++generation_; }

  // The scroll events of the table reach the chain through the page.
  void scrollViewDidScroll(plat::ScrollView& scrollView) override {
    ForumBaseViewController::scrollViewDidScroll(scrollView);
  }
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override {
    ForumBaseViewController::scrollViewWillBeginDragging(scrollView);
  }
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override {
    ForumBaseViewController::scrollViewDidEndDecelerating(scrollView);
  }
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) override {
    ForumBaseViewController::scrollViewDidEndDragging(scrollView, decelerate);
  }
  void scrollViewDidScrollToTop(plat::ScrollView& scrollView) override {
    ForumBaseViewController::scrollViewDidScrollToTop(scrollView);
  }

 private:
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<ForumBaseCellHandler> cellHandler_;
  // What the failure view's button does: pulls the list again; a list without a pull asks itself.
  virtual void loadFirstPageAgain();

  QYVTableRedraw redraw_;
  bool showsLoadFailure_ = false;
  std::uint64_t generation_ = 0;
};

class ForumBasePullRefreshTableViewController : public ForumBaseTableViewController {
 public:
  std::string className() const override { return "ForumBasePullRefreshTableViewController"; }

  // A pull-to-refresh control whose action runs loadData, and a load-more control whose action
  // runs loadMoreData.
  void addRefreshHeaderView();
  void addLoadMoreFooterView();
  virtual void loadData();
  virtual void loadMoreData();
};
