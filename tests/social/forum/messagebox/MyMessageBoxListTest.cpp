// The four message lists: what reading a list clears, the requests and their paging, and how the
// messages are joined with the posts, replies and comments they point to.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "MessageBoxFixture.h"
#include "support/Gate.h"

namespace {

using mbjson::array;
using mbjson::comment;
using mbjson::interaction;
using mbjson::page;
using mbjson::post;
using mbjson::thread;

constexpr const char* kPraises = "/v0.1/interactions/user_irt_list/tome/PRAISE/FORUM/5";
constexpr const char* kMentions = "/v0.1/interactions/user_irt_list/tome/AT/FORUM/5";
constexpr const char* kComments = "/v0.1/comments/list/tome/FORUM/5";
constexpr const char* kReplies = "/v0.2/threads/user/5";
// Messages carry only the ids of what they point to. Posts are fetched in one batch by
// "object_ids" and replies in another by "thread_ids", and the lists join the answers afterwards.
constexpr const char* kPostBatch = "/v0.2/posts/list";
constexpr const char* kThreadBatch = "/v0.2/threads/list";

// One list as a test drives it: its request, and a call that ends when its block has run.
struct List {
  // Shown by SCOPED_TRACE, so a failure inside a loop over the lists says which one it came from.
  const char* name;
  const char* path;
  // The counter that reading this list sets to 0.
  MyMessageBoxService::MessageKind kind;
  // Calls the list with the way type; answers (ok, has-more, records, message).
  std::function<std::tuple<bool, bool, std::size_t, std::string>(MyMessageBoxService&, std::int64_t)> read;
  // A page of `n` messages whose items all point to "x1", and the batch answer that goes with it.
  std::function<std::string(std::size_t n, std::uint64_t firstId)> messages;
};

// Record has to be named by the caller, since it cannot be deduced from the call. The blocks point
// into the local outcome, so they must have run before this returns; hence the wait. The check for
// exactly one call catches a list that reports both a page and a failure.
template <class Record, class Call>
std::tuple<bool, bool, std::size_t, std::string> run(Call call) {
  ListOutcome<Record> outcome;
  call(outcome.success(), outcome.failure());
  EXPECT_TRUE(outcome.wait());
  EXPECT_EQ(outcome.calls(), 1u);
  if (!outcome.failures.empty()) return {false, false, 0, outcome.failures[0]};
  // Reached when the wait timed out. Without it page() would throw on the empty vector and hide
  // the reason.
  if (outcome.pages.empty()) return {false, false, 0, "<no answer>"};
  return {true, outcome.page().hasMore, outcome.page().records.size(), ""};
}

// Ids count up from firstId: repeated(3, 40, item) holds 40, 41 and 42. With n = 0 it is a page
// with no items.
std::string repeated(std::size_t n, std::uint64_t firstId,
                     const std::function<std::string(std::uint64_t)>& item) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < n; ++i)
    items.push_back(item(firstId + i));
  return page(items);
}

// Tests pair these entries by position with their cursor parameters, so the order praise, mention,
// comment, reply must match the tables there. A new list needs an entry in both tables.
const std::vector<List>& lists() {
  static const std::vector<List> all = {
      {"praise", kPraises, MyMessageBoxService::kMessagePraise,
       [](MyMessageBoxService& box, std::int64_t way) {
         return run<UIMessageBoxInterAction>(
             [&](auto ok, auto failed) { box.getPraiseListWithWayType(way, ok, failed); });
       },
       [](std::size_t n, std::uint64_t first) {
         return repeated(n, first, [](std::uint64_t id) { return interaction(id, "OBJECT", "x1"); });
       }},
      {"mention", kMentions, MyMessageBoxService::kMessageMention,
       [](MyMessageBoxService& box, std::int64_t way) {
         return run<UIMessageBoxInterAction>(
             [&](auto ok, auto failed) { box.getMentionListWithWayType(way, ok, failed); });
       },
       [](std::size_t n, std::uint64_t first) {
         return repeated(n, first, [](std::uint64_t id) { return interaction(id, "OBJECT", "x1"); });
       }},
      {"comment", kComments, MyMessageBoxService::kMessageComment,
       [](MyMessageBoxService& box, std::int64_t way) {
         return run<UIMessageBoxComment>(
             [&](auto ok, auto failed) { box.getCommentListWithWayType(way, ok, failed); });
       },
       [](std::size_t n, std::uint64_t first) {
         // The number serves twice: message 31 has the id "c31" and the cmt_id 31. The second is
         // the one that comes back as max_cmt_id.
         return repeated(n, first,
                         [](std::uint64_t id) { return comment("c" + std::to_string(id), id, "x1"); });
       }},
      {"reply", kReplies, MyMessageBoxService::kMessageThread,
       [](MyMessageBoxService& box, std::int64_t way) {
         return run<UIMessageBoxThread>(
             [&](auto ok, auto failed) { box.getThreadListWithWayType(way, ok, failed); });
       },
       [](std::size_t n, std::uint64_t first) {
         std::vector<std::string> items;
         for (std::size_t i = 0; i < n; ++i)
           items.push_back(thread("t" + std::to_string(first + i), first + i, "x1"));
         return page(items);
       }},
  };
  return all;
}

// The two interaction lists send their object types in a body and so use POST; comments and
// replies are plain GETs. The std::string on one side of each comparison makes it compare the text
// and not the pointers.
std::string methodOf(const List& list) {
  return list.path == std::string(kComments) || list.path == std::string(kReplies) ? "GET" : "POST";
}

class MessageBoxListTest : public MessageBoxTest {
 protected:
  // List::messages points everything to "x1", and a comment or a reply whose item is missing gives
  // no record. Both batches therefore have to know "x1", or the record counts expected below would
  // be 0 for those two lists.
  void SetUp() override {
    MessageBoxTest::SetUp();
    // The batches know "x1" as a post and as a reply.
    server.respond("POST", kPostBatch, 200, array({post("x1")}));
    server.respond("POST", kThreadBatch, 200, array({thread("x1", 900, "p9")}));
  }
  // Gives every counter a value by one poll.
  void fillCounters() {
    server.respond("GET", "/v0.1/counters/unread/FORUM/5", 200,
                   R"({"at_object": 1, "at_comment": 1, "at_thread": 1, "comment": 2, "praise": 3})");
    server.respond("GET", "/v0.2/counters/unread", 200, R"({"uid": 5, "thread_num": 4})");
    // Taken before the poll, so that requests of earlier rounds are not mistaken for its two
    // answers.
    const std::size_t sent = server.requestCount();
    box->getUnreadCountFromNet();
    ASSERT_TRUE(answered(sent + 2));
    // Mentions add up the three at_ counts: 3 mentions + 2 comments + 3 praises + 4 replies = 12.
    ASSERT_EQ(box->getUnreadTotalNum(), 12u);
  }
  std::uint64_t counter(MyMessageBoxService::MessageKind kind) const {
    switch (kind) {
      case MyMessageBoxService::kMessageMention:
        return box->getUnreadMentionNum();
      case MyMessageBoxService::kMessagePraise:
        return box->getUnreadPraiseNum();
      case MyMessageBoxService::kMessageThread:
        return box->getUnreadThreadNum();
      case MyMessageBoxService::kMessageComment:
        return box->getUnreadCommentNum();
    }
    // Only a kind outside the four gets here; the switch has no default, so a compiler can warn
    // when a kind is added.
    return 0;
  }
  // Parsed, so that bodies are compared by content and spacing does not matter.
  static plat::Value body(const LoopbackHttpRequest& request) { return plat::Value::fromJSON(request.body); }
};

TEST_F(MessageBoxListTest, ReadingAListClearsOnlyItsCounterAndTellsEvenWhenTheRequestFails) {
  for (const List& list : lists()) {
    SCOPED_TRACE(list.name);
    // Refilled in every round: the round before left one counter at 0, and the sum of 12 would no
    // longer hold.
    fillCounters();
    server.respond(methodOf(list), list.path, 500,
                   R"({"code": "FORUM/OUT_OF_SERVICE", "message": "resting"})");
    // Taken after the poll, so that only what the read itself posts is counted.
    const std::size_t before = pairs();
    const auto [ok, more, records, message] = list.read(*box, MyMessageBoxService::kWayTypeFirstPage);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "resting");
    EXPECT_EQ(counter(list.kind), 0u);
    // What is left shows that no other counter was touched: 12 - 3 = 9 after mentions or praises,
    // 12 - 4 = 8 after replies, 12 - 2 = 10 after comments.
    EXPECT_EQ(box->getUnreadTotalNum(), 12u - (list.kind == MyMessageBoxService::kMessageMention  ? 3
                                               : list.kind == MyMessageBoxService::kMessagePraise ? 3
                                               : list.kind == MyMessageBoxService::kMessageThread ? 4
                                                                                                  : 2));
    EXPECT_EQ(pairs(), before + 1);
  }
}

TEST_F(MessageBoxListTest, AKindOutsideTheFourClearsNothingButStillTells) {
  fillCounters();
  const std::size_t before = pairs();
  // No list is read here, so the pair that follows comes from this call alone. It is posted even
  // though no counter changed.
  box->postUnreadCountChanged(7);
  EXPECT_EQ(box->getUnreadTotalNum(), 12u);
  EXPECT_EQ(pairs(), before + 1);
}

TEST_F(MessageBoxListTest, FirstPagesAskForTenFromNoCursor) {
  // Empty blocks are allowed: the requests go out although nobody hears the answers. Only the
  // requests are looked at below, so the wait is for their arrival.
  box->getPraiseListWithWayType(MyMessageBoxService::kWayTypeFirstPage, {}, {});
  box->getMentionListWithWayType(MyMessageBoxService::kWayTypeFirstPage, {}, {});
  box->getCommentListWithWayType(MyMessageBoxService::kWayTypeFirstPage, {}, {});
  box->getThreadListWithWayType(MyMessageBoxService::kWayTypeFirstPage, {}, {});
  ASSERT_TRUE(settled(4));
  const auto praise = requestsTo(kPraises);
  const auto mention = requestsTo(kMentions);
  ASSERT_EQ(praise.size(), 1u);
  ASSERT_EQ(mention.size(), 1u);
  // %24 is an encoded dollar sign, so the parameters are $count and $limit. Comparing the whole
  // target also proves that no cursor was sent.
  EXPECT_EQ(praise[0].target, std::string(kPraises) + "?%24count=true&%24limit=10");
  EXPECT_EQ(body(praise[0]), plat::Value::fromJSON(R"({"object_types": ["OBJECT"]})"));
  EXPECT_EQ(mention[0].target, std::string(kMentions) + "?%24count=true&%24limit=10");
  // Mentions can sit in posts, replies and comments, so three types are asked for where praises
  // ask for posts only.
  EXPECT_EQ(body(mention[0]), plat::Value::fromJSON(R"({"object_types": ["OBJECT", "THREAD", "COMMENT"]})"));
  ASSERT_EQ(requestsTo(kComments).size(), 1u);
  EXPECT_EQ(requestsTo(kComments)[0].method, "GET");
  EXPECT_EQ(requestsTo(kComments)[0].target, std::string(kComments) + "?%24count=true&%24limit=10");
  ASSERT_EQ(requestsTo(kReplies).size(), 1u);
  EXPECT_EQ(requestsTo(kReplies)[0].method, "GET");
  // The forum service is asked differently: no total, and a limit without the dollar sign.
  EXPECT_EQ(requestsTo(kReplies)[0].target, std::string(kReplies) + "?%24count=false&limit=10");
}

TEST_F(MessageBoxListTest, ANextPageCarriesTheLastMessageOfTheLatestPageThatHeldAny) {
  // In the order of lists(), since the loop pairs the two by index.
  const std::vector<std::pair<const char*, const char*>> cursors = {{"praise", "max_irt_id"},
                                                                    {"mention", "max_irt_id"},
                                                                    {"comment", "max_cmt_id"},
                                                                    {"reply", "max_thread_id"}};
  for (std::size_t i = 0; i < lists().size(); ++i) {
    const List& list = lists()[i];
    SCOPED_TRACE(list.name);
    const std::string method = methodOf(list);

    // Before any page a next page is the first page again.
    server.respond(method, list.path, 200, list.messages(3, 40));
    list.read(*box, MyMessageBoxService::kWayTypeNextPage);
    EXPECT_EQ(requestsTo(list.path).back().param(cursors[i].second), "");

    list.read(*box, MyMessageBoxService::kWayTypeNextPage);
    // The page before held ids 40, 41 and 42, so its last one is the cursor.
    EXPECT_EQ(requestsTo(list.path).back().param(cursors[i].second), "42");
    // An empty answer keeps the cursor; a first page still starts from none.
    server.respond(method, list.path, 200, list.messages(0, 0));
    list.read(*box, MyMessageBoxService::kWayTypeNextPage);
    list.read(*box, MyMessageBoxService::kWayTypeNextPage);
    // Two reads are needed: the first receives the empty answer, and only the request of the
    // second shows which cursor was left.
    EXPECT_EQ(requestsTo(list.path).back().param(cursors[i].second), "42");
    list.read(*box, MyMessageBoxService::kWayTypeFirstPage);
    EXPECT_EQ(requestsTo(list.path).back().param(cursors[i].second), "");
    // Any other way type is a next page.
    list.read(*box, 0);
    // The first page just before was answered empty too, and the cursor of 42 has outlived it:
    // starting over does not reset it, only a page with messages replaces it.
    EXPECT_EQ(requestsTo(list.path).back().param(cursors[i].second), "42");
  }
}

// Next page out, then a pull: the pull answers first and the next page last, and the list drops
// that late answer; "load more" must then ask after the pull's last message, not the dropped one's.
// A page whose join fails never reached the list either.
TEST_F(MessageBoxListTest, OnlyAnAnswerTheListKeepsMovesTheCursor) {
  // One entry for each list, in the order of lists().
  const std::vector<const char*> cursorParams = {"max_irt_id", "max_irt_id", "max_cmt_id", "max_thread_id"};
  for (std::size_t i = 0; i < lists().size(); ++i) {
    const List& list = lists()[i];
    SCOPED_TRACE(list.name);
    const std::string method = methodOf(list);
    const std::string cursor = cursorParams[i];
    // A new gate for each list, closed at first. The route holds a copy, so the test relies on
    // copies sharing one state: opening this one has to release the handler that waits on the
    // other.
    const support::Gate held;
    // Ten rows after the cursor (rows 1-10 from none); those after row 10 held until the gate opens.
    server.route(method, list.path,
                 [held, cursor, messages = list.messages](const LoopbackHttpRequest& request,
                                                          LoopbackHttpResponse& response) {
                   // Without a cursor the answer is rows 1 to 10; after "10" it is rows 11 to 20,
                   // after "20" rows 21 to 30. Only the request after "10" waits at the gate, so
                   // the first page can be answered while it is held.
                   const std::string after = request.param(cursor);
                   if (after == "10") held.wait();
                   response.contentType = "application/json";
                   response.body = messages(10, after.empty() ? 1 : std::stoull(after) + 1);
                 });
    list.read(*box, MyMessageBoxService::kWayTypeFirstPage);

    // The lists deliver different record types, so there is an outcome for each type. One round
    // uses only one of them, which is why the wait below can add up their calls.
    ListOutcome<UIMessageBoxInterAction> late;
    ListOutcome<UIMessageBoxThread> lateThreads;
    ListOutcome<UIMessageBoxComment> lateComments;
    const std::size_t sent = server.requestCount();
    // List::read would not do here: it waits for the answer, and the gate holds that answer back.
    // The next page is asked for directly so that the test can go on.
    if (i == 0)
      box->getPraiseListWithWayType(MyMessageBoxService::kWayTypeNextPage, late.success(), late.failure());
    if (i == 1)
      box->getMentionListWithWayType(MyMessageBoxService::kWayTypeNextPage, late.success(), late.failure());
    if (i == 2)
      box->getCommentListWithWayType(MyMessageBoxService::kWayTypeNextPage, lateComments.success(),
                                     lateComments.failure());
    if (i == 3)
      box->getThreadListWithWayType(MyMessageBoxService::kWayTypeNextPage, lateThreads.success(),
                                    lateThreads.failure());
    // The next page must have reached the server before the pull starts, or the two requests could
    // arrive the other way round and the case would not be tested.
    ASSERT_TRUE(server.waitForRequests(sent + 1));
    list.read(*box, MyMessageBoxService::kWayTypeFirstPage);
    held.open();
    // The late answer still ends in one call of its blocks. Only the cursor ignores it, so a
    // caller has to drop the page for itself.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return late.calls() + lateThreads.calls() + lateComments.calls() == 1;
    }));
    list.read(*box, MyMessageBoxService::kWayTypeNextPage);
    // The dropped page held rows 11 to 20, so a cursor that followed it would be sent as "20".
    // This read is itself kept and moves the cursor to 20.
    EXPECT_EQ(requestsTo(list.path).back().param(cursor), "10") << "the dropped answer moved the cursor";

    // Rows 21-30 whose posts or replies cannot be fetched: a failure, and the cursor stays at 20.
    const char* batch = list.path == std::string(kComments) ? kThreadBatch : kPostBatch;
    // Comments are joined with replies, while the messages of the other three point to a post
    // here, so failing that one batch is enough. The list request itself still succeeds.
    server.respond("POST", batch, 500, R"({"code": "FORUM/OUT_OF_SERVICE", "message": "resting"})");
    EXPECT_FALSE(std::get<0>(list.read(*box, MyMessageBoxService::kWayTypeNextPage)));
    // Both are restored, whichever was failed, because the last read of this round and the rounds
    // that follow need them.
    server.respond("POST", kPostBatch, 200, array({post("x1")}));
    server.respond("POST", kThreadBatch, 200, array({thread("x1", 900, "p9")}));
    list.read(*box, MyMessageBoxService::kWayTypeNextPage);
    // Moving the cursor as soon as the list answered, before the join, would send "30" here and
    // rows 21 to 30 would never be shown.
    EXPECT_EQ(requestsTo(list.path).back().param(cursor), "20") << "a page that failed moved the cursor";
  }
}

TEST_F(MessageBoxListTest, HasMoreCountsTheMessagesOfThePage) {
  for (const List& list : lists()) {
    SCOPED_TRACE(list.name);
    const std::string method = methodOf(list);
    // Ten is the size of a page, so these two sit on either side of the limit: a full page
    // promises more, one message fewer does not.
    for (const auto& [messages, more] : std::vector<std::pair<std::size_t, bool>>{{10, true}, {9, false}}) {
      server.respond(method, list.path, 200, list.messages(messages, 1));
      const auto [ok, hasMore, records, message] = list.read(*box, MyMessageBoxService::kWayTypeFirstPage);
      ASSERT_TRUE(ok) << message;
      EXPECT_EQ(hasMore, more) << messages;
      EXPECT_EQ(records, messages);
    }
    // An empty page answers at once, with no batch fetch.
    server.respond(method, list.path, 200, list.messages(0, 0));
    // Forgets the batches fetched by the pages before, so that the checks below see only what the
    // empty page caused.
    server.clearRequests();
    const auto [ok, hasMore, records, message] = list.read(*box, MyMessageBoxService::kWayTypeFirstPage);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(hasMore);
    EXPECT_EQ(records, 0u);
    EXPECT_TRUE(requestsTo(kPostBatch).empty());
    EXPECT_TRUE(requestsTo(kThreadBatch).empty());
  }
}

TEST_F(MessageBoxListTest, TenPraisesOfOnePostShareOneModelAndTheBatchHearsTheIdTenTimes) {
  server.respond("POST", kPraises, 200,
                 repeated(10, 1, [](std::uint64_t id) { return interaction(id, "OBJECT", "p1"); }));
  server.respond("POST", kPostBatch, 200, array({post("p1")}));
  ListOutcome<UIMessageBoxInterAction> praises;
  box->getPraiseListWithWayType(MyMessageBoxService::kWayTypeFirstPage, praises.success(), praises.failure());
  ASSERT_TRUE(praises.wait());
  ASSERT_EQ(praises.page().records.size(), 10u);
  const auto model = praises.page().records[0]->uiForumPostInfo;
  ASSERT_TRUE(model);
  EXPECT_EQ(model->postInfo.uuid, "p1");
  for (const auto& record : praises.page().records) {
    // Compares pointers and not contents: the ten records hold the same model, so a change to it
    // is seen in all of them.
    EXPECT_EQ(record->uiForumPostInfo, model);
    EXPECT_FALSE(record->uiForumThreadInfo);
  }
  // One request for the page, with the ids passed on as they come, repeats included. The sharing
  // happens when records are built, not when posts are fetched.
  ASSERT_EQ(requestsTo(kPostBatch).size(), 1u);
  EXPECT_EQ(body(requestsTo(kPostBatch)[0]),
            plat::Value::fromJSON(R"({"object_ids": ["p1","p1","p1","p1","p1","p1","p1","p1","p1","p1"]})"));

  // A mention of the same post on another list gets the same model.
  server.respond("POST", kMentions, 200, page({interaction(3, "OBJECT", "p1")}));
  ListOutcome<UIMessageBoxInterAction> mentions;
  box->getMentionListWithWayType(MyMessageBoxService::kWayTypeFirstPage, mentions.success(),
                                 mentions.failure());
  ASSERT_TRUE(mentions.wait());
  ASSERT_EQ(mentions.page().records.size(), 1u);
  // The batch for the mention brings p1 again, yet the record gets the model made for the praises:
  // the service keeps models by item id across lists.
  EXPECT_EQ(mentions.page().records[0]->uiForumPostInfo, model);
  EXPECT_EQ(box->cachedPostInfoCount(), 1u);
}

TEST_F(MessageBoxListTest, MissingItemsGiveRecordsWithoutModelsOrNoRecordsAtAll) {
  server.respond("POST", kPostBatch, 200, array({post("p1")}));
  // A praise of a post the batch does not return keeps its record, without a model.
  server.respond("POST", kPraises, 200,
                 page({interaction(1, "OBJECT", "p1"), interaction(2, "OBJECT", "gone")}));
  ListOutcome<UIMessageBoxInterAction> praises;
  box->getPraiseListWithWayType(MyMessageBoxService::kWayTypeFirstPage, praises.success(), praises.failure());
  ASSERT_TRUE(praises.wait());
  ASSERT_EQ(praises.page().records.size(), 2u);
  EXPECT_TRUE(praises.page().records[0]->uiForumPostInfo);
  EXPECT_FALSE(praises.page().records[1]->uiForumPostInfo);
  // The record keeps its interaction, so the id of the missing post can still be read from it.
  EXPECT_EQ(praises.page().records[1]->interAction.objectID, "gone");

  // A reply whose post is missing gives no record; has-more still counts the replies.
  server.respond("GET", kReplies, 200, page({thread("t1", 11, "p1"), thread("t2", 12, "gone")}));
  ListOutcome<UIMessageBoxThread> replies;
  box->getThreadListWithWayType(MyMessageBoxService::kWayTypeFirstPage, replies.success(), replies.failure());
  ASSERT_TRUE(replies.wait());
  // Two replies came and one record is left. has-more goes by the messages received, so ten
  // replies with one missing post would still promise more.
  ASSERT_EQ(replies.page().records.size(), 1u);
  EXPECT_EQ(replies.page().records[0]->uiForumThreadInfo->threadInfo.uuid, "t1");
  // The post model was made for the praise list above and is reused here.
  EXPECT_EQ(replies.page().records[0]->uiForumPostInfo, praises.page().records[0]->uiForumPostInfo);
  EXPECT_EQ(body(requestsTo(kPostBatch).back()), plat::Value::fromJSON(R"({"object_ids": ["p1", "gone"]})"));

  // A comment whose reply is missing gives no record; the reply model is shared.
  server.respond("POST", kThreadBatch, 200, array({thread("r1", 21, "p1")}));
  server.respond("GET", kComments, 200,
                 page({comment("c1", 31, "r1"), comment("c2", 32, "gone"), comment("c3", 33, "r1")}));
  ListOutcome<UIMessageBoxComment> comments;
  box->getCommentListWithWayType(MyMessageBoxService::kWayTypeFirstPage, comments.success(),
                                 comments.failure());
  ASSERT_TRUE(comments.wait());
  ASSERT_EQ(comments.page().records.size(), 2u);
  EXPECT_EQ(comments.page().records[0]->uiCommentInfo->commentInfo.uuid, "c1");
  EXPECT_EQ(comments.page().records[1]->uiCommentInfo->commentInfo.uuid, "c3");
  EXPECT_EQ(comments.page().records[0]->uiThreadInfo, comments.page().records[1]->uiThreadInfo);
  // c1 and c3 answer the same reply, so they share its model, while each keeps a comment model of
  // its own.
  EXPECT_NE(comments.page().records[0]->uiCommentInfo, comments.page().records[1]->uiCommentInfo);
  EXPECT_EQ(body(requestsTo(kThreadBatch).back()),
            plat::Value::fromJSON(R"({"thread_ids": ["r1", "gone", "r1"]})"));
}

TEST_F(MessageBoxListTest, MentionsJoinEachKindWithItsItem) {
  server.respond("POST", kPostBatch, 200, array({post("p1")}));
  server.respond("POST", kThreadBatch, 200, array({thread("t1", 11, "p1")}));
  // Six mentions that end in four records. c1 carries its comment, c2 carries a comment with
  // another id, c3 carries none, and the last is of a kind this list does not show.
  server.respond("POST", kMentions, 200,
                 page({interaction(1, "OBJECT", "p1"), interaction(2, "THREAD", "t1"),
                       interaction(3, "COMMENT", "c1", comment("c1", 50, "t1")),
                       interaction(4, "COMMENT", "c2", comment("other", 51, "t1")),
                       interaction(5, "COMMENT", "c3"), interaction(6, "PRAISE", "p1")}));
  ListOutcome<UIMessageBoxInterAction> mentions;
  box->getMentionListWithWayType(MyMessageBoxService::kWayTypeFirstPage, mentions.success(),
                                 mentions.failure());
  ASSERT_TRUE(mentions.wait());
  const auto& records = mentions.page().records;
  ASSERT_EQ(records.size(), 4u) << "a comment mention without its comment and another kind give nothing";
  EXPECT_EQ(records[0]->uiForumPostInfo->postInfo.uuid, "p1");
  EXPECT_EQ(records[1]->uiForumThreadInfo->threadInfo.uuid, "t1");
  ASSERT_TRUE(records[2]->uiForumCommentInfo);
  EXPECT_EQ(records[2]->uiForumCommentInfo->commentInfo.uuid, "c1");
  // An embedded comment is used only if its id is the one the mention points to. Here "other" is
  // not "c2", so the record stays without a comment model.
  EXPECT_FALSE(records[3]->uiForumCommentInfo) << "the embedded comment is another one";
  EXPECT_EQ(records[3]->interAction.interactionID, 4u);
  // p1 appears once although two of the interactions point to it, since the ids are gathered from
  // the OBJECT kind alone.
  EXPECT_EQ(body(requestsTo(kPostBatch).back()), plat::Value::fromJSON(R"({"object_ids": ["p1"]})"))
      << "the praise kind is left aside";
}

TEST_F(MessageBoxListTest, APageOfCommentMentionsFetchesNothing) {
  server.respond("POST", kMentions, 200,
                 page({interaction(1, "COMMENT", "c1", comment("c1", 50, "t1")),
                       interaction(2, "COMMENT", "c1", comment("c1", 50, "t1"))}));
  ListOutcome<UIMessageBoxInterAction> mentions;
  box->getMentionListWithWayType(MyMessageBoxService::kWayTypeFirstPage, mentions.success(),
                                 mentions.failure());
  ASSERT_TRUE(mentions.wait());
  ASSERT_EQ(mentions.page().records.size(), 2u);
  // Comments come inside the mention, so there is nothing to fetch; their models are shared by id
  // like those of posts and replies.
  EXPECT_EQ(mentions.page().records[0]->uiForumCommentInfo, mentions.page().records[1]->uiForumCommentInfo);
  EXPECT_TRUE(requestsTo(kPostBatch).empty());
  EXPECT_TRUE(requestsTo(kThreadBatch).empty());
}

TEST_F(MessageBoxListTest, AFailedMentionFetchFailsOnlyWhenNothingElseCanStand) {
  server.respond("POST", kPostBatch, 500, R"({"code": "FORUM/OUT_OF_SERVICE", "message": "posts resting"})");
  server.respond("POST", kMentions, 200, page({interaction(1, "OBJECT", "p1")}));
  // Returns the outcome by value, which is possible only after the wait: the blocks point to the
  // local object and must not run once it has been handed back.
  const auto read = [&] {
    ListOutcome<UIMessageBoxInterAction> mentions;
    box->getMentionListWithWayType(MyMessageBoxService::kWayTypeFirstPage, mentions.success(),
                                   mentions.failure());
    EXPECT_TRUE(mentions.wait());
    return mentions;
  };
  const auto failed = read();
  ASSERT_EQ(failed.failures.size(), 1u);
  EXPECT_EQ(failed.failures[0], "posts resting");

  // The comment mention needs no fetch and so can be shown. That is enough to turn the failed post
  // batch from a failure into a record without its model.
  server.respond(
      "POST", kMentions, 200,
      page({interaction(1, "OBJECT", "p1"), interaction(2, "COMMENT", "c1", comment("c1", 50, "t1"))}));
  const auto tolerated = read();
  ASSERT_EQ(tolerated.pages.size(), 1u);
  ASSERT_EQ(tolerated.page().records.size(), 2u);
  EXPECT_FALSE(tolerated.page().records[0]->uiForumPostInfo);
  EXPECT_TRUE(tolerated.page().records[1]->uiForumCommentInfo);

  // A reply fetch that produced a list is enough too.
  server.respond("POST", kThreadBatch, 200, "[]");
  server.respond("POST", kMentions, 200,
                 page({interaction(1, "OBJECT", "p1"), interaction(2, "THREAD", "t1")}));
  const auto withThreads = read();
  ASSERT_EQ(withThreads.pages.size(), 1u);
  // The reply batch brought an empty list, which still counts as an answer. Both records are kept,
  // although neither mention found its item.
  EXPECT_EQ(withThreads.page().records.size(), 2u);
}

TEST_F(MessageBoxListTest, FailuresEndTheListWithTheirMessage) {
  const auto praisePage = [&](std::int64_t way) {
    ListOutcome<UIMessageBoxInterAction> praises;
    box->getPraiseListWithWayType(way, praises.success(), praises.failure());
    EXPECT_TRUE(praises.wait());
    return praises;
  };
  server.respond("POST", kPraises, 200, page({interaction(8, "OBJECT", "p1")}));
  ASSERT_EQ(praisePage(MyMessageBoxService::kWayTypeFirstPage).pages.size(), 1u);

  // The list request fails: the cursor stays.
  server.respond("POST", kPraises, 500,
                 R"({"code": "INTERACTION/OUT_OF_SERVICE", "message": "list resting"})");
  EXPECT_EQ(praisePage(MyMessageBoxService::kWayTypeNextPage).failures,
            std::vector<std::string>{"list resting"});
  // Still the id of the page that succeeded before; the failed request neither moved nor cleared
  // it.
  EXPECT_EQ(requestsTo(kPraises).back().param("max_irt_id"), "8");
  EXPECT_EQ(box->praiseInterAction()->interactionID, 8u);

  // The batches fail.
  server.respond("POST", kPostBatch, 500, R"({"code": "FORUM/OUT_OF_SERVICE", "message": "posts resting"})");
  server.respond("POST", kThreadBatch, 500,
                 R"({"code": "FORUM/OUT_OF_SERVICE", "message": "threads resting"})");
  server.respond("POST", kPraises, 200, page({interaction(9, "OBJECT", "p1")}));
  server.respond("GET", kReplies, 200, page({thread("t1", 1, "p1")}));
  server.respond("GET", kComments, 200, page({comment("c1", 1, "t1")}));
  // The list request succeeds this time, so the message can only come from the post batch.
  EXPECT_EQ(praisePage(MyMessageBoxService::kWayTypeFirstPage).failures,
            std::vector<std::string>{"posts resting"});
  ListOutcome<UIMessageBoxThread> replies;
  box->getThreadListWithWayType(MyMessageBoxService::kWayTypeFirstPage, replies.success(), replies.failure());
  ListOutcome<UIMessageBoxComment> comments;
  box->getCommentListWithWayType(MyMessageBoxService::kWayTypeFirstPage, comments.success(),
                                 comments.failure());
  ASSERT_TRUE(replies.wait());
  ASSERT_TRUE(comments.wait());
  // The messages differ on purpose: they show that replies are joined through the post batch and
  // comments through the reply batch.
  EXPECT_EQ(replies.failures, std::vector<std::string>{"posts resting"});
  EXPECT_EQ(comments.failures, std::vector<std::string>{"threads resting"});
}

TEST_F(MessageBoxListTest, RecordsBuiltOnManyThreadsShareOneModelPerItem) {
  ForumPostInfo p;
  p.uuid = "p1";
  ForumThreadInfo t;
  t.uuid = "t1";
  CmtIrtInterAction praise;
  praise.objectID = "p1";
  CmtIrtInterAction mention;
  mention.objectID = "t1";
  // Sized in advance and never grown, so the workers can write to different elements at the same
  // time without a lock.
  std::vector<std::shared_ptr<UIMessageBoxInterAction>> made(64);
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < 4; ++i) {
    workers.emplace_back([&, i] {
      // Worker i takes every fourth slot from i on, for example 1, 5, 9 and so on, so no two write
      // the same one. Odd slots ask for a post and even ones for a reply, which makes two workers
      // race for each model.
      for (std::size_t j = i; j < made.size(); j += 4)
        made[j] = j % 2 ? box->createPostMessageBoxInterActionWithInterAction(praise, {p})
                        : box->createThreadMessageBoxInterActionWithInterAction(mention, {t});
    });
  }
  // Joined before anything is read: the checks need the finished records, and destroying a thread
  // that is still joinable would end the program.
  for (auto& worker : workers)
    worker.join();
  EXPECT_EQ(box->cachedPostInfoCount(), 1u);
  EXPECT_EQ(box->cachedThreadInfoCount(), 1u);
  // Slots 0 and 1 are the references, one for replies and one for posts, so the comparison starts
  // at 2 and picks its reference by parity: slot 7 is held against slot 1.
  for (std::size_t j = 2; j < made.size(); ++j) {
    EXPECT_EQ(made[j]->uiForumPostInfo, made[j % 2]->uiForumPostInfo);
    EXPECT_EQ(made[j]->uiForumThreadInfo, made[j % 2]->uiForumThreadInfo);
  }
}

TEST_F(MessageBoxListTest, TheConvenienceConstructorsNeverShare) {
  ForumPostInfo p;
  p.uuid = "p1";
  CmtIrtInterAction praise;
  praise.objectID = "p1";
  // Built without the service, so there is no shared store to look in: each record makes a model
  // of its own even for the same post.
  const UIMessageBoxInterAction first(praise, p);
  const UIMessageBoxInterAction second(praise, p);
  ASSERT_TRUE(first.uiForumPostInfo);
  EXPECT_NE(first.uiForumPostInfo, second.uiForumPostInfo);
  // The service's model is a different object as well, so a record made by hand does not see
  // changes made to the shared one.
  EXPECT_NE(box->createPostMessageBoxInterActionWithInterAction(praise, {p})->uiForumPostInfo,
            first.uiForumPostInfo);
}

}  // namespace
