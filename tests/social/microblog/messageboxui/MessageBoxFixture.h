/*
 * Each fake service stores a request with its callbacks instead of answering it, so a test decides
 * when, in what order and with what a page gets its answers. `MessageBoxTest` installs the fakes
 * in the service managers, `open` shows a list page and runs its first load, and the test then
 * calls the stored callbacks. A list request comes first. The post batch it leads to lands in
 * `posts`, and `answerPosts` completes that one. The static builders make records whose ids can be
 * worked out by hand, so expected cursors and post ids follow from their arguments.
 */
#pragma once
// The message-box suites: the timeline fixture with stand-ins of the interaction lists, the
// reply list and the post batch that keep every call for the test to answer.

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "social/interaction/CmtIrtCommentService.h"
#include "social/interaction/CmtIrtInterActionService.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/service/MicroblogConventionService.h"
#include "social/microblog/timeline/MicroblogTimelineFixture.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

// One shape serves the praise, mention and reply requests. The fakes fill it by position, so a
// field added or moved here must be matched in each of their brace lists. A call carries either
// `interactions` or `comments`; the other one is left default and must not be called.
struct ListCall {
  std::string what, biz;
  std::vector<std::string> types;
  std::uint64_t maxID = 0, size = 0, orgId = 0, vOrgId = 0;
  cmtirt::Success<CmtIrtInterActionList> interactions;
  cmtirt::Success<CmtIrtCommentList> comments;
  cmtirt::Failure failure;
};

class FakeInteractions : public CmtIrtInterActionService {
 public:
  void getPraiseMeObjectList(const std::string& biz, const std::vector<std::string>& types,
                             std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId,
                             std::uint64_t vOrgId, cmtirt::Success<List> success,
                             cmtirt::Failure failure) override {
    // The callbacks are moved into the record and nothing runs here, so a request stays pending
    // until the test calls `interactions` or `failure` on it.
    calls.push_back(
        {"praise", biz, types, maxID, size, orgId, vOrgId, std::move(success), {}, std::move(failure)});
  }
  void getAtMeObjectList(const std::string& biz, const std::vector<std::string>& types, std::uint64_t maxID,
                         std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                         cmtirt::Success<List> success, cmtirt::Failure failure) override {
    calls.push_back(
        {"at", biz, types, maxID, size, orgId, vOrgId, std::move(success), {}, std::move(failure)});
  }
  std::vector<ListCall> calls;
};

class FakeComments : public CmtIrtCommentService {
 public:
  void getReplyMeCommentList(const std::string& biz, std::uint64_t maxID, std::size_t size,
                             std::uint64_t orgId, std::uint64_t vOrgId,
                             cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) override {
    // A reply request has no type filter, so `types` stays empty, and its success goes into the
    // `comments` slot rather than `interactions`.
    calls.push_back(
        {"reply", biz, {}, maxID, size, orgId, vOrgId, {}, std::move(success), std::move(failure)});
  }
  std::vector<ListCall> calls;
};

class FakePosts : public MicroblogConventionService {
 public:
  struct Call {
    std::vector<std::string> ids;
    std::uint64_t orgId = 0, vOrgId = 0;
    MicroblogSuccess<std::vector<MicroblogInfo>> success;
    MicroblogFailure failure;
  };
  void getMicroblogDetailList(const std::vector<std::string>& ids, std::uint64_t orgId, std::uint64_t vOrgId,
                              MicroblogSuccess<std::vector<MicroblogInfo>> success,
                              MicroblogFailure failure) override {
    // `ids` is kept exactly as asked, with order and repeats, because tests compare it and
    // `answerPosts` builds its answer from it.
    calls.push_back({ids, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  std::vector<Call> calls;
};

class MessageBoxTest : public MicroblogTimelineTest {
 protected:
  // The member initialisers below have already made the fakes when this body runs, so the managers
  // receive live objects. The shared service is reset so that a test does not start with the
  // unread state or scope of an earlier one.
  MessageBoxTest() {
    CmtIrtServiceManager::currentManager()->setInteractionService(interactions);
    CmtIrtServiceManager::currentManager()->setCommentService(comments);
    MicroblogServiceManager::currentManager()->setMicroblogService(posts);
    MicroblogMessageBoxService::resetShared();
    MicroblogScreenFactory::reset();
    // Opening a post's detail is reduced to noting its id in `opened` and giving back an empty
    // controller. The lambda holds `this`, so the registration must not outlive the fixture.
    MicroblogScreenFactory::registerScreen(MicroBlogBaseCellHandler::kDetailScreen,
                                           [this](const plat::Value& a) {
                                             opened.push_back(a["microblogId"].stringValue());
                                             return std::make_shared<plat::ViewController>();
                                           });
  }
  // Drops the detail screen's lambda, which points at this fixture, before the members it writes
  // to are destroyed.
  ~MessageBoxTest() override {
    MicroblogScreenFactory::reset();
    MicroblogMessageBoxService::resetShared();
  }

  // For an "OBJECT" record `objectID` is the post. For a "COMMENT" record the post id moves into
  // the comment and the record's own `objectID` becomes the comment's id: `interaction(48, "p2",
  // "COMMENT")` gives comment 948 with `objectID` "p2", and a record whose `objectID` is "948".
  static CmtIrtInterAction interaction(std::uint64_t irtId, const std::string& objectId,
                                       const std::string& type = "OBJECT") {
    CmtIrtInterAction r;
    r.interactionID = irtId;
    r.userID = 500 + irtId;
    r.objectType = type;
    r.objectID = objectId;
    if (type == "COMMENT") {
      CmtIrtComment c;
      c.commentID = 900 + irtId;
      c.userID = 600 + irtId;
      c.commentContent = "mention " + std::to_string(irtId);
      c.objectID = objectId;
      r.comment = c;
      r.objectID = std::to_string(c.commentID);
    }
    return r;
  }
  static CmtIrtInterActionList interactionPage(std::vector<CmtIrtInterAction> records) {
    CmtIrtInterActionList list;
    // The total is fixed and has nothing to do with the records passed in, so load-more
    // expectations rest on the page's length. A test that needs another total overwrites it.
    list.count = 100;
    list.interactionList = std::move(records);
    return list;
  }
  static CmtIrtComment comment(std::uint64_t cmtId, const std::string& objectId) {
    CmtIrtComment c;
    c.commentID = cmtId;
    c.userID = 700 + cmtId;
    c.commentContent = "comment " + std::to_string(cmtId);
    c.objectID = objectId;
    return c;
  }
  // `count` praise records of posts "p1", "p2", ... with irt ids from `firstId` down.
  static std::vector<CmtIrtInterAction> praises(std::size_t count, std::uint64_t firstId = 100) {
    std::vector<CmtIrtInterAction> out;
    // Ids fall while post numbers rise: `praises(3, 90)` gives 90, 89 and 88 on "p1", "p2" and
    // "p3". The subtraction is unsigned, so `count` should not exceed `firstId`.
    for (std::size_t i = 0; i < count; ++i)
      out.push_back(interaction(firstId - i, "p" + std::to_string(i + 1)));
    return out;
  }
  static std::vector<MicroblogInfo> postsOf(const std::vector<std::string>& ids) {
    std::vector<MicroblogInfo> out;
    for (const auto& id : ids)
      out.push_back(record(id, 1));
    return out;
  }
  // Answers the last post batch with the posts of the ids asked and waits for the rows.
  template <class List>
  bool answerPosts(const List& list, std::size_t rows, std::optional<std::vector<std::string>> only = {}) {
    // Without a batch there is nothing to answer, and the false result fails the caller's
    // assertion instead of reading an empty vector.
    if (posts->calls.empty()) return false;
    // `only` replaces the ids that get a post, which lets a test leave out a post the page asked
    // for. `rows` is the total expected in the list, earlier pages included, not the size of this
    // batch.
    posts->calls.back().success(postsOf(only.value_or(posts->calls.back().ids)));
    return support::runMainUntil([&] { return list.dataArray() && list.dataArray()->size() == rows; });
  }
  // Gives -1 when the table has no load-more control or its content is another view. The suites
  // expect 0 while more pages may follow and 1 once paging is closed.
  static long long loadMoreFlag(plat::TableView& table) {
    const auto control = PullToRefresh::loadMoreControl(table);
    const auto more =
        control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
    return more ? more->loadMoreFlag() : -1;
  }
  template <class Page>
  std::shared_ptr<Page> open(std::uint64_t orgId = 3, std::uint64_t vOrgId = 4) {
    // The scope is set before the page is shown, because the first load runs inside this method
    // and sends these ids with its request.
    auto page = std::make_shared<Page>();
    page->setOrgId(orgId);
    page->setVOrgId(vOrgId);
    nav = ui.showInNavigation(page);
    ui.settle();
    ui.runAnimations();  // the pull-down's animation runs the first load
    return page;
  }

  std::shared_ptr<FakeInteractions> interactions = std::make_shared<FakeInteractions>();
  std::shared_ptr<FakeComments> comments = std::make_shared<FakeComments>();
  std::shared_ptr<FakePosts> posts = std::make_shared<FakePosts>();
  std::shared_ptr<plat::NavigationController> nav;
  std::vector<std::string> opened;
};
