/*
 * Runs the real detail page against services that the test plays by hand. The constructor restarts
 * the component container, puts the fakes into the two shared service managers and registers the
 * screens, all before a page is made. A page opened with open() loads in the background through
 * the synchronous fakes, while its list, praise, delete and report requests wait in vectors until
 * the test calls a stored callback. Notifications, composer arguments and opened people are
 * recorded in the fixture, and the static readers turn the page's lists into plain ids to compare.
 */
#pragma once
// The detail page suites: the detail fixture with the favourites component declared as
// "rar.od.irodov.collection" (or not, after restartContainer(false)), stand-ins of the post,
// vote, circle, counter, comment and praise services that keep every call for the test to
// answer (the synchronous ones answer what the test set and note the thread they ran on),
// recording doubles of the composer and the personal home page, the real post cell parts, a
// signed-in user and a reachable network.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "DetailFixture.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRRestError.h"
#include "social/interaction/CmtIrtCommentService.h"
#include "social/interaction/CmtIrtCounterService.h"
#include "social/interaction/CmtIrtInterActionService.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroblogPostCellParts.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/detail/MicroBlogDetailRows.h"
#include "social/microblog/detail/MicroBlogDetailViewController.h"
#include "social/microblog/detail/MicroblogDetailMoreActionView.h"
#include "social/microblog/detail/MicroblogPostCellInstaller.h"
#include "social/microblog/postview/MicroblogVoteParts.h"
#include "social/microblog/service/MicroblogConventionService.h"
#include "social/microblog/service/MicroblogUserService.h"
#include "social/microblog/service/MicroblogVoteService.h"
#include "support/RunMainUntil.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCMacToken.h"

// Where a synchronous call ran.
struct SyncCalls {
  // Atomic because the synchronous fakes may run on a background thread while the test reads the
  // totals on the main one.
  std::atomic<int> count{0};
  std::atomic<int> onMain{0};
  void note() {
    ++count;
    // A synchronous call on the main thread would block the interface, so those calls are counted
    // apart and a test can expect none.
    if (plat::isMainThread()) ++onMain;
  }
};

// Asynchronous requests are stored with their callbacks and stay open until the test answers. Two
// calls differ: the detail fetch returns what the test set, and the glance count is answered on
// the spot.
class FakePostService : public MicroblogConventionService {
 public:
  struct Repost {
    std::string id;
    std::uint64_t maxid = 0, size = 0;
    MicroblogSuccess<MicroblogDetailList> success;
    MicroblogFailure failure;
  };
  // Serves both deletes and reports. Only the success callback that belongs to the request is
  // filled, the other stays empty and must not be called.
  struct Action {
    std::string id;
    std::uint64_t type = 0;
    std::string content;
    MicroblogSuccess<std::optional<MicroblogInfo>> deleted;
    MicroblogSuccess<MicroblogReportInfo> reported;
    MicroblogFailure failure;
  };
  std::optional<MicroblogInfo> getMicroblogDetailSync(const std::string& id, std::uint64_t, std::uint64_t,
                                                      plat::Error* error) override {
    detailCalls.note();
    // The fetch can run off the main thread, so the id list and the prepared answer are used under
    // the mutex.
    std::lock_guard lock(mutex);
    detailIds.push_back(id);
    // The error is written only when there is no detail, the caller gave a place for it and the
    // test prepared one. With neither detail nor error set, the call returns nothing and leaves
    // the caller's error as it was.
    if (!detail && error && detailError) *error = *detailError;
    return detail;
  }
  void getMicroblogRepostList(const std::string& id, bool, std::uint64_t maxid, std::uint64_t size,
                              std::uint64_t, std::uint64_t, MicroblogSuccess<MicroblogDetailList> success,
                              MicroblogFailure failure) override {
    reposts.push_back({id, maxid, size, std::move(success), std::move(failure)});
  }
  void deleteMicroBlog(const std::string& id, std::uint64_t, std::uint64_t,
                       MicroblogSuccess<std::optional<MicroblogInfo>> success,
                       MicroblogFailure failure) override {
    deletes.push_back({id, 0, "", std::move(success), {}, std::move(failure)});
  }
  void reportMicroblog(const std::string& id, std::uint64_t type, const std::string& content, std::uint64_t,
                       std::uint64_t, MicroblogSuccess<MicroblogReportInfo> success,
                       MicroblogFailure failure) override {
    reports.push_back({id, type, content, {}, std::move(success), std::move(failure)});
  }

  // A view counted: the count after it, as the server would answer.
  void addGlanceNumWithMicroblogID(const std::string& id,
                                   MicroblogSuccess<std::optional<MircoblogGlanceInfo>> success,
                                   MicroblogFailure) override {
    glancesAdded.push_back(id);
    MircoblogGlanceInfo answer;
    answer.microblogID = id;
    // The id is added first, so the first view answers 41 and the second 42; a test can tell from
    // the number which view it sees.
    answer.glanceNumber = static_cast<std::uint32_t>(40 + glancesAdded.size());
    // Called before the method returns, so the page must cope with an answer inside its own
    // request.
    success(answer);
  }

  std::vector<std::string> glancesAdded;
  std::mutex mutex;
  std::optional<MicroblogInfo> detail;
  std::optional<plat::Error> detailError;
  std::vector<std::string> detailIds;
  SyncCalls detailCalls;
  std::vector<Repost> reposts;
  std::vector<Action> deletes;
  std::vector<Action> reports;
};

class FakeVoteService : public MicroblogVoteService {
 public:
  std::optional<std::vector<MicroblogVoteInfoAndResult>> postVotesInfo(const std::vector<std::string>& ids,
                                                                       std::uint64_t, std::uint64_t,
                                                                       plat::Error*) override {
    calls.note();
    std::lock_guard lock(mutex);
    // Keeps one entry per call with the ids asked together, so a test can tell one request for two
    // votes from two requests for one.
    asked.push_back(ids);
    return answer;
  }
  std::mutex mutex;
  std::vector<std::vector<std::string>> asked;
  std::optional<std::vector<MicroblogVoteInfoAndResult>> answer;
  SyncCalls calls;
};

class FakeUserService : public MicroblogUserService {
 public:
  std::optional<MicroblogServiceInfoList> getUserCircleListWithHostSync(
      const std::string& host, bool needCount, std::int64_t offset, std::int64_t limit,
      const std::optional<std::string>& direction, plat::Error*) override {
    calls.note();
    std::lock_guard lock(mutex);
    // Joins the arguments into one comparable string. Host "h" with a count, offset 0, limit 20
    // and no direction gives "h 1 0 20 ", with a space at the end because the missing direction
    // becomes an empty text.
    asked.push_back(host + " " + (needCount ? "1" : "0") + " " + std::to_string(offset) + " " +
                    std::to_string(limit) + " " + direction.value_or(""));
    return answer;
  }
  std::mutex mutex;
  std::vector<std::string> asked;
  std::optional<MicroblogServiceInfoList> answer;
  SyncCalls calls;
};

class FakeCounterService : public CmtIrtCounterService {
 public:
  std::optional<CmtIrtObjectCounter> getObjectCounterSync(const std::string& biz, const std::string& type,
                                                          const std::string& id, std::uint64_t, std::uint64_t,
                                                          plat::Error*) override {
    calls.note();
    std::lock_guard lock(mutex);
    // Recorded as business type, object type and id with single spaces between.
    asked.push_back(biz + " " + type + " " + id);
    return answer;
  }
  std::mutex mutex;
  std::vector<std::string> asked;
  // Left unset, the call returns no counter; a test that needs server counts must set this before
  // it opens the page.
  std::optional<CmtIrtObjectCounter> answer;
  SyncCalls calls;
};

class FakeCommentService : public CmtIrtCommentService {
 public:
  // One record type for pages, deletes and reports. Fields a request doesn't have stay zero or
  // empty, and of the three success callbacks only the matching one is set.
  struct Call {
    std::string biz, id;
    std::uint64_t maxid = 0, size = 0, type = 0;
    std::string desc;
    cmtirt::Success<CmtIrtCommentList> page;
    cmtirt::Success<CmtIrtComment> deleted;
    cmtirt::Success<CmtIrtCommentReportInfo> reported;
    cmtirt::Failure failure;
  };
  void getCommentList(const std::string& biz, const std::string& id, std::uint64_t maxid, std::size_t size,
                      std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtCommentList> success,
                      cmtirt::Failure failure) override {
    // The initialisers follow the field order of Call, so a field added or moved there must be
    // matched in the three push_back calls here.
    pages.push_back({biz, id, maxid, size, 0, "", std::move(success), {}, {}, std::move(failure)});
  }
  void deleteComment(const std::string& id, std::uint64_t, std::uint64_t,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) override {
    deletes.push_back({"", id, 0, 0, 0, "", {}, std::move(success), {}, std::move(failure)});
  }
  void reportsObject(const std::string& biz, const std::string& id, std::uint32_t type,
                     const std::string& desc, std::uint64_t, std::uint64_t,
                     cmtirt::Success<CmtIrtCommentReportInfo> success, cmtirt::Failure failure) override {
    // `type` lands in the fifth field; the two zeros before it are the paging values, which a
    // report doesn't use.
    reports.push_back({biz, id, 0, 0, type, desc, {}, {}, std::move(success), std::move(failure)});
  }
  std::vector<Call> pages, deletes, reports;
};

// Keeps praises, withdrawals and list requests in one vector, so their order and total number can
// be checked together; of() picks out one kind.
class FakeInteractionService : public CmtIrtInterActionService {
 public:
  struct Call {
    std::string what;  // "praise", "cancel", "list"
    // Filled for "praise" only. The other two kinds describe their target in biz, type and id.
    std::optional<CmtIrtPostInterAction> body;
    std::string biz, type, id;
    std::uint64_t maxid = 0, size = 0;
    cmtirt::Success<CmtIrtInterAction> done;
    cmtirt::Success<CmtIrtInterActionList> page;
    cmtirt::Failure failure;
  };
  void praiseObject(CmtIrtPostInterAction& praise, std::uint64_t, std::uint64_t,
                    cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) override {
    // The body comes in by reference and is copied here, so the record shows what was sent even if
    // the caller changes its object later.
    calls.push_back({"praise", praise, "", "", "", 0, 0, std::move(success), {}, std::move(failure)});
  }
  void cancelPraiseObject(const std::string& biz, const std::string& type, const std::string& id,
                          std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtInterAction> success,
                          cmtirt::Failure failure) override {
    calls.push_back(
        {"cancel", std::nullopt, biz, type, id, 0, 0, std::move(success), {}, std::move(failure)});
  }
  void getObjectPraiseList(const std::string& biz, const std::string& type, const std::string& id,
                           std::uint64_t maxid, std::uint64_t size, std::uint64_t, std::uint64_t,
                           cmtirt::Success<List> success, cmtirt::Failure failure) override {
    calls.push_back(
        {"list", std::nullopt, biz, type, id, maxid, size, {}, std::move(success), std::move(failure)});
  }
  // Returns copies, not references. Answering one request may make the page send another, which
  // grows `calls` and can move its elements; a callback taken from the copy stays valid meanwhile.
  std::vector<Call> of(const std::string& what) const {
    std::vector<Call> out;
    for (const auto& call : calls)
      if (call.what == what) out.push_back(call);
    return out;
  }
  std::vector<Call> calls;
};

// Base of the page suites. Its state lasts for one whole test, so a test that loops over several
// cases must clear the records it counts.
class DetailPageTest : public DetailTest {
 protected:
  using Page = MicroBlogDetailViewController;

  DetailPageTest() {
    // The container is up before a page exists, because pages look for the favourites component in
    // it.
    restartContainer(true);
    auto microblog = MicroblogServiceManager::currentManager();
    // Both managers are shared singletons. This one is reset by the base fixture's destructor, the
    // interaction one by the destructor below.
    microblog->setMicroblogService(posts);
    microblog->setVoteService(votes);
    microblog->setUserService(users);
    auto interaction = CmtIrtServiceManager::currentManager();
    interaction->setCounterService(counters);
    interaction->setCommentService(comments);
    interaction->setInteractionService(interactions);
    plat::Reachability::shared()->startMonitoring();
    // Set after monitoring starts, so the status the tests rely on is the last one written. A test
    // goes offline by setting it again.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    MicroblogPostCellInstaller::install();
    // Cleared before registering, so only the detail page and the two recording screens are known.
    MicroblogScreenFactory::reset();
    Page::registerScreen();
    // Keeps the arguments and returns a bare controller, which the page really pushes. A test that
    // goes on with the page must pop back to it first.
    MicroblogScreenFactory::registerScreen(MicroBlogBaseCellHandler::kEditScreen,
                                           [this](const plat::Value& a) {
                                             composers.push_back(a);
                                             return std::make_shared<plat::ViewController>();
                                           });
    MicroblogScreenFactory::registerScreen(MicroBlogBaseCellHandler::kPersonHomeScreen,
                                           [this](const plat::Value& a) {
                                             // Read as unsigned 64-bit, so user ids above the
                                             // signed range survive.
                                             people.push_back(a["userId"].unsignedLongLongValue());
                                             return std::make_shared<MicroblogBaseViewController>();
                                           });
    signInWithToken(kMe);
    setOPTIONRIGH(1);
    const auto center = plat::NotificationCenter::defaultCenter();
    for (const char* name :
         {mb_notification::kAddPraise, mb_notification::kDeletePraise, mb_notification::kDeleteComment}) {
      // `name` is captured by value because the loop variable is gone when a notification arrives.
      tokens.push_back(center->addObserver(name, [this, name](const plat::Notification& n) {
        const auto change = n.object.as<MicroblogNotificationObject>();
        // Gives "MicroBlogAddPraise p1" for a praise and "MicroBlogDeleteComment p1 mine 1" for a
        // comment: name, post id, comment id and the comment count left. The last two parts are
        // added only when there is a comment id.
        heard.push_back(std::string(name) + " " + (change ? change->microblogID : "") +
                        (change && !change->commentID.empty()
                             ? " " + change->commentID + " " + std::to_string(change->commentNumber)
                             : ""));
      }));
    }
  }
  ~DetailPageTest() override {
    // These observers also hold `this` and write to `heard`, so they are removed before the
    // members are destroyed.
    for (const auto t : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(t);
    plat::Reachability::shared()->stopMonitoring();
    MicroblogScreenFactory::reset();
    // Undoes the cell installation of the constructor, which registers makers outside the fixture.
    MicroblogPostCellPartMakers::reset();
    MicroblogVoteParts::reset();
    CmtIrtServiceManager::resetShared();
  }

  // Ownership in the tests turns on this id: records by 7 are the user's own, others such as 42 or
  // 60 belong to somebody else.
  static constexpr std::uint64_t kMe = 7;

  // The favourites component: declared as the app's favourites ("rar.od.irodov.collection") or
  // under another id, so the page finds none.
  // `saves` false leaves out the favourites' save and delete: the interaction service keeps them.
  void restartContainer(bool collection, bool saves = true) {
    // The old instance is dropped before the declarations are written, so the new container reads
    // the new files.
    KQPWendel::resetInstance();
    const std::string ns = collection ? "rar.od.irodov" : "t";
    const std::string name = collection ? "collection" : "favorites";
    const std::string component = R"({"namespace": ")" + ns + R"(", "name": ")" + name + R"("})";
    // Builds one event entry that ties an event name to a method of the favourites component, with
    // the sync flag set.
    const auto handler = [&](const char* event, const char* method) {
      return std::string(R"({"name": ")") + event + R"(", "handlers": [{"component": )" + component +
             R"(, "handler": ")" + method + R"(", "sync": 1}]})";
    };
    // The comma after the delete event sits inside the `saves` branch, so the event list stays
    // valid JSON when the two entries are left out.
    f.writeDeclarations(R"([{"component": )" + component +
                            R"(, "ios": "TestMicroblogStandIn"},
            {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"}, "ios": "TestMicroblogWeb"}])",
                        R"([{"component": )" + component + R"(, "event": [)" +
                            (saves ? handler("collection_save_event", "save") + "," +
                                         handler("collection_delete_event", "remove") + ","
                                   : std::string()) +
                            handler("wendel_data_analytics_event", "analytics") + "," +
                            handler("collection_batch_get_event", "batch") + "," +
                            handler("microblog_praise_microblog", "praised") + "," +
                            handler("microblog_cancelPraise_microblog", "praised") +
                            R"(]}, {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"}}])");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // Start-up goes through a queue. Waiting here lets the components finish it before a test
    // sends an event.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
  }

  // Makes both the user and the token, then replaces the current user as a whole.
  static void signInWithToken(std::uint64_t uid) {
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-1");
    token->setMacKey("mac-key-1");
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    current->setMacToken(token);
    UCManager::setCurrentUser(current);
  }

  // The content follows the id, so "p1" reads "post p1". Counts and flags keep their defaults
  // until a test sets them.
  static MicroblogInfo record(const std::string& id, std::uint64_t author, std::uint64_t mid = 0) {
    MicroblogInfo r;
    r.microBlogID = id;
    r.microBlogMID = mid;
    r.userID = author;
    r.content = "post " + id;
    r.scopeType = "0";
    return r;
  }
  // Built off the main thread, as the lists build them (a forward looks its root's author up).
  static std::shared_ptr<UIMicroblogInfo> model(const MicroblogInfo& r) {
    std::shared_ptr<UIMicroblogInfo> built;
    // join() returns only after the lambda has finished, so `built` can be read without a lock and
    // the reference to `r` is still good.
    std::thread([&] { built = UIMicroblogInfo::initWithMicroBlogInfoInListPage(r, 0, 0); }).join();
    return built;
  }
  static CmtIrtComment commentRecord(const std::string& uuid, std::uint64_t id, std::uint64_t author) {
    CmtIrtComment c;
    c.uuid = uuid;
    c.commentID = id;
    c.userID = author;
    c.commentContent = "comment " + uuid;
    return c;
  }
  static CmtIrtCommentList commentPage(std::vector<CmtIrtComment> rows) {
    CmtIrtCommentList list;
    // The count is taken before the rows are moved away; the other way round it could no longer be
    // trusted to match them.
    list.count = rows.size();
    list.commentList = std::move(rows);
    return list;
  }
  static CmtIrtInterAction praiser(std::uint64_t user, std::uint64_t id) {
    CmtIrtInterAction p;
    p.userID = user;
    p.interactionID = id;
    return p;
  }
  // Shapes an error like a server refusal: the code travels in a VXRExtraErrorInfo under the
  // user-info key. The tests see it again in the toast, "A/B" becoming "unknown(A/B)".
  static plat::Error serverError(const std::string& code) {
    auto info = std::make_shared<VXRExtraErrorInfo>();
    info->code = code;
    info->message = "server: " + code;
    return plat::Error("test", 400,
                       plat::Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, plat::Value(info)}}));
  }

  // The page pushed over a root page in a navigation shown in the window; the answers of the
  // background loading are waited for when the detail service is asked.
  std::shared_ptr<Page> open(std::shared_ptr<Page> page, bool waitForLoad = true) {
    // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form.
    EXPECT_TRUE(page);
    // Each call replaces `navigation`, so onTop() and later pops refer to the page opened last.
    navigation = ui.showInNavigation(root);
    navigation->pushViewController(page, false);
    ui.settle();
    if (waitForLoad) awaitLoad(page);
    return page;
  }
  std::shared_ptr<Page> openWith(const MicroblogInfo& shown, bool waitForLoad = true) {
    return open(Page::initWithUIMicroblog(model(shown)), waitForLoad);
  }
  void awaitLoad(const std::shared_ptr<Page>& page) {
    // Loading has ended once there is an error or a comment list. An empty list counts too, as the
    // test asks whether the value is set and not whether it has rows. A comment page request may
    // still be waiting for its answer.
    ASSERT_TRUE(support::runMainUntil(
        [&] { return page->microblogInfoError().has_value() || page->commentList().has_value(); }));
    ui.settle();
  }
  bool onTop(const std::shared_ptr<Page>& page) const {
    return navigation && navigation->topViewController() == page;
  }
  long long loadMoreFlag(const std::shared_ptr<Page>& page) const {
    const auto control = PullToRefresh::loadMoreControl(*page->tableView());
    const auto more =
        control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
    // -1 means that there is no load-more control or that its content view is of another type.
    return more ? more->loadMoreFlag() : -1;
  }
  // The identifiers of section 1's cells.
  static std::vector<std::string> listCells(const std::shared_ptr<Page>& page) {
    std::vector<std::string> out;
    auto& table = *page->tableView();
    for (long row = 0; row < table.numberOfRows(1); ++row) {
      // Asks the page for each row directly, so rows outside the visible part of the table are
      // included. A missing cell gives an empty string and keeps the positions right.
      const auto cell = page->cellForRow(table, {1, row});
      out.push_back(cell ? cell->reuseIdentifier() : "");
    }
    return out;
  }
  // An unset list and an empty one both give an empty vector; a test that must tell them apart has
  // to look at commentList() itself.
  static std::vector<std::string> commentIds(const std::shared_ptr<Page>& page) {
    std::vector<std::string> out;
    if (page->commentList())
      for (const auto& c : *page->commentList())
        out.push_back(c->commentInfo.uuid.value_or(""));
    return out;
  }
  // Ids in row order, with repeats kept, so two rows of the same user show up twice.
  static std::vector<std::uint64_t> praiserIds(const std::shared_ptr<Page>& page) {
    std::vector<std::uint64_t> out;
    if (page->praiseList())
      for (const auto& p : *page->praiseList())
        out.push_back(p->record.userID);
    return out;
  }
  // Includes the cancel button and keeps the sheet's order, so a position in the result is also
  // the index to press.
  std::vector<std::string> menuTitles(const std::shared_ptr<Page>& page) const {
    std::vector<std::string> out;
    if (const auto& sheet = page->menu())
      for (std::size_t i = 0; i < sheet->numberOfButtons(); ++i)
        out.push_back(sheet->buttonTitleAtIndex(static_cast<long>(i)));
    return out;
  }
  // Answers the first comment page with the rows.
  void answerComments(std::size_t call, std::vector<CmtIrtComment> rows) {
    // `call` is the position among the page requests so far, 0 for the first. The check stops this
    // helper before a request that was never made is indexed.
    ASSERT_LT(call, comments->pages.size());
    comments->pages[call].page(commentPage(std::move(rows)));
    ui.settle();
  }

  // Created before the constructor body runs and shared with the managers, so the test can prepare
  // answers and read requests through the same objects the page uses.
  std::shared_ptr<FakePostService> posts = std::make_shared<FakePostService>();
  std::shared_ptr<FakeVoteService> votes = std::make_shared<FakeVoteService>();
  std::shared_ptr<FakeUserService> users = std::make_shared<FakeUserService>();
  std::shared_ptr<FakeCounterService> counters = std::make_shared<FakeCounterService>();
  std::shared_ptr<FakeCommentService> comments = std::make_shared<FakeCommentService>();
  std::shared_ptr<FakeInteractionService> interactions = std::make_shared<FakeInteractionService>();
  // Lies under the page in each navigation, so finding it on top means that the page has left.
  plat::ViewControllerPtr root = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
  std::vector<plat::Value> composers;
  std::vector<std::uint64_t> people;
  std::vector<std::string> heard;
  std::vector<plat::NotificationCenter::Token> tokens;
};
