/*
 * Runs a scrolling list of posts that concrete timelines build on: they ask a service for pages,
 * and this code makes rows of the answers, fills in counters, favourites and votes, and keeps the
 * rows current from notifications. A load takes a token from startLoad; its answer goes to
 * loadMicroblogCounter, which has the models built on a background queue and applies them on the
 * main queue unless a newer refresh has begun. microBlogs_ holds the rows, while rowsValue_ and
 * heightDictionary_ are derived from it and must be dropped or adjusted when it changes.
 */
#include "social/microblog/timeline/MicroblogListBaseViewController.h"

#include <atomic>
#include <cstdio>
#include <set>

#include "container/KQPWendel.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogOnMain.h"
#include "social/microblog/common/MicroblogPostText.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/MicroblogWeiboBaseCellHandler.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogKeptVotes.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCManager.h"

namespace {

// The option right announced last, shared by all lists: onOptionRight stores it and a new list
// starts from it in viewDidLoad.
std::atomic<std::int64_t> lastOptionRight{0};

using microblog_main::onMain;

// Writes six decimals, so 120.5 is stored as "120.500000"; integerPart reads it back.
std::string heightText(double height) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", height);
  return text;
}

// Drops the fraction, so "120.500000" gives 120. Text that is no number gives 0, which
// heightForRow takes as having no stored height.
long long integerPart(const std::string& text) {
  try {
    return static_cast<long long>(std::stod(text));
  } catch (...) {
    return 0;
  }
}

std::shared_ptr<MicroblogNotificationObject> changeOf(const plat::Value& object) {
  return object.as<MicroblogNotificationObject>();
}

}  // namespace

std::int64_t OPTIONRIGH() {
  return lastOptionRight.load();
}
void setOPTIONRIGH(std::int64_t right) {
  lastOptionRight.store(right);
}

MicroblogListBaseViewController::MicroblogListBaseViewController() = default;

// The table is shared and may outlive the list, so it is detached here. The raw pointer is used
// for the observers because self() no longer works once the last owner is gone.
MicroblogListBaseViewController::~MicroblogListBaseViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// Works only while a shared_ptr owns the list, so it must not be called from the constructor or
// the destructor.
std::shared_ptr<MicroblogListBaseViewController> MicroblogListBaseViewController::self() {
  return std::dynamic_pointer_cast<MicroblogListBaseViewController>(plat::Object::shared_from_this());
}

void MicroblogListBaseViewController::initWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId) {
  setOrgId(orgId);
  setVOrgId(vOrgId);
  // Sets the default scope, so a subclass with a scope of its own has to set it after this call.
  scopeType_ = "0";
}

void MicroblogListBaseViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  optionRight_ = OPTIONRIGH();
  const auto page = view();
  const auto colour = MicroBlogComponentHelper::colorWithKey(kBackgroundColour);
  if (colour) page->setBackgroundColor(*colour);

  // The table starts 64 below the top, and 49 more are left free at the bottom when this page is
  // the only one on the navigation stack. In a view 667 high the table gets 603, or 554 as the
  // only page.
  double height = page->bounds().size.height - 64;
  const auto navigation = navigationController();
  if (navigation && navigation->viewControllers().size() == 1) height -= 49;
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, 64, plat::Screen::main().bounds().size.width, height}, plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  const plat::Image background = MicroBlogComponentHelper::imageNamed(kBackgroundImage);
  // With a background image the table must be clear, because the image view lies behind it;
  // without one the table takes the page colour itself.
  if (!background.isEmpty()) {
    tableView_->setBackgroundColor(plat::Color::clearColor());
  } else if (colour) {
    tableView_->setBackgroundColor(*colour);
  }
  // The list owns the table, so the table and its refresh handlers get only weak pointers; strong
  // ones would form a cycle and neither would be freed.
  const auto me = self();
  tableView_->setDataSource(
      std::weak_ptr<plat::TableViewDataSource>(std::static_pointer_cast<plat::TableViewDataSource>(me)));
  tableView_->setDelegate(
      std::weak_ptr<plat::TableViewDelegate>(std::static_pointer_cast<plat::TableViewDelegate>(me)));
  std::weak_ptr<MicroblogListBaseViewController> weak = me;
  QYV_addPullToRefreshWithActionHandler(
      *tableView_,
      [weak](QYVRefreshControl&) {
        if (const auto list = weak.lock()) list->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto list = weak.lock()) list->loadMoreData();
      });
  if (!background.isEmpty()) {
    backgroundImageView_ = std::make_shared<plat::ImageView>(background);
    backgroundImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    backgroundImageView_->setFrame(tableView_->frame());
    backgroundImageView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    // Added before the table so that it lies beneath it.
    page->addSubview(backgroundImageView_);
  }
  page->addSubview(tableView_);

  // The cell handler has to exist before rows arrive, since cellForRow gives bare cells without
  // it. loadDefaultData comes after the table is built because subclasses start their first
  // request there, and its answer acts on the table.
  initCellHandler();
  loadDefaultData();
  addObservers();
}

void MicroblogListBaseViewController::viewWillAppear(bool animated) {
  MicroblogBaseViewController::viewWillAppear(animated);
  redraw_.appear(tableView_);
}

void MicroblogListBaseViewController::viewDidDisappear(bool animated) {
  MicroblogBaseViewController::viewDidDisappear(animated);
  redraw_.disappear();
}

void MicroblogListBaseViewController::viewDidAppear(bool animated) {
  MicroblogBaseViewController::viewDidAppear(animated);
  // The flag is set by onLogin when another page was on top. It is cleared first, so coming back
  // refreshes once.
  if (!isNeedReloadData_) return;
  isNeedReloadData_ = false;
  refreshView();
}

void MicroblogListBaseViewController::initCellHandler() {
  cellHandler_ = MicroblogWeiboBaseCellHandler::create(self(), nullptr, 0);
}

void MicroblogListBaseViewController::loadDefaultData() {
  // Only shows the waiting indicator; a subclass that calls this must see that it is hidden again,
  // which reloadTable does for a default page and cachedPageFailure for a failed one.
  QYVToastHud::instance()->showWithLable(true, "", "", view());
}

void MicroblogListBaseViewController::loadData() {
  // Ends the animation when there is no network but cannot stop an override that calls it, so
  // overrides go on to their own request.
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) endRefreshing();
}

void MicroblogListBaseViewController::loadMoreData() {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) endLoadMore();
}

MicroblogListBaseViewController::Posts MicroblogListBaseViewController::getDraftMicroblogs() {
  // Returns the drafts the list already tracks, so they survive a refresh. A subclass can read
  // them from another place instead.
  return drafMicroblogArray_;
}

bool MicroblogListBaseViewController::isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) {
  // The null test comes first, and overrides that call this rely on it before they read the post.
  // A post belongs here only if the scope type and both organisation ids agree.
  return post && post->microblog.scopeType == scopeType_ && post->orgId == orgId() &&
         post->vOrgId == vOrgId();
}

void MicroblogListBaseViewController::endRefreshing() {
  if (tableView_) QYV_endRefreshing(*tableView_);
}

void MicroblogListBaseViewController::endLoadMore() {
  if (tableView_) QYV_endLoadMore(*tableView_);
}

void MicroblogListBaseViewController::hideHud() {
  QYVToastHud::instance()->hide(true, view());
}

void MicroblogListBaseViewController::refreshView() {
  // Starts the table's refresh control, whose handler calls loadData.
  if (tableView_) QYV_beginRefreshing(*tableView_);
}

void MicroblogListBaseViewController::couldScroViewScroToTop(bool could) {
  if (tableView_) tableView_->setScrollsToTop(could);
}

void MicroblogListBaseViewController::reloadData() {
  if (tableView_) tableView_->reloadData();
}

std::optional<std::uint64_t> MicroblogListBaseViewController::lastServerMicroBlogMID() const {
  if (!microBlogs_) return std::nullopt;
  // Walks up from the bottom and skips unsent rows and rows without a server number. For a draft
  // followed by posts numbered 90 and 75 the result is 75; a list of drafts alone gives nothing.
  for (auto row = microBlogs_->rbegin(); row != microBlogs_->rend(); ++row)
    if (*row && (*row)->type == 0 && (*row)->microblog.microBlogMID != 0)
      return (*row)->microblog.microBlogMID;
  return std::nullopt;
}

MicroblogListBaseViewController::Posts MicroblogListBaseViewController::uiRootMicroblogArray() const {
  // Returns a copy made under the lock, because background builds add to the same cache.
  std::lock_guard lock(rootCache_->mutex);
  return rootCache_->posts;
}

// ---- page answers

std::uint64_t MicroblogListBaseViewController::startLoad(bool loadMore) {
  // Only a first-page load opens a new generation; a further page borrows the current one. If a
  // refresh has made it 3, a load-more also carries 3, and a second refresh makes it 4, so the
  // late page with 3 is dropped.
  if (!loadMore) ++generation_;
  return generation_;
}

MicroblogSuccess<MicroblogDetailList> MicroblogListBaseViewController::pageAnswer(bool loadMore,
                                                                                  bool isGetDefaultData,
                                                                                  std::uint64_t token) {
  // The callback holds the list weakly, so an answer that comes after the page has closed does
  // nothing.
  return [weak = std::weak_ptr(self()), loadMore, isGetDefaultData, token](const MicroblogDetailList& page) {
    if (const auto list = weak.lock()) list->loadMicroblogCounter(page, loadMore, isGetDefaultData, token);
  };
}

MicroblogSuccess<MicroblogHotWeiboList> MicroblogListBaseViewController::hotPageAnswer(bool loadMore,
                                                                                       std::uint64_t token) {
  return [weak = std::weak_ptr(self()), loadMore, token](const MicroblogHotWeiboList& page) {
    if (const auto list = weak.lock()) list->loadMicroblogCounter(page, loadMore, false, token);
  };
}

// Without a default page the list still has to load: the indicator goes and the refresh that a
// default page would have started is started here.
MicroblogFailure MicroblogListBaseViewController::cachedPageFailure() {
  return [weak = std::weak_ptr(self())](const plat::Error&) {
    const auto list = weak.lock();
    if (!list) return;
    list->hideHud();
    list->refreshView();
  };
}

MicroblogFailure MicroblogListBaseViewController::pageFailure(bool loadMore, bool postsOptionRight,
                                                              bool showsError) {
  return [weak = std::weak_ptr(self()), loadMore, postsOptionRight, showsError](const plat::Error& error) {
    const auto list = weak.lock();
    if (!list) return;
    if (loadMore)
      list->endLoadMore();
    else
      list->endRefreshing();
    // No right came with a failure, so the one the list holds is announced again.
    if (postsOptionRight)
      list->postOptionRightChangeNotificationWithVorgId(list->vOrgId(), list->orgId(), list->optionRight());
    if (showsError)
      MicroBlogCommonMethods::showMicroblogError(error, list->view());
    else
      list->hideHud();
    // Only a failed first page goes further. An empty list shows the failure in the table, while a
    // list with rows keeps them and hands loadData over to be called again.
    if (loadMore) return;
    if (!list->microBlogs_ || list->microBlogs_->empty()) {
      list->showLoadFailure(error);
      return;
    }
    list->loadAgain_.failed(
        [weak] {
          if (const auto again = weak.lock()) again->loadData();
        },
        list->view());
  };
}

void MicroblogListBaseViewController::showLoadFailure(const plat::Error& error) {
  if (tableView_) showLoadFailureIn(*tableView_, error);
}

void MicroblogListBaseViewController::showLoadFailureIn(plat::TableView& table, const plat::Error& error) {
  // The retry action holds the table weakly, as it may be tapped after the table has gone. It
  // begins a refresh on the table it was shown in, which need not be the list's own.
  const std::weak_ptr<plat::TableView> weak =
      std::static_pointer_cast<plat::TableView>(table.plat::Object::shared_from_this());
  QYVLoadFailureView::showUnder(
      table, MicroBlogComponentHelper::parseError(error),
      MicroBlogComponentHelper::localizedString(kRetryKey),
      {MicroBlogComponentHelper::colorWithKey("color_4"), MicroBlogComponentHelper::colorWithKey("color_3")},
      [weak] {
        if (const auto shown = weak.lock()) QYV_beginRefreshing(*shown);
      });
}

void MicroblogListBaseViewController::loadMicroblogCounter(const MicroblogHotWeiboList& answer, bool loadMore,
                                                           bool isGetDefaultData, std::uint64_t token) {
  // Repacks a hot page so that both kinds share one path. Entries without a post are left out, and
  // keptUnder and keptVotes stay empty, so a hot page brings no stored votes.
  MicroblogDetailList page;
  page.count = answer.count;
  page.isFinished = answer.isFinished;
  page.optionRight = answer.optionRight;
  page.isUseOfficial = answer.isUseOfficial;
  for (const auto& item : answer.items)
    if (item.microblogInfo) page.items.push_back(*item.microblogInfo);
  loadMicroblogCounter(page, loadMore, isGetDefaultData, token);
}

void MicroblogListBaseViewController::loadMicroblogCounter(const MicroblogDetailList& answer, bool loadMore,
                                                           bool isGetDefaultData, std::uint64_t token) {
  // A token of 0 is accepted unchecked. Others are compared here and once more after the build,
  // because a refresh may begin while the models are being made.
  if (token != 0 && token != generation_) {
    // A later refresh owns the list now; its animation is not this answer's to end.
    if (loadMore) endLoadMore();
    return;
  }
  // A fresh first page makes a pending retry needless. A default page does not cancel it, since
  // the real load is still to come.
  if (!loadMore && !isGetDefaultData) loadAgain_.cancel();
  // The right of a default page is only noted. That of a loaded page is announced, and the
  // notification comes back through onOptionRight, which stores it and redraws.
  if (isGetDefaultData) {
    optionRight_ = answer.optionRight;
  } else {
    postOptionRightChangeNotificationWithVorgId(vOrgId(), orgId(), answer.optionRight);
  }
  std::weak_ptr<MicroblogListBaseViewController> weak = self();
  const bool isFinished = answer.isFinished;
  // Copied because the answer is a reference that need not outlive this call, while the build ends
  // later on another queue.
  const std::vector<MicroblogInfo> items = answer.items;
  // Only a first page is kept, and with it what its cards showed.
  const std::string keptUnder = loadMore ? std::string() : answer.keptUnder;
  const auto keptVotes = loadMore ? std::vector<MicroblogVoteInfoAndResult>() : answer.keptVotes;
  createDataWithInfo(items, [weak, loadMore, isGetDefaultData, isFinished, items, token, keptUnder,
                             keptVotes](const std::vector<std::string>& ids,
                                        const std::vector<std::string>& sourceIds, const Posts& posts) {
    const auto list = weak.lock();
    if (!list) return;
    if (token != 0 && token != list->generation_) {
      if (loadMore) list->endLoadMore();
      return;
    }
    // The order matters from here on: the rows must be in place before stored votes can be put on
    // them, and both before the reload, so that one redraw shows the whole page. The reads that
    // follow answer later and find their rows by id.
    list->applyRows(posts, loadMore, isGetDefaultData);
    if (!loadMore) list->keptUnder_ = keptUnder;
    // The cards show what they last showed until this page's own vote read answers (or fails).
    list->applyVotes(keptVotes, false);
    // A page came: whatever the list said of a failed load goes.
    if (list->tableView_ && !loadMore) QYVLoadFailureView::removeFrom(*list->tableView_);
    list->reloadTable(isFinished, isGetDefaultData);
    list->loadCounters(ids);
    list->loadFavorites(sourceIds);
    list->loadVotes(items, keptUnder);
  });
}

void MicroblogListBaseViewController::applyRows(const Posts& posts, bool loadMore, bool isGetDefaultData) {
  // A default page replaces the rows as they come, without drafts and without ending the refresh
  // animation, because reloadTable starts a refresh right after it.
  if (isGetDefaultData) {
    microBlogs_ = posts;
    rowsValue_.reset();
    return;
  }
  if (loadMore) {
    endLoadMore();
    if (!microBlogs_) microBlogs_ = Posts();
    microBlogs_->insert(microBlogs_->end(), posts.begin(), posts.end());
    // A page adds its rows to those the cells read, not the list again.
    if (rowsValue_)
      for (const auto& post : posts) {
        rowsValue_->push_back(plat::Value(post));
        ++rowsWrapped_;
      }
    return;
  }
  // A refresh starts afresh: stored heights and cached root posts go, because the same ids may now
  // carry other content.
  endRefreshing();
  heightDictionary_.clear();
  {
    std::lock_guard lock(rootCache_->mutex);
    rootCache_->posts.clear();
  }
  // Asked before the rows are joined, since drafts lead the list. Two drafts and twenty posts make
  // 22 rows, with the drafts at 0 and 1.
  drafMicroblogArray_ = getDraftMicroblogs();
  Posts rows = drafMicroblogArray_;
  rows.insert(rows.end(), posts.begin(), posts.end());
  microBlogs_ = std::move(rows);
  rowsValue_.reset();
}

void MicroblogListBaseViewController::reloadTable(bool isFinished, bool isGetDefaultData) {
  reloadData();
  // The default page only bridges the wait, so the indicator goes and the real first load starts
  // at once.
  if (isGetDefaultData) {
    hideHud();
    refreshView();
  }
  if (!tableView_) return;
  if (const auto control = PullToRefresh::loadMoreControl(*tableView_))
    if (const auto more = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
      more->setLoadMoreFlag(isFinished ? 1 : 0);
}

void MicroblogListBaseViewController::createDataWithInfo(const std::vector<MicroblogInfo>& items,
                                                         Built success) {
  std::weak_ptr<MicroblogListBaseViewController> weak = self();
  const std::uint64_t org = orgId(), vorg = vOrgId();
  // Laying out the texts is done off the main queue. The root cache is captured as a shared
  // pointer of its own, so it stays valid even if the list goes while the build runs.
  plat::DispatchQueue::global()->async(
      [weak, cache = rootCache_, items, org, vorg, success = std::move(success)] {
        std::vector<std::string> ids, sourceIds;
        Posts posts;
        for (const auto& item : items) {
          // Stops the build once the list has gone; nothing is reported then, as nobody is left to
          // take the rows.
          if (weak.expired()) return;
          ids.push_back(item.microBlogID);
          const std::string sourceId = plat::formatText(kFavoriteSourceFormat, {item.microBlogID});
          sourceIds.push_back(sourceId);
          Post cachedRoot;
          // Looks for a root post built earlier for another forward. The lock covers only the
          // search, so the slow building below does not hold up other users of the cache.
          if (item.rootMicroBlogStatus == 1 && item.rootMicroBlog) {
            std::lock_guard lock(cache->mutex);
            for (const auto& root : cache->posts)
              if (root && root->microblog.microBlogID == item.rootMicroBlog->microBlogID) cachedRoot = root;
          }
          Post post;
          // With a cached root only the forward's own text is laid out and the root model is
          // shared. Rows forwarding the same post then point to one object, which onVote has to
          // allow for.
          if (cachedRoot) {
            post = UIMicroblogInfo::create();
            post->microblog = item;
            post->orgId = org;
            post->vOrgId = vorg;
            post->document = MicroblogPostText::document(item.content, false, item.scopeType, item.scopeID);
            post->uiRootMicroblog = cachedRoot;
          } else {
            post = UIMicroblogInfo::initWithMicroBlogInfoInListPage(item, org, vorg);
            // A root built for the first time is cached, so the next forward of it, on this page
            // or a later one, can reuse it until a refresh clears the cache.
            if (item.rootMicroBlogStatus == 1 && post->uiRootMicroblog) {
              std::lock_guard lock(cache->mutex);
              cache->posts.push_back(post->uiRootMicroblog);
            }
          }
          // loadFavorites asks by these source ids and finds the rows again by them, so the row
          // and the request must carry the same text.
          post->microblogFavorite->sourceID = sourceId;
          posts.push_back(std::move(post));
        }
        // The finished models are handed over in one piece on the main queue, where the rows are
        // changed.
        plat::DispatchQueue::main()->async([weak, ids, sourceIds, posts, success] {
          if (weak.lock()) success(ids, sourceIds, posts);
        });
      });
}

void MicroblogListBaseViewController::loadCounters(const std::vector<std::string>& ids) {
  if (ids.empty()) return;
  const auto service = CmtIrtServiceManager::currentManager()->counterService();
  if (!service) return;
  // Begun only when a request is sure to follow. Both callbacks end it, the successful one before
  // it looks for the list, so a closed page leaves no timing open.
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kCounterTimeKey);
  std::weak_ptr<MicroblogListBaseViewController> weak = self();
  service->getObjectCounterList(
      "MICROBLOG", "OBJECT", ids, orgId(), vOrgId(),
      [weak](const CmtIrtObjectCounterList& answer) {
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(kCounterTimeKey, std::nullopt,
                                                            kCounterSlowThreshold);
        const auto list = weak.lock();
        if (!list || !list->microBlogs_) return;
        // Matches by id over the rows as they are when the answer comes, so rows added meanwhile
        // do no harm. The search does not stop at a hit: each row with the id is filled, and a
        // counter named twice leaves its later values.
        for (const auto& row : *list->microBlogs_) {
          if (!row) continue;
          for (const auto& counter : answer.objectCounterList) {
            if (counter.objectUuid.value_or("") != row->microblog.microBlogID) continue;
            row->microblog.praiseNumber = counter.praiseNum;
            row->microblog.commentNumber = counter.commentNum;
            row->microblog.isPraised = counter.isPraised;
            row->microblog.isFavorited = counter.isFavorited;
            // The favourite record takes its values from here only when the interaction service
            // keeps the favourites; otherwise they are left to loadFavorites.
            if (MicroBlogComponentHelper::favoritesKeptByInteractionService()) {
              row->microblogFavorite->favoriteNum = counter.favorNum;
              row->microblogFavorite->isFavorited = counter.isFavorited;
            }
          }
        }
        list->reloadData();
      },
      [](const plat::Error&) {
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(kCounterTimeKey, std::nullopt,
                                                            kCounterSlowThreshold);
      });
}

void MicroblogListBaseViewController::loadFavorites(const std::vector<std::string>& sourceIds) {
  // Favourites belong to a signed-in member, so nothing is asked for a guest.
  if (sourceIds.empty() || !UCManager::isAuthenticated()) return;
  std::weak_ptr<MicroblogListBaseViewController> weak = self();
  plat::Value ids = plat::Value::array();
  for (const auto& id : sourceIds)
    ids.push_back(plat::Value(id));
  // The event is synchronous and holds its thread until it is answered, so it runs in the
  // background and only the result goes to the main queue.
  plat::DispatchQueue::global()->async([weak, ids] {
    const plat::Value answer = KQPWendel::instance()->triggerEventSync(
        plat::Value(), kCollectionBatchGetEvent, plat::Value::dictionary({{"source_ids", ids}}));
    plat::DispatchQueue::main()->async([weak, answer] {
      const auto list = weak.lock();
      if (!list || !list->microBlogs_ || !answer.isArray() || answer.empty()) return;
      // The result is expected in the first element of the answer, as an "items" array whose
      // entries carry "source_id", "fav_id" and "count".
      const plat::Value& items = answer[std::size_t{0}]["items"];
      if (!items.isArray()) return;
      for (const auto& item : items.arrayItems()) {
        const std::string source = item["source_id"].stringValue();
        for (const auto& row : *list->microBlogs_) {
          if (!row || row->microblogFavorite->sourceID != source) continue;
          row->microblogFavorite->favoriteID = item["fav_id"].unsignedLongLongValue();
          row->microblogFavorite->favoriteNum = item["count"].unsignedLongLongValue();
          // An id of 0 stands for not being a favourite, so the flag follows from the id.
          row->microblogFavorite->isFavorited = row->microblogFavorite->favoriteID != 0;
        }
      }
      list->reloadData();
    });
  });
}

void MicroblogListBaseViewController::loadVotes(const std::vector<MicroblogInfo>& items,
                                                const std::string& keptUnder) {
  std::vector<std::string> voteIds;
  // A forward can show its own vote and that of its root, so both ids are asked for.
  for (const auto& item : items) {
    if (!item.voteId.empty()) voteIds.push_back(item.voteId);
    if (item.rootMicroBlog && !item.rootMicroBlog->voteId.empty())
      voteIds.push_back(item.rootMicroBlog->voteId);
  }
  if (voteIds.empty()) return;
  std::weak_ptr<MicroblogListBaseViewController> weak = self();
  const std::uint64_t org = orgId(), vorg = vOrgId();
  // The member is noted before the read leaves this thread, so the results are kept under the one
  // who asked even if that changes while the read runs.
  const std::string askedBy = VXRCacheProxyDb::memberSeqString();
  plat::DispatchQueue::global()->async([weak, voteIds, org, vorg, keptUnder, askedBy] {
    const auto service = MicroblogServiceManager::currentManager()->voteService();
    if (!service) return;
    plat::Error error;
    const auto votes = service->postVotesInfo(voteIds, org, vorg, &error);
    // A failed read leaves the results kept, and the cards as they are.
    if (!votes) return;
    // If the list has gone, the results are neither kept nor shown.
    if (weak.expired()) return;
    MicroblogKeptVotes::keep(keptUnder, askedBy, *votes);
    plat::DispatchQueue::main()->async([weak, votes] {
      if (const auto list = weak.lock()) list->applyVotes(*votes);
    });
  });
}

void MicroblogListBaseViewController::applyVotes(const std::vector<MicroblogVoteInfoAndResult>& votes,
                                                 bool reload) {
  if (!microBlogs_ || votes.empty()) return;
  for (const auto& vote : votes) {
    const std::string voteId = vote.voteInfo ? vote.voteInfo->vote_id.value_or("") : std::string();
    // An empty id must be skipped, because it would equal the empty voteId of each post without a
    // vote.
    if (voteId.empty()) continue;
    for (const auto& row : *microBlogs_) {
      // The first row that carries the vote itself ends this search, whereas the next loop goes
      // through all rows, since many can forward the same root.
      if (row && row->microblog.voteId == voteId) {
        row->voteInfoAndResult = vote;
        heightDictionary_.erase(row->microblog.microBlogID);
        break;
      }
    }
    for (const auto& row : *microBlogs_) {
      if (row && row->uiRootMicroblog && row->uiRootMicroblog->microblog.voteId == voteId) {
        row->uiRootMicroblog->voteInfoAndResult = vote;
        // The height belongs to the forward and is stored under its id, not the root's. It is
        // dropped because a card with results may need another height.
        heightDictionary_.erase(row->microblog.microBlogID);
      }
    }
  }
  // Callers that redraw the table themselves pass false, which saves a second reload.
  if (reload) reloadData();
}

void MicroblogListBaseViewController::postOptionRightChangeNotificationWithVorgId(std::uint64_t vOrgId,
                                                                                  std::uint64_t orgId,
                                                                                  std::int64_t optionRight) {
  // With the edit button hidden nothing is sent, so onOptionRight is not called in answer and
  // optionRight_ keeps its value.
  if (MicroBlogComponentSettings::current().PROPERTY_EDITBUTTON_HIDE) return;
  plat::NotificationCenter::defaultCenter()->post(
      mb_notification::kChangeEditButtonStyle,
      plat::Value::dictionary(
          {{mb_notification::kVOrgIdKey, plat::Value(vOrgId)},
           {mb_notification::kOrgIdKey, plat::Value(orgId)},
           {mb_notification::kOptionRightKey, plat::Value(static_cast<long long>(optionRight))}}));
}

// ---- table

long MicroblogListBaseViewController::numberOfSections(plat::TableView&) {
  // No section exists until a first set of rows is there, which tells a list still loading from
  // one that loaded empty.
  return microBlogs_ ? 1 : 0;
}

long MicroblogListBaseViewController::numberOfRows(plat::TableView&, long) {
  if (!microBlogs_) return 0;
  // A loaded but empty list reports one row, for which heightForRow gives the full height of the
  // table. No list gives 0 rows, an empty list 1, and three posts 3.
  return microBlogs_->empty() ? 1 : static_cast<long>(microBlogs_->size());
}

// Made once for the rows as they stand: made for every cell and every height, it would cost each
// the whole list.
const plat::Value& MicroblogListBaseViewController::rowsValue() {
  // Code that inserts, erases or replaces rows must reset this or append to it. Handlers that only
  // change fields of a row's model, such as onPraise, leave it standing.
  if (!rowsValue_) {
    rowsValue_ = plat::Value::array();
    if (microBlogs_)
      for (const auto& row : *microBlogs_) {
        rowsValue_->push_back(plat::Value(row));
        ++rowsWrapped_;
      }
  }
  return *rowsValue_;
}

plat::TableViewCellPtr MicroblogListBaseViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  if (!cellHandler_) return std::make_shared<plat::TableViewCell>();
  return cellHandler_->cellForRowAtIndexPath(table, indexPath, rowsValue());
}

std::optional<double> MicroblogListBaseViewController::heightForRow(plat::TableView& table,
                                                                    plat::IndexPath indexPath) {
  if (!microBlogs_ || microBlogs_->empty()) return table.frame().size.height;
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The table may ask for a row that no longer exists, and a missing model has nothing to show;
  // both take no space.
  if (row >= microBlogs_->size() || !(*microBlogs_)[row]) return 0.0;
  const auto& post = (*microBlogs_)[row];
  const std::string& id = post->microblog.microBlogID;
  const auto status = post->microblog.rootMicroBlogStatus;
  // Stored heights are used only for root states 0 and 1; rows in other states are measured each
  // time. A measured 120.5 is returned as it is the first time and as 120 when read back.
  if (const auto cached = heightDictionary_.find(id);
      cached != heightDictionary_.end() && (status == 0 || status == 1)) {
    if (const long long height = integerPart(cached->second); height > 0) return static_cast<double>(height);
  }
  const double height =
      cellHandler_ ? cellHandler_->heightForRowAtIndexPath(table, indexPath, rowsValue()) : 0;
  // Stored even when it is 0, but a stored 0 does not pass the test above and the row is measured
  // again.
  heightDictionary_[id] = heightText(height);
  return height;
}

void MicroblogListBaseViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (!microBlogs_) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Also covers the single row of an empty list, where row 0 is already past the end.
  if (row >= microBlogs_->size()) return;
  const auto& post = (*microBlogs_)[row];
  // Only sent posts, type 0, open a detail page.
  if (!post || post->type != 0) return;
  auto detail = MicroblogScreenFactory::create(
      MicroBlogBaseCellHandler::kDetailScreen,
      plat::Value::dictionary(
          {{"microblogId", plat::Value(post->microblog.microBlogID)}, {"uiMicroblog", plat::Value(post)}}));
  if (!detail) return;
  // The arguments do not carry the organisation pair, so it is set on the page before it is shown.
  if (const auto page = std::dynamic_pointer_cast<MicroblogBaseViewController>(detail)) {
    page->setOrgId(orgId());
    page->setVOrgId(vOrgId());
  }
  detail->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// ---- notifications

void MicroblogListBaseViewController::addObservers() {
  // Registering twice would run each handler twice, and a new forward would then be counted twice.
  if (observing_) return;
  observing_ = true;
  auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self();
  std::weak_ptr<MicroblogListBaseViewController> weak = me;
  const auto observe =
      [&](const char* name,
          std::function<void(MicroblogListBaseViewController&, const plat::Notification&)> handle) {
        // Each handler is moved to the main queue with a copy of the notification, because it may
        // be posted on any thread while the rows are changed only there. The list is held weakly
        // until the handler runs.
        center->addObserver(me, name, [weak, handle](const plat::Notification& notification) {
          onMain([weak, handle, notification] {
            if (const auto list = weak.lock()) handle(*list, notification);
          });
        });
      };
  using N = const plat::Notification&;
  using L = MicroblogListBaseViewController&;
  observe(mb_notification::kAddNewMicroBlog,
          [](L l, N n) { l.onNewMicroblog(n.object.as<UIMicroblogInfo>()); });
  observe(mb_notification::kAddNewForward, [](L l, N n) { l.onNewForward(n.object); });
  observe(mb_notification::kDeleteMicroBlog, [](L l, N n) { l.onDelete(n.object); });
  observe(mb_notification::kAddPraise, [](L l, N n) { l.onPraise(n.object, true); });
  observe(mb_notification::kDeletePraise, [](L l, N n) { l.onPraise(n.object, false); });
  observe(mb_notification::kAddNewComment, [](L l, N n) { l.onComment(n.object); });
  observe(mb_notification::kDeleteComment, [](L l, N n) { l.onComment(n.object); });
  observe(mb_notification::kAddFavorite, [](L l, N n) { l.onFavorite(n.object, true); });
  observe(mb_notification::kDeleteFavorite, [](L l, N n) { l.onFavorite(n.object, false); });
  observe(mb_notification::kFavoriteRefused, [](L l, N n) {
    // Nothing in the model changes; the row is only drawn again from what it holds.
    if (const auto change = changeOf(n.object)) l.reloadRow(l.rowOf(change->microblogID));
  });
  observe(mb_notification::kPersonAvatarChanged, [](L l, N) { l.reloadData(); });
  observe("IM_FONT_SIZE_NOTIFICATION", [](L l, N) { l.onFontSize(); });
  observe(mb_notification::kPostVoteSuccess, [](L l, N n) { l.onVote(n.object); });
  observe(mb_notification::kLoginSuccess, [](L l, N) { l.onLogin(); });
  observe(mb_notification::kChangeEditButtonStyle, [](L l, N n) { l.onOptionRight(n.object); });
}

void MicroblogListBaseViewController::removeObservers() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // Cleared so that addObservers can register again later.
  observing_ = false;
}

long MicroblogListBaseViewController::rowOf(const std::string& microblogId) const {
  if (!microBlogs_) return -1;
  for (std::size_t i = 0; i < microBlogs_->size(); ++i)
    if ((*microBlogs_)[i] && (*microBlogs_)[i]->microblog.microBlogID == microblogId)
      return static_cast<long>(i);
  return -1;
}

void MicroblogListBaseViewController::reloadRow(long row) {
  // A negative row is let pass without effect, so the result of rowOf can be handed in unchecked.
  if (!tableView_ || row < 0) return;
  tableView_->reloadRows({plat::IndexPath{sectionIndexForMicroblogCell(), row}},
                         plat::TableView::RowAnimation::None);
}

void MicroblogListBaseViewController::onNewMicroblog(const Post& post) {
  // Must come first: it also refuses a null post, which is read right after it. Subclasses narrow
  // it to their own posts.
  if (!isNeedToHandleAddOrForwardForDraftMircoblog(post)) return;
  const std::string& id = post->microblog.microBlogID;
  // Drafts.
  if (drafMicroblogArray_.empty()) {
    if (post->type == 1) drafMicroblogArray_ = {post};
  } else {
    bool matched = false;
    for (auto draft = drafMicroblogArray_.begin(); draft != drafMicroblogArray_.end(); ++draft) {
      // Unsent posts have no id yet: they are told apart by their creation stamp.
      const bool idMatch = !id.empty() && (*draft)->microblog.microBlogID == id;
      const bool timeMatch = !post->postTime.empty() && (*draft)->postTime == post->postTime;
      if (!idMatch && !timeMatch) continue;
      matched = true;
      // A sent post, type 0, takes its draft out, and an unsent one, type 1, moves to the front.
      // With drafts A and B, B arriving again unsent gives B, A, and B arriving sent leaves A.
      if (post->type == 0) {
        drafMicroblogArray_.erase(draft);
      } else if (post->type == 1) {
        (*draft)->postTime = post->postTime;
        drafMicroblogArray_.erase(draft);
        drafMicroblogArray_.insert(drafMicroblogArray_.begin(), post);
      }
      // The search must stop here, because erasing or inserting has made the iterator invalid.
      break;
    }
    if (!matched && post->type == 1) drafMicroblogArray_.insert(drafMicroblogArray_.begin(), post);
  }
  // Rows.
  if (!microBlogs_ || microBlogs_->empty()) {
    // A reload is used and not an animated insert: an empty list already shows one row and no list
    // has no section, so the counts would not fit an added row.
    microBlogs_ = Posts{post};
    rowsValue_.reset();
    reloadData();
    return;
  }
  auto& rows = *microBlogs_;
  long match = -1;
  // Ids are tried over the whole list before any creation stamp. A draft that has been sent now
  // has an id its old row lacks, so the first loop misses it, the second finds the row by its
  // stamp, and the draft is replaced in place instead of shown twice.
  for (std::size_t i = 0; i < rows.size() && match < 0; ++i)
    if (!id.empty() && rows[i]->microblog.microBlogID == id) match = static_cast<long>(i);
  for (std::size_t i = 0; i < rows.size() && match < 0; ++i)
    if (rows[i]->postTime == post->postTime && !post->postTime.empty()) match = static_cast<long>(i);
  if (match >= 0) {
    rows[static_cast<std::size_t>(match)] = post;
    rowsValue_.reset();
    reloadData();
    return;
  }
  // The model gets the row before the table is told, since the table compares its row count with
  // the model's when the update ends.
  rows.insert(rows.begin(), post);
  rowsValue_.reset();
  if (!tableView_) return;
  const plat::IndexPath head{sectionIndexForMicroblogCell(), 0};
  tableView_->beginUpdates();
  tableView_->insertRows({head}, plat::TableView::RowAnimation::Fade);
  tableView_->endUpdates();
  // The rows keep their offset, so in a list scrolled down the new post would begin above what is
  // shown, its head under the bar: the list brings its top into view. A list at its top leaves the
  // rows above the posts (ads, pinned items) where they are.
  const double visibleTop = tableView_->contentOffset().y + tableView_->contentInset().top;
  if (tableView_->rectForRow(head).minY() < visibleTop)
    tableView_->scrollToRow(head, plat::TableView::ScrollPosition::Top, false);
}

void MicroblogListBaseViewController::onNewForward(const plat::Value& object) {
  const auto forward = object[mb_notification::kForwardInfoKey].as<UIMicroblogInfo>();
  if (!forward) return;
  // The forward is first handled as a post in its own right, which may insert a row, so the counts
  // below are raised only after the rows have settled.
  onNewMicroblog(forward);
  // A forward still waiting to be sent does not count yet; it does when it is announced again with
  // type 0.
  if (forward->type != 0 || !microBlogs_) return;
  const std::string rootBlogId = object[mb_notification::kRootBlogIdKey].stringValue();
  const std::string rootOfForward =
      forward->uiRootMicroblog ? forward->uiRootMicroblog->microblog.microBlogID : std::string();
  for (std::size_t i = 0; i < microBlogs_->size(); ++i) {
    const auto& row = (*microBlogs_)[i];
    const std::string& id = row->microblog.microBlogID;
    // Drafts without an id must be skipped, because rootOfForward is empty when the forward has no
    // root model and would match them.
    if (id.empty()) continue;
    // Both the post named in the notification and the root of the forward gain one. If they are
    // the same post, it is raised once.
    if (id == rootBlogId || (id == rootOfForward && rootOfForward != rootBlogId)) {
      ++row->microblog.retweetNumber;
      reloadRow(static_cast<long>(i));
    }
  }
}

void MicroblogListBaseViewController::onDelete(const plat::Value& object) {
  const auto change = changeOf(object);
  const std::string id = change ? change->microblogID : std::string();
  for (auto draft = drafMicroblogArray_.begin(); draft != drafMicroblogArray_.end(); ++draft) {
    if ((*draft)->microblog.microBlogID == id) {
      drafMicroblogArray_.erase(draft);
      // Erasing has made the iterator invalid, so the loop ends with the first match.
      break;
    }
  }
  // rowOf answers 0 or more only when microBlogs_ is set, so the list can be used here without a
  // further test.
  if (const long row = rowOf(id); row >= 0) microBlogs_->erase(microBlogs_->begin() + row);
  rowsValue_.reset();
  reloadData();
}

void MicroblogListBaseViewController::onPraise(const plat::Value& object, bool add) {
  const auto change = changeOf(object);
  if (!change) return;
  const long row = rowOf(change->microblogID);
  if (row < 0) return;
  auto& record = (*microBlogs_)[static_cast<std::size_t>(row)]->microblog;
  // A notification for a state the row already has changes nothing: from 5, a first praise gives 6
  // and a repeat leaves 6. Removal does not take the number below 0.
  if (record.isPraised == add) return;
  record.isPraised = add;
  if (add) {
    ++record.praiseNumber;
  } else if (record.praiseNumber > 0) {
    --record.praiseNumber;
  }
  reloadRow(row);
}

// Serves both new and deleted comments, because the notification brings the new total and no step
// up or down is needed.
void MicroblogListBaseViewController::onComment(const plat::Value& object) {
  const auto change = changeOf(object);
  if (!change) return;
  const long row = rowOf(change->microblogID);
  if (row < 0) return;
  (*microBlogs_)[static_cast<std::size_t>(row)]->microblog.commentNumber = change->commentNumber;
  reloadRow(row);
}

void MicroblogListBaseViewController::onFavorite(const plat::Value& object, bool add) {
  const auto change = changeOf(object);
  if (!change) return;
  const long row = rowOf(change->microblogID);
  if (row < 0) return;
  auto& favorite = *(*microBlogs_)[static_cast<std::size_t>(row)]->microblogFavorite;
  // As with praise, a repeat is ignored, which keeps the number from being raised or lowered
  // twice.
  if (favorite.isFavorited == add) return;
  favorite.isFavorited = add;
  if (add) {
    ++favorite.favoriteNum;
  } else if (favorite.favoriteNum > 0) {
    --favorite.favoriteNum;
  }
  // The id is 0 after a removal and also when the notification brings no favourite record, so an
  // old id does not stay behind.
  favorite.favoriteID = add && change->microblogFavorite ? change->microblogFavorite->favoriteID : 0;
  if (change->microblogFavorite) favorite.sourceID = change->microblogFavorite->sourceID;
  reloadRow(row);
}

// The texts are laid out when a model is built, so a new font size needs new models. They are
// rebuilt from copies of the records in the background, and the old rows stay on show until then.
void MicroblogListBaseViewController::onFontSize() {
  if (!microBlogs_) return;
  std::vector<MicroblogInfo> records;
  for (const auto& row : *microBlogs_)
    records.push_back(row->microblog);
  std::weak_ptr<MicroblogListBaseViewController> weak = self();
  const std::uint64_t org = orgId(), vorg = vOrgId();
  plat::DispatchQueue::global()->async([weak, cache = rootCache_, records, org, vorg] {
    {
      std::lock_guard lock(cache->mutex);
      // The cached roots were laid out in the old size; left here, forwards on later pages would
      // pick them up.
      cache->posts.clear();
    }
    Posts rebuilt;
    for (const auto& record : records)
      rebuilt.push_back(UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, org, vorg));
    plat::DispatchQueue::main()->async([weak, rebuilt] {
      const auto list = weak.lock();
      if (!list || !list->microBlogs_) return;
      auto& rows = *list->microBlogs_;
      for (std::size_t i = 0; i < rows.size() && i < rebuilt.size(); ++i) {
        // Rows that changed under the rebuild (a new post at the top) keep their model.
        if (rows[i]->microblog.microBlogID != rebuilt[i]->microblog.microBlogID) continue;
        // A model made from the record alone lacks what the list added later, so type, creation
        // stamp, favourite and vote results are carried over before the row is replaced.
        rebuilt[i]->type = rows[i]->type;
        rebuilt[i]->postTime = rows[i]->postTime;
        rebuilt[i]->microblogFavorite = rows[i]->microblogFavorite;
        rebuilt[i]->voteInfoAndResult = rows[i]->voteInfoAndResult;
        rows[i] = rebuilt[i];
      }
      list->rowsValue_.reset();
      // All heights were measured with the old font.
      list->heightDictionary_.clear();
      list->reloadData();
    });
  });
}

void MicroblogListBaseViewController::onVote(const plat::Value& object) {
  const auto change = changeOf(object);
  if (!change || change->voteID.empty() || !microBlogs_) return;
  // Forwards of one root share its model: each model counts the vote once.
  std::set<UIMicroblogInfo*> counted;
  std::optional<MicroblogVoteInfoAndResult> cast;
  const auto apply = [&](UIMicroblogInfo& target) {
    if (!target.voteInfoAndResult || target.microblog.voteId.empty() ||
        target.microblog.voteId != change->voteID)
      return false;
    // The insert succeeds only the first time a model is met. With two forwards of one root, the
    // first adds the vote and the second merely returns true, so that its row is redrawn as well.
    if (counted.insert(&target).second)
      target.voteInfoAndResult->takeCast(change->voteResults, change->voterCount);
    return true;
  };
  for (std::size_t i = 0; i < microBlogs_->size(); ++i) {
    const auto& row = (*microBlogs_)[i];
    bool changed = apply(*row);
    // apply stands on the left so that it runs even when the row itself has changed; the other way
    // round, the root would be skipped.
    if (row->uiRootMicroblog) changed = apply(*row->uiRootMicroblog) || changed;
    if (!changed) continue;
    heightDictionary_.erase(row->microblog.microBlogID);
    reloadRow(static_cast<long>(i));
    // The first row touched supplies the result to be stored, taken from the row or its root,
    // whichever carries the vote. It is read after apply, so the new vote is included.
    if (!cast)
      cast = (row->microblog.voteId == change->voteID ? *row : *row->uiRootMicroblog).voteInfoAndResult;
  }
  // The card shows the results of the vote cast now: so does the kept page after a restart.
  if (!cast || keptUnder_.empty()) return;
  plat::DispatchQueue::global()->async(
      [keptUnder = keptUnder_, askedBy = VXRCacheProxyDb::memberSeqString(), vote = *cast] {
        MicroblogKeptVotes::update(keptUnder, askedBy, vote);
      });
}

void MicroblogListBaseViewController::onLogin() {
  // If this list is the top page it refreshes at once. Otherwise, or without a navigation
  // controller, the refresh waits for viewDidAppear.
  const auto navigation = navigationController();
  if (navigation && !navigation->viewControllers().empty() &&
      navigation->viewControllers().back().get() == static_cast<plat::ViewController*>(this)) {
    refreshView();
  } else {
    isNeedReloadData_ = true;
  }
}

void MicroblogListBaseViewController::onOptionRight(const plat::Value& object) {
  const auto parse = [](const plat::Value& value) -> std::optional<std::uint64_t> {
    const std::string text = value.stringValue();
    if (text.empty()) return std::nullopt;
    try {
      std::size_t used = 0;
      const unsigned long long number = std::stoull(text, &used);
      // The whole text must be used up, so "12" passes and "12a" does not. The sign is tested
      // because stoull accepts "-1" and wraps it to a huge number.
      if (used != text.size() || text[0] == '-') return std::nullopt;
      return number;
    } catch (...) {
      return std::nullopt;
    }
  };
  const auto vorg = parse(object[mb_notification::kVOrgIdKey]);
  const auto org = parse(object[mb_notification::kOrgIdKey]);
  // The notification reaches every list, so one for another organisation pair is ignored. A
  // missing or unreadable id also ends here and is not taken as 0.
  if (!vorg || !org || *vorg != vOrgId() || *org != orgId()) return;
  const std::int64_t right = object[mb_notification::kOptionRightKey].integerValue();
  // Stored for all lists as well as for this one, so that a list opened later starts with the
  // right announced last.
  setOPTIONRIGH(right);
  optionRight_ = right;
  reloadData();
}
