#pragma once
// The base of the message box's interaction lists: a plain table with pull-to-refresh and
// load-more, the rows, and a cache of the post models made so far. A subclass asks one page of
// interaction-service records and says, per record, which post it concerns and how its row is
// made; the base fetches the page's posts in one batch, builds the rows off the main thread and
// shows them:
//
//   class MyList : public MicroblogMessageBoxBaseViewController {
//     std::uint64_t unreadKind() const override { return 2; }
//     void requestPage(std::uint64_t maxId, PageSuccess ok, Failure failed) override;
//     std::optional<std::uint64_t> nextMaxId() const override;
//   };
//
// A refresh replaces the rows only when its new rows are ready, so a failed post fetch leaves
// the rows shown; an answer of a load that a later refresh superseded is dropped. Builds run one
// at a time on the page's own queue, the only place the post cache grows.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/TableView.h"
#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "uikit/QYVTableRedraw.h"

class MicroblogMessageBoxBaseViewController : public MicroblogBaseViewController,
                                              public plat::TableViewDataSource,
                                              public plat::TableViewDelegate {
 public:
  static constexpr const char* kBusinessType = "MICROBLOG";
  static constexpr std::uint64_t kFirstMaxId = 9223372036854775807ull;
  static constexpr std::size_t kPageSize = 10;
  static constexpr std::int64_t kSlowThreshold = 2000;
  static constexpr const char* kBackgroundColour = "microblog_page_view_background_color";
  static constexpr const char* kTableColour = "microblog_messagebox_bg_color";
  static constexpr const char* kBackgroundImage = "social_bg_picture";
  static constexpr const char* kAvatarChanged = "PersonAvatarChanged";
  static constexpr const char* kPlaceholderKey = "AtMyReplyViewController.loadData";

  using Row = std::shared_ptr<plat::Object>;
  // One record of a page: the post it concerns (empty for none) and, for a record that gives a
  // row, how the row is made from its post (run off the main thread).
  struct Record {
    std::string postId;
    std::function<Row(const UIMicroblogInfo::Ptr& post)> makeRow;
  };
  struct Page {
    bool countIsZero = false;  // the page's total "count" was 0 (only some lists stop on it)
    std::size_t recordCount = 0;
    std::vector<Record> records;
    // Kept by the subclass once the page is shown (its next-page key).
    std::function<void()> keep;
  };
  using PageSuccess = std::function<void(Page page)>;
  using Failure = std::function<void(const plat::Error& error)>;
  struct TimeKeys {
    std::string firstPage, nextPage, posts;
  };

  MicroblogMessageBoxBaseViewController();
  ~MicroblogMessageBoxBaseViewController() override;
  std::string className() const override { return "MicroblogMessageBoxBaseViewController"; }

  void viewDidLoad() override;
  // The rows' times are said again on coming back and each minute on show (QYVTableRedraw).
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  virtual void initCellHandler() {}
  void loadData();
  void loadMoreData();
  // Sets the load-more control's no-more flag to the negation and reloads the table.
  void reloadTable(bool mayHaveMore);

  // ---- table
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<MicroBlogBaseCellHandler>& cellHandler() const { return cellHandler_; }
  // None before the first answer.
  const std::optional<std::vector<Row>>& dataArray() const { return dataArray_; }
  // How many rows had their height laid out: once each while the list holds them, whatever the
  // pages after.
  std::size_t rowsMeasured() const { return rowsMeasured_; }
  std::vector<UIMicroblogInfo::Ptr> msgUIMicroblogArray() const;

 protected:
  void setCellHandler(std::shared_ptr<MicroBlogBaseCellHandler> handler) {
    cellHandler_ = std::move(handler);
  }
  // The unread kind the list clears when it asks its first page.
  virtual std::uint64_t unreadKind() const = 0;
  virtual void requestPage(std::uint64_t maxId, PageSuccess success, Failure failure) = 0;
  // The key of the page after the one shown; none when nothing is shown.
  virtual std::optional<std::uint64_t> nextMaxId() const = 0;
  virtual TimeKeys timeKeys() const { return {}; }
  // Whether the total "count" of 0 ends the load at once.
  virtual bool stopsOnZeroCount() const { return false; }

 private:
  struct Cache {
    std::mutex mutex;
    std::vector<UIMicroblogInfo::Ptr> posts;
  };
  std::shared_ptr<MicroblogMessageBoxBaseViewController> self();
  void handleData(Page page, bool isLoadMore, std::uint64_t token);
  void shouldLoadMore(std::size_t recordCount, bool isLoadMore);
  void applyRows(std::vector<Row> rows, bool isLoadMore);
  void endIndicator(bool isLoadMore);
  // A first page that could not load while the box has shown nothing: the list says why under it
  // with a button that pulls it again, until a page comes (an empty one keeps its empty row).
  void showLoadFailure(const plat::Error& error);
  bool isCurrent(std::uint64_t token) const { return token == generation_; }

  std::shared_ptr<plat::TableView> tableView_;
  QYVTableRedraw redraw_;
  std::shared_ptr<MicroBlogBaseCellHandler> cellHandler_;
  std::optional<std::vector<Row>> dataArray_;
  // The same rows as the cell handlers read them, kept beside them: made again for every cell,
  // they would cost each cell the whole list.
  plat::Value rowsValue_ = plat::Value::array();
  std::vector<std::optional<double>> heights_;  // by row, as long as the row stays where it is
  std::size_t rowsMeasured_ = 0;
  std::shared_ptr<Cache> cache_ = std::make_shared<Cache>();
  std::shared_ptr<plat::DispatchQueue> buildQueue_;
  std::uint64_t generation_ = 0;
};
