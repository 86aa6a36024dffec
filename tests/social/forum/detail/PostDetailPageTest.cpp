// The post detail page as a reader meets it over the loopback forum and interaction services:
// the loading order, the failures, paging, the other pages' notifications and the delayed reply
// input.

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "DetailFixture.h"
#include "social/forum/common/ForumComponentSettings.h"

using namespace std::chrono_literals;

// Runs the post detail page against scripted server answers and checks the requests it sent, the
// threads it holds and what it shows. A test sets the usual answers with answerAll, replaces
// single ones, opens the page and waits with until before it asserts. Answers have to stand before
// the page opens, because opening it already sends requests. An answer whose third field is true
// is held between closeGate and openGate, so the page can be looked at while it waits. Delays are
// stepped through with time.advance.
TEST_F(PostDetailTest, LoadsThePostThenItsSectionFirstPageAndStripThenTheComments) {
  answerAll();
  // Three numbers differ here so their sources can be told apart: praiseNum has to become 5, from
  // object_counter, and not 1, from count or the items.
  answer(kPraises, R"({"count": 1, "items": [{"irt_id": 9, "uid": 1002}],
                      "object_counter": {"id": "p1", "praise": 5, "is_praised": true}})");
  // Only t1 is answered. t2 was asked for too, and its count has to end at 0.
  answer(kComments,
         R"({"t1": {"count": 4, "items": [{"id": "c1", "uid": 1002, "content": "hi", "object_id": "t1"}]}})");
  // The post is held at the gate, so the section count below is read while the page still has
  // nothing to show.
  answer(kPost, std::vector<Answer>{{200, postJSON("p1"), true}});
  closeGate();
  openById();
  EXPECT_EQ(sections(), 0);  // nothing before the post
  openGate();
  ASSERT_TRUE(loaded());
  // The fifth request is the one for comments. Its arrival at the server comes before the page has
  // used the answer, so the wait also asks for the count 4 on the first thread.
  ASSERT_TRUE(until([&] { return server.requestCount() == 5 && thread(0) && thread(0)->commentNum == 4; }));

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].target, "/v0.2/posts/p1");
  // Requests 1 to 3 may reach the server in any order, so their targets are sorted before
  // comparing. The first and last have fixed places: the others wait for the post, and the
  // comments request needs the thread ids.
  std::vector<std::string> middle;
  for (std::size_t i = 1; i < 4; ++i)
    middle.push_back(requests[i].target);
  std::sort(middle.begin(), middle.end());
  EXPECT_EQ(middle,
            (std::vector<std::string>{
                "/v0.1/interactions/object_irt_list/PRAISE/FORUM/OBJECT/"
                "p1?%24count=true&%24limit=4&%24select=is_praised%2Cpraise&max_irt_id=9223372036854775807",
                "/v0.2/forums/s1",
                "/v0.2/threads/posts/p1?%24count=false&%24limit=10",
            }));
  EXPECT_EQ(lineOf(requests[4]), kComments);
  EXPECT_EQ(requests[4].param("$count"), "true");
  EXPECT_EQ(requests[4].param("$limit"), "3");
  EXPECT_EQ(plat::Value::fromJSON(requests[4].body)["object_ids"],
            plat::Value(plat::Value::Array{plat::Value("t1"), plat::Value("t2")}));

  // The origin row, the content row and the praise strip are sections 0 to 2; the replies add
  // section 3.
  EXPECT_EQ(sections(), 4);
  EXPECT_EQ(page->uiForumPostInfo()->praiseNum, 5u);
  EXPECT_TRUE(page->uiForumPostInfo()->isPraised);
  EXPECT_EQ(thread(0)->commentArray.size(), 1u);
  EXPECT_EQ(thread(1)->commentNum, 0u);  // missing from the answer
  // threadJSON writes no forum id, so "s1" can only have been filled in by the page.
  EXPECT_EQ(thread(0)->forumId, "s1");
  // The role reaches the post before the reply rows are asked for.
  page->contentTableView()->reloadData();
  page->contentTableView()->cellForRow({3, 0});
  ASSERT_FALSE(threadRows->rolesSeen.empty());
  EXPECT_EQ(threadRows->rolesSeen.back(), 3u);
}

// Section 3 exists only while there are entries, a short first page sets the load more flag to 1,
// and without thread ids there is nothing to ask comments for.
TEST_F(PostDetailTest, APostWithoutThreadsHasThreeSectionsAndClosesPaging) {
  answerAll(0);
  openById();
  ASSERT_TRUE(loaded());
  ui.settle();
  EXPECT_EQ(sections(), 3);
  EXPECT_EQ(loadMoreFlag(), 1);
  EXPECT_EQ(requestsOf(kComments).size(), 0u);
}

TEST_F(PostDetailTest, AGonePostIsAnnouncedToastedAndThePageLeavesAfterOneSecond) {
  answerAll();
  answer(kPost, R"({"code": "FORUM/POST_DEL", "message": "gone"})", 404);
  std::vector<std::string> gone;
  // The center is shared by the whole process and the block refers to a local variable, so the
  // observer has to be removed before the test returns.
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      PostDetailViewController::kDeletePostSuccess,
      [&](const plat::Notification& n) { gone.push_back(n.object.stringValue()); });
  openById();
  ASSERT_TRUE(until([&] { return !gone.empty(); }));
  EXPECT_EQ(gone, (std::vector<std::string>{"p1"}));
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text("ForumCommon.PostNotExist")}));
  EXPECT_EQ(navigation->topViewController(), page);
  // 999 ms and then 1 ms more pin the delay to exactly one second: a shorter one fails the first
  // check, a longer one the last.
  time.advance(999ms);
  EXPECT_EQ(navigation->topViewController(), page);
  time.advance(1ms);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(PostDetailTest, AnotherDetailFailureShowsItsTextDisablesTheMenuAndStays) {
  answerAll();
  answer(kPost, R"({"code": "FORUM/SERVER_BUSY", "message": "busy"})", 500);
  openById();
  // The loading text is a HUD as well, so waiting for just any text would end before the failure
  // has come.
  ASSERT_TRUE(until([&] { return !hudTexts().empty() && hudTexts().back() != text("ForumCommon.Loading"); }));
  EXPECT_FALSE(page->navigationItem().rightBarButtonItem()->isEnabled());
  // Twice the delay after which the page of a gone post leaves, so a wrongly scheduled exit would
  // show here.
  time.advance(2s);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(sections(), 0);
  // Section, threads and praises are asked for only after the post has come, so its failure leaves
  // a single request.
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(PostDetailTest, AFailedSectionKeepsRoleZeroAndTheThreadsStillShow) {
  answerAll();
  answer(kSection, R"({"code": "FORUM/SECTION_NOT_FOUND"})", 404);
  openById();
  // loaded() would never return true here, as it waits for role 3. The section and the threads
  // answer in either order, so both results are waited for.
  ASSERT_TRUE(until([&] { return page->error().has_value() && !page->postThreadList().empty(); }));
  EXPECT_EQ(page->sectionInfo().role, 0);
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(sections(), 4);
}

TEST_F(PostDetailTest, AFailedFirstPageLeavesNoThreadsAndClosesPaging) {
  answerAll();
  answer(kThreads, R"({"code": "FORUM/SERVER_BUSY"})", 500);
  openById();
  // The error comes from the threads and the role from the section. Waiting for both keeps the
  // checks below free of the order in which they arrive.
  ASSERT_TRUE(until([&] { return page->error().has_value() && page->sectionInfo().role == 3; }));
  EXPECT_TRUE(page->postThreadList().empty());
  EXPECT_EQ(loadMoreFlag(), 1);
  EXPECT_EQ(sections(), 3);
}

TEST_F(PostDetailTest, PagingGoesOnFromTheLastThreadEntryNeverASendingOne) {
  answerAll(10);
  openById();
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 10; }));
  EXPECT_EQ(loadMoreFlag(), 0);  // a full page keeps paging open
  // A reply still being sent stands at the front and one at the end.
  auto sending = std::make_shared<UIForumSendingThreadInfo>();
  page->mutablePostThreadList().insert(page->mutablePostThreadList().begin(), plat::Value(sending));
  page->mutablePostThreadList().push_back(plat::Value(std::make_shared<UIForumSendingThreadInfo>()));
  // Continues the numbering: t11 to t19 with thread ids 111 to 119, after t10 with 110.
  answer(kThreads, threadsJSON(9, 11));
  answer(kComments, R"({"t11": {"count": 7, "items": []}})");
  page->loadMoreData();
  // Ten threads, two sending entries and nine new threads make 21.
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 21; }));
  const auto asked = requestsOf(kThreads);
  ASSERT_EQ(asked.size(), 2u);
  // 110 is the id of t10. The last entry of the list is a sending one and is passed over when the
  // starting point is looked for.
  EXPECT_EQ(asked[1].param("min_thread_id"), "110");
  EXPECT_EQ(asked[1].param("$limit"), "10");
  EXPECT_EQ(loadMoreFlag(), 1);  // 9 threads close it
  // Index 12 is t11: the front sending entry is 0, t1 to t10 are 1 to 10, the second sending entry
  // is 11, and the new page follows it.
  ASSERT_TRUE(until([&] { return thread(12) && thread(12)->commentNum == 7; }));
  EXPECT_EQ(page->nowIndex(), 21u);
  EXPECT_EQ(thread(12)->threadInfo.uuid, "t11");
  // Each page asks the comment counts of its own threads; the two asks race to the server.
  std::map<std::string, std::size_t> askedCounts;
  // Keyed by the first id of each request, so the comparison holds whichever of the two arrives
  // first.
  for (const auto& request : requestsOf(kComments)) {
    const plat::Value ids = plat::Value::fromJSON(request.body)["object_ids"];
    askedCounts[ids[0].stringValue()] = ids.size();
  }
  EXPECT_EQ(askedCounts, (std::map<std::string, std::size_t>{{"t1", 10u}, {"t11", 9u}}));
}

TEST_F(PostDetailTest, ALateCommentAnswerFillsItsOwnPageAfterTheNextOneCame) {
  answerAll(10);
  // The first comments request gets the held answer and the second a free one, so the counts of
  // page two arrive before those of page one.
  answer(kComments, std::vector<Answer>{{200, R"({"t1": {"count": 5, "items": []}})", true},
                                        {200, R"({"t11": {"count": 7, "items": []}})", false}});
  closeGate();
  openById();
  // The first comments request has to be at the server before the next page is loaded; otherwise
  // the second could take the held answer.
  ASSERT_TRUE(
      until([&] { return page->postThreadList().size() == 10 && requestsOf(kComments).size() == 1; }));
  answer(kThreads, threadsJSON(9, 11));
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 19 && thread(10)->commentNum == 7; }));
  openGate();
  // The late answer has to reach t1 at index 0 without touching t11 at index 10 or moving nowIndex
  // back from 19.
  ASSERT_TRUE(until([&] { return thread(0)->commentNum == 5; }));
  EXPECT_EQ(thread(10)->commentNum, 7u);
  EXPECT_EQ(page->nowIndex(), 19u);
}

TEST_F(PostDetailTest, AFailedPageShowsItsTextAndTheNextPullAsksFromTheSameThread) {
  answerAll(10);
  openById();
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 10; }));
  answer(kThreads, R"({"code": "FORUM/SERVER_BUSY", "message": "busy"})", 500);
  page->loadMoreData();
  // The failure's text shows over the page.
  ASSERT_TRUE(until([&] {
    // Both parts are needed: the loading text has to be gone and another text has to be shown, as
    // a moment without any HUD is not yet the failure.
    const auto texts = hudTexts();
    return std::find(texts.begin(), texts.end(), text("ForumCommon.Loading")) == texts.end() &&
           !texts.empty();
  }));
  answer(kThreads, threadsJSON(0));
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return requestsOf(kThreads).size() == 3 && loadMoreFlag() == 1; }));
  const auto asked = requestsOf(kThreads);
  EXPECT_EQ(asked[1].param("min_thread_id"), "110");
  // The failed request did not move the starting point, so the repeat asks from t10 again and no
  // thread is skipped.
  EXPECT_EQ(asked[2].param("min_thread_id"), "110");
  EXPECT_EQ(page->postThreadList().size(), 10u);
}

TEST_F(PostDetailTest, OtherPagesNotificationsEditTheThreadsAndCounts) {
  answerAll();
  openById();
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 2; }));
  // Starts at 1 so that two deletions reach the lower bound: the first takes it to 0, the second
  // has to leave it there.
  page->uiForumPostInfo()->postInfo.commentNum = 1;
  const auto center = plat::NotificationCenter::defaultCenter();
  int createdOrDeleted = 0;
  auto token = center->addObserver(PostDetailViewController::kThreadCreateOrDelete,
                                   [&](const plat::Notification&) { ++createdOrDeleted; });

  // An id that is not in the list changes nothing and is not announced, which is why
  // createdOrDeleted ends at 2 after three posts.
  center->post(PostDetailViewController::kThreadDelete, plat::Value("elsewhere"));
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(createdOrDeleted, 0);
  center->post(PostDetailViewController::kThreadDelete, plat::Value("t1"));
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t2"}));
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.commentNum, 0u);
  center->post(PostDetailViewController::kThreadDelete, plat::Value("t2"));
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.commentNum, 0u);  // not below 0
  EXPECT_EQ(createdOrDeleted, 2);
  EXPECT_EQ(sections(), 3);

  // Loading more has to work from an emptied list too; this page holds t3 alone.
  answer(kThreads, threadsJSON(1, 3));
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return threadIds() == std::vector<std::string>{"t3"}; }));
  const auto comment = [](const std::string& id, const std::string& threadId) {
    auto model = std::make_shared<UIForumCommentInfo>();
    model->commentInfo.uuid = id;
    model->commentInfo.objectID = threadId;
    return model;
  };
  // New comments go to the front, so c2 ends up before c1. The one for the thread "other" matches
  // no entry and is dropped.
  center->post(PostDetailViewController::kCreateComment, plat::Value(comment("c1", "t3")));
  center->post(PostDetailViewController::kCreateComment, plat::Value(comment("c2", "t3")));
  center->post(PostDetailViewController::kCreateComment, plat::Value(comment("c9", "other")));
  ASSERT_EQ(thread(0)->commentArray.size(), 2u);
  EXPECT_EQ(thread(0)->commentArray[0]->commentInfo.uuid, "c2");
  EXPECT_EQ(thread(0)->commentNum, 2u);

  center->post(PostDetailViewController::kDeleteComment, plat::Value(comment("c1", "t3")));
  ASSERT_EQ(thread(0)->commentArray.size(), 1u);
  EXPECT_EQ(thread(0)->commentNum, 1u);
  // A comment not shown still lowers the count; the service's record form is understood too.
  center->post(PostDetailViewController::kDeleteComment,
               plat::Value::fromJSON(R"({"id": "c7", "object_id": "t3"})"));
  EXPECT_EQ(thread(0)->commentArray.size(), 1u);
  EXPECT_EQ(thread(0)->commentNum, 0u);
  // c2 is still in the array although the count is already 0: the entry goes and the count stays
  // at 0.
  center->post(PostDetailViewController::kDeleteComment, plat::Value(comment("c2", "t3")));
  EXPECT_EQ(thread(0)->commentNum, 0u);
  EXPECT_TRUE(thread(0)->commentArray.empty());
  center->removeObserver(token);
}

TEST_F(PostDetailTest, AFailedSendingEntryIsRemovedOnRequest) {
  answerAll();
  openById();
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 2; }));
  auto failed = std::make_shared<UIForumSendingThreadInfo>();
  failed->isFailed = true;
  page->mutablePostThreadList().insert(page->mutablePostThreadList().begin(), plat::Value(failed));
  // The notification carries the very object that stands in the list, as an entry still being sent
  // has no thread from the service behind it.
  plat::NotificationCenter::defaultCenter()->post(PostDetailViewController::kDeleteCommentSendFailed,
                                                  plat::Value(failed));
  EXPECT_EQ(page->postThreadList().size(), 2u);
}

TEST_F(PostDetailTest, ARequestedInputOpensHalfASecondAfterLoadingAndDraggingClosesIt) {
  answerAll();
  openById(true);
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 2; }));
  // The request is used up as soon as loading is done, while the input opens only later: isComment
  // is already false and currentPostId still empty.
  EXPECT_FALSE(page->isComment());
  EXPECT_TRUE(page->currentPostId().empty());
  // Made as the page appeared, the input waits hidden below the page until a reply starts.
  ASSERT_TRUE(page->firstInputComponet());
  EXPECT_TRUE(page->firstInputComponet()->inputPanel()->isHidden());
  time.advance(499ms);
  EXPECT_TRUE(page->currentPostId().empty());
  time.advance(1ms);
  EXPECT_EQ(page->currentPostId(), "p1");
  EXPECT_TRUE(page->isFirstComment());
  ASSERT_TRUE(page->firstInputComponet());
  EXPECT_FALSE(page->firstInputComponet()->inputPanel()->isHidden());

  // The reader starts dragging the list (the open input covers its top in the headless window).
  page->scrollViewWillBeginDragging(*page->contentTableView());
  EXPECT_FALSE(page->isFirstComment());
  EXPECT_TRUE(page->currentPostId().empty());
}

TEST_F(PostDetailTest, ASectionForbiddingRepliesKeepsTheInputClosedAndTheRequest) {
  answerAll();
  answer(kSection, R"({"id": "s1", "role": 3, "forbid_oper": ["thread_add"]})");
  openById(true);
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 2; }));
  // Well past the half second after which the input would open. The request also stays set, unlike
  // in the test above, where loading cleared it.
  time.advance(2s);
  EXPECT_TRUE(page->isComment());
  EXPECT_TRUE(page->currentPostId().empty());
}

TEST_F(PostDetailTest, AGivenPostShowsAtOnceAndIsFetchedAgain) {
  answerAll();
  answer(kPost, std::vector<Answer>{{200, postJSON("p1"), true}});
  closeGate();
  auto given = post("p1", "old summary");
  open(std::make_shared<PostDetailViewController>(given, true));
  // The given post is enough for the first three sections while its fetch is still held at the
  // gate.
  EXPECT_EQ(sections(), 3);
  EXPECT_EQ(page->uiForumPostInfo(), given);
  ASSERT_TRUE(page->postPraiseList());  // an empty strip from the start
  openGate();
  // The fetched post replaces the object and does not edit the given one, so comparing the
  // pointers shows that the answer was used.
  ASSERT_TRUE(until([&] { return page->uiForumPostInfo() != given; }));
  EXPECT_EQ(server.requests()[0].target, "/v0.2/posts/p1");
}

TEST_F(PostDetailTest, WithoutNetworkNothingLoads) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  // The answers are ready all the same, so only the missing network can keep the page empty.
  answerAll();
  openById();
  ui.settle();
  EXPECT_EQ(sections(), 0);
  EXPECT_EQ(server.requestCount(), 0u);
  page->loadMoreData();
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(PostDetailTest, TheScreenFactoryMakesThePageFromItsArguments) {
  const auto made = std::dynamic_pointer_cast<PostDetailViewController>(ForumScreenFactory::create(
      "PostDetailViewController",
      plat::Value::dictionary(
          {{"postId", "p7"}, {"sectionId", "s7"}, {"isFromeSection", true}, {"isComment", true}})));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->postID(), "p7");
  EXPECT_EQ(made->sectionInfo().uuid, "s7");
  EXPECT_TRUE(made->isFromeSection());
  EXPECT_TRUE(made->isComment());
  // An empty post id makes no page: the factory returns null.
  EXPECT_FALSE(
      ForumScreenFactory::create("PostDetailViewController", plat::Value::dictionary({{"postId", ""}})));
}
