#pragma once
// The base screen of every microblog timeline. It owns the table, the rows (this user's unsent
// posts first, then the server's posts in server order), a row-height cache by post id, the
// unsent posts of the list and a cache of the root posts of forwards, so forwards of one root
// share one model. It turns each page answer into rows, merges the interaction counters,
// favourite counts and vote results into them, and keeps the rows in step with the microblog
// change notifications posted anywhere in the module. Subclasses only fetch pages:
//
//   void loadDefaultData() override {          // and loadData / loadMoreData alike
//     MicroblogListBaseViewController::loadDefaultData();
//     const auto token = startLoad(false);
//     service->get...(..., [weak, token](const MicroblogDetailList& page) {
//       if (auto self = weak.lock()) self->loadMicroblogCounter(page, false, true, token);
//     }, ...);
//   }
//
// An answer of a superseded load is dropped: a refresh supersedes every earlier load, so a
// load-more or first page that answers after it (a cached read may answer twice) changes nothing.
// Rows, drafts, caches and the table change on the main thread only; background jobs hold the
// page weakly.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadAgainWhenBack.h"
#include "platform/ui/TableView.h"
#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/service/MicroblogHotInfo.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogServiceTypes.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "uikit/QYVTableRedraw.h"

class UIMicroblogInfo;

// The last known posting right; a new list starts with it.
std::int64_t OPTIONRIGH();
void setOPTIONRIGH(std::int64_t right);

class MicroblogListBaseViewController : public MicroblogBaseViewController,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate {
 public:
  using Post = std::shared_ptr<UIMicroblogInfo>;
  using Posts = std::vector<Post>;

  static constexpr const char* kFavoriteSourceFormat = "rar.od.irodov.weibo%@";
  static constexpr const char* kCollectionBatchGetEvent = "collection_batch_get_event";
  static constexpr const char* kBackgroundImage = "social_bg_picture";
  static constexpr const char* kBackgroundColour = "color_23";
  static constexpr const char* kCounterTimeKey = "微博-(互动计数)";
  static constexpr std::int64_t kCounterSlowThreshold = 2000;
  static constexpr std::size_t kPageSize = 20;
  // The button under a list whose first page could not load.
  static constexpr const char* kRetryKey = "MicroblogListBaseViewController_Retry";

  MicroblogListBaseViewController();
  ~MicroblogListBaseViewController() override;
  std::string className() const override { return "MicroblogListBaseViewController"; }

  void initWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId);

  void viewDidLoad() override;
  // Coming back to the list, and each minute while it is on show, its rows are drawn again: a
  // post's counts as the page it opened last read them, its time as old as it is now.
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // ---- what subclasses override
  virtual void initCellHandler();
  // The base shows the busy HUD.
  virtual void loadDefaultData();
  // The base only ends the matching animation when the network is unreachable (with the hint).
  virtual void loadData();
  virtual void loadMoreData();
  virtual Posts getDraftMicroblogs();
  virtual bool isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post);
  virtual void reloadTable(bool isFinished, bool isGetDefaultData);
  virtual long sectionIndexForMicroblogCell() { return 0; }

  // ---- page answers
  // A token for a load about to be asked: a refresh or first page (`loadMore` NO) supersedes
  // every earlier load.
  std::uint64_t startLoad(bool loadMore);
  // The one entry of every page answer. `token` 0 accepts the answer whatever loads followed.
  void loadMicroblogCounter(const MicroblogDetailList& answer, bool loadMore, bool isGetDefaultData,
                            std::uint64_t token = 0);
  void loadMicroblogCounter(const MicroblogHotWeiboList& answer, bool loadMore, bool isGetDefaultData,
                            std::uint64_t token = 0);
  // Builds the UI posts on a background queue; `success` gets the post ids, the favourite source
  // ids and the posts, in answer order, on the main queue.
  using Built = std::function<void(const std::vector<std::string>& ids,
                                   const std::vector<std::string>& sourceIds, const Posts& posts)>;
  void createDataWithInfo(const std::vector<MicroblogInfo>& items, Built success);
  // Posted unless the compose button is hidden by the component's settings.
  virtual void postOptionRightChangeNotificationWithVorgId(std::uint64_t vOrgId, std::uint64_t orgId,
                                                           std::int64_t optionRight);
  // The paging key of the last row the server knows; none when no row has one.
  std::optional<std::uint64_t> lastServerMicroBlogMID() const;

  void addObservers();
  void removeObservers();
  // Starts the pull-down refresh.
  void refreshView();
  void couldScroViewScroToTop(bool could);

  // ---- table
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // ---- state
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<MicroBlogBaseCellHandler>& cellHandler() const { return cellHandler_; }
  void setCellHandler(std::shared_ptr<MicroBlogBaseCellHandler> handler) {
    cellHandler_ = std::move(handler);
  }
  // Null until the first answer (or new post).
  const std::optional<Posts>& microBlogs() const { return microBlogs_; }
  // How many rows were put in the list the cell handlers read: each once while it stays, a page
  // its own.
  std::size_t rowsWrapped() const { return rowsWrapped_; }
  const std::map<std::string, std::string>& heightDictionary() const { return heightDictionary_; }
  const std::string& scopeType() const { return scopeType_; }
  void setScopeType(std::string type) { scopeType_ = std::move(type); }
  std::int64_t optionRight() const { return optionRight_; }
  void setOptionRight(std::int64_t right) { optionRight_ = right; }
  const Posts& drafMicroblogArray() const { return drafMicroblogArray_; }
  Posts uiRootMicroblogArray() const;
  bool isNeedReloadData() const { return isNeedReloadData_; }
  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }

 protected:
  void endRefreshing();
  void endLoadMore();
  void hideHud();

  // The callbacks of one page load. They hold the page weakly, so an answer after the page has
  // gone changes nothing. An answer goes to loadMicroblogCounter under `token`.
  MicroblogSuccess<MicroblogDetailList> pageAnswer(bool loadMore, bool isGetDefaultData, std::uint64_t token);
  MicroblogSuccess<MicroblogHotWeiboList> hotPageAnswer(bool loadMore, std::uint64_t token);
  // A failed read of the cached first page hides the HUD and starts the refresh in its place.
  MicroblogFailure cachedPageFailure();
  // A failed refresh or next page ends its animation, posts the posting right known so far when
  // `postsOptionRight`, and shows the error text when `showsError` (else only hides the HUD).
  MicroblogFailure pageFailure(bool loadMore, bool postsOptionRight, bool showsError);
  // A first page that could not load leaves the list saying why, with a button that loads it
  // again (the table's footer, until a page comes).
  void showLoadFailure(const plat::Error& error);

 public:
  // The same view, in the timelines' texts and colours, under another microblog list's table;
  // its button pulls the table again.
  static void showLoadFailureIn(plat::TableView& table, const plat::Error& error);

 private:
  std::shared_ptr<MicroblogListBaseViewController> self();
  void reloadData();
  void applyRows(const Posts& posts, bool loadMore, bool isGetDefaultData);
  void loadCounters(const std::vector<std::string>& ids);
  void loadFavorites(const std::vector<std::string>& sourceIds);
  // Reads the votes of a page's posts; a first page's (read through the timeline cache) are then
  // kept under `keptUnder` for its cards after a restart.
  void loadVotes(const std::vector<MicroblogInfo>& items, const std::string& keptUnder);
  void applyVotes(const std::vector<MicroblogVoteInfoAndResult>& votes, bool reload = true);

  void onNewMicroblog(const Post& post);
  void onNewForward(const plat::Value& object);
  void onDelete(const plat::Value& object);
  void onPraise(const plat::Value& object, bool add);
  void onComment(const plat::Value& object);
  void onFavorite(const plat::Value& object, bool add);
  void onFontSize();
  void onVote(const plat::Value& object);
  void onLogin();
  void onOptionRight(const plat::Value& object);
  long rowOf(const std::string& microblogId) const;
  void reloadRow(long row);
  const plat::Value& rowsValue();

  bool isNeedReloadData_ = false;
  QYVTableRedraw redraw_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<MicroBlogBaseCellHandler> cellHandler_;
  std::optional<Posts> microBlogs_;
  // The rows as the cell handlers read them; reset wherever the rows change.
  std::optional<plat::Value> rowsValue_;
  std::size_t rowsWrapped_ = 0;
  std::map<std::string, std::string> heightDictionary_;
  // What the first page shown is kept under in the timeline cache ("" for none).
  std::string keptUnder_;
  std::string scopeType_ = "0";
  std::int64_t optionRight_ = 0;
  // The root cache is read and appended by the building job and emptied on the main thread; the
  // background jobs hold it, never the page.
  struct RootCache {
    std::mutex mutex;
    Posts posts;
  };
  std::shared_ptr<RootCache> rootCache_ = std::make_shared<RootCache>();
  Posts drafMicroblogArray_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::uint64_t generation_ = 0;
  // A refresh that failed over the rows last had (a restart offline shows the stored list) asks
  // again, quietly, when the network returns: the list shows the latest once it can.
  plat::LoadAgainWhenBack loadAgain_;
  bool observing_ = false;
};
