// What the services send: the request line of every operation with and without organisation,
// the bodies, the argument rules, and where requests go per environment.

#include <algorithm>
#include <functional>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/dispatch/RunLoop.h"
#include "social/interaction/CmtIrtCommentService.h"
#include "social/interaction/CmtIrtCounterService.h"
#include "social/interaction/CmtIrtFilterService.h"
#include "social/interaction/CmtIrtInterActionService.h"
#include "social/interaction/InteractionFixture.h"
#include "support/PlainLoopbackCredentials.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using Org = std::pair<std::uint64_t, std::uint64_t>;

// One operation, sent with the organisation ids; every answer "{}" maps to its result.
struct Operation {
  // Used only in the trace, to tell which table entry failed.
  const char* name;
  std::string method;
  std::string target;  // without organisation
  // Starts the operation and runs done from whichever block is called, so the caller can wait
  // without knowing the result type.
  std::function<void(CmtIrtServiceManager&, Org, std::function<void()> done)> send;
};

// M appears only in the return type and cannot be deduced, so callers name it. Both blocks run the
// same done, which makes a success and a failure count alike and a doubled answer show up as a
// count of 2.
template <class M>
std::pair<cmtirt::Success<M>, cmtirt::Failure> blocks(std::function<void()> done) {
  return {[done](const M&) { done(); }, [done](const plat::Error&) { done(); }};
}

// The table behind the request line test. Each target is written for a call without organisation,
// with the query pairs already in ascending order; withOrganisation derives the other form from
// it.
std::vector<Operation> operations() {
  using S = CmtIrtServiceManager;
  return {
      {"create comment", "POST", "comments",
       [](S& m, Org o, auto done) {
         // Posting writes defaults back into the record, as a test below checks, so the body is a
         // named variable and not a temporary.
         CmtIrtPostComment c;
         auto [s, f] = blocks<CmtIrtComment>(done);
         m.commentService()->createComment(c, o.first, o.second, s, f);
       }},
      {"delete comment", "DELETE", "comments/c9",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtComment>(done);
         m.commentService()->deleteComment("c9", o.first, o.second, s, f);
       }},
      {"comments of an object, first page", "GET", "comments/list/toobj/FORUM/p1?%24count=true&%24limit=20",
       [](S& m, Org o, auto done) {
         // The two zeros are the highest comment id and the page size. A zero id leaves max_cmt_id
         // out and a zero size becomes a limit of 20.
         auto [s, f] = blocks<CmtIrtCommentList>(done);
         m.commentService()->getCommentList("FORUM", "p1", 0, 0, o.first, o.second, s, f);
       }},
      {"comments of an object, later page", "GET",
       "comments/list/toobj/FORUM/p1?%24count=true&%24limit=15&max_cmt_id=512",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtCommentList>(done);
         // With 512 and 15 both values show: max_cmt_id=512 is added and the limit is 15.
         m.commentService()->getCommentList("FORUM", "p1", 512, 15, o.first, o.second, s, f);
       }},
      {"comments to nobody signed in", "GET", "comments/list/tome/FORUM/0?%24count=true&%24limit=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtCommentList>(done);
         // Nobody is signed in, so the user's place in the path is 0. The test with a signed-in
         // user expects 10086 there.
         m.commentService()->getReplyMeCommentList("FORUM", 0, 0, o.first, o.second, s, f);
       }},
      {"report", "POST", "reports",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtCommentReportInfo>(done);
         // The reported object and the reason belong to the body, so the target is the bare
         // "reports".
         m.commentService()->reportsObject("ACTIVITY", "c7", 0, "Activity", o.first, o.second, s, f);
       }},
      {"comments of several objects", "POST", "comments/list/toobj/FORUM?%24count=true&%24limit=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtCommentService::CommentListDictionary>(done);
         // Unlike the list for a single object, the ids are not in the path but in the posted
         // body, which is checked further down.
         m.commentService()->getObjectCommentList("FORUM", {"a", "b"}, 0, o.first, o.second, s, f);
       }},
      {"quick comments", "GET", "comments/quick_comment/FORUM",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtQuickCommentList>(done);
         // Neither the 2 nor the 10 shows in the expected target, which has no query at all when
         // no organisation is given.
         m.commentService()->getQuickCommentList("FORUM", 2, 10, o.first, o.second, s, f);
       }},
      {"praise", "POST", "interactions",
       [](S& m, Org o, auto done) {
         CmtIrtPostInterAction praise;
         // praiseObject turns away a body of any other type without a request, and then the
         // request count of 1 would not be reached.
         praise.interactionType = "PRAISE";
         auto [s, f] = blocks<CmtIrtInterAction>(done);
         m.interactionService()->praiseObject(praise, o.first, o.second, s, f);
       }},
      {"withdraw a praise", "DELETE", "interactions/PRAISE/FORUM/OBJECT/p1",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtInterAction>(done);
         // The caller passes no interaction type; the PRAISE segment comes from the choice of
         // method, just as FAVOR does in the next entry.
         m.interactionService()->cancelPraiseObject("FORUM", "OBJECT", "p1", o.first, o.second, s, f);
       }},
      {"withdraw a favour", "DELETE", "interactions/FAVOR/FORUM/OBJECT/p1",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtInterAction>(done);
         m.interactionService()->cancelFavorObject("FORUM", "OBJECT", "p1", o.first, o.second, s, f);
       }},
      {"praisers", "GET",
       "interactions/object_irt_list/PRAISE/FORUM/OBJECT/"
       "p1?%24count=true&%24limit=7&%24select=is_praised%2Cpraise&"
       "max_irt_id=12345",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtInterActionList>(done);
         // 12345 becomes max_irt_id and 7 the limit, while the selection of is_praised and praise
         // is added without being passed.
         m.interactionService()->getObjectPraiseList("FORUM", "OBJECT", "p1", 12345, 7, o.first, o.second, s,
                                                     f);
       }},
      {"favourites", "POST", "interactions/user_irt_list/byme/FAVOR/FORUM/0?%24count=true&%24limit=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtInterActionList>(done);
         // The object types do not show in the target of this POST, and the trailing 0 stands in
         // the user's place.
         m.interactionService()->getUserFavorObjectList("FORUM", {"OBJECT"}, 0, 0, o.first, o.second, s, f);
       }},
      {"praises to me", "POST", "interactions/user_irt_list/tome/PRAISE/FORUM/0?%24count=true&%24limit=10",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtInterActionList>(done);
         m.interactionService()->getPraiseMeObjectList("FORUM", {"OBJECT"}, 0, 10, o.first, o.second, s, f);
       }},
      {"mentions of me", "POST", "interactions/user_irt_list/tome/AT/FORUM/0?%24count=true&%24limit=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtInterActionList>(done);
         m.interactionService()->getAtMeObjectList("FORUM", {"OBJECT"}, 0, 0, o.first, o.second, s, f);
       }},
      {"recent mentions", "GET", "interactions/to_user_list/byme/AT/FORUM/0?%24count=true&size=0",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtUidList>(done);
         // The size goes out under its plain name and a zero is sent as it is, not turned into 20
         // as in the limited lists. The object type and the 3 do not show in the target.
         m.interactionService()->getRecentAtUserList("FORUM", "OBJECT", 3, 0, o.first, o.second, s, f);
       }},
      {"counters of an object", "GET", "counters/object/FORUM/OBJECT/p1?%24select=comment%2Cpraise%2Cfavor",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtObjectCounter>(done);
         m.counterService()->getObjectCounter("FORUM", "OBJECT", "p1", o.first, o.second, s, f);
       }},
      {"counters of objects, blank selection", "POST",
       "counters/object/FORUM/OBJECT?%24select=comment%2Cpraise%2Cfavor",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtObjectCounterList>(done);
         // A selection of nothing but a space is treated as none, so the three default counters
         // are asked for.
         m.counterService()->getObjectCounterListNew("FORUM", "OBJECT", {"p1"}, " ", o.first, o.second, s, f);
       }},
      {"counters of objects, praise", "POST", "counters/object/FORUM/OBJECT?%24select=praise",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtObjectCounterList>(done);
         // An empty id list is no argument error: the request is still posted, and the selection
         // given by the caller is used unchanged.
         m.counterService()->getObjectCounterListNew("FORUM", "OBJECT", {}, "praise", o.first, o.second, s,
                                                     f);
       }},
      {"unread counters", "GET", "counters/unread/FORUM/0",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtUnreadCounter>(done);
         // The method takes no user id; the last path segment is the signed-in user, 0 here.
         m.counterService()->getObjectUnreadCounter("FORUM", o.first, o.second, s, f);
       }},
      {"heat list", "GET", "filters/FORUM/OBJECT?%24count=true&min_score=0&page=0&size=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtHotList>(done);
         // The numbers are the least score, the page and the size. Zeros are sent, not left out or
         // replaced.
         m.filterService()->getHotObjectList("FORUM", "OBJECT", 0, 0, 20, o.first, o.second, s, f);
       }},
      {"heat list, half a scope", "GET", "filters/FORUM/OBJECT?%24count=true&min_score=5&page=1&size=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtHotList>(done);
         // A scope counts only as a pair. Here the type is given but the id is empty, so neither
         // scope_type nor scope_id is sent.
         m.filterService()->getHotObjectListWithBizType("FORUM", "OBJECT", 5, 1, 20, "ORG", "", o.first,
                                                        o.second, s, f);
       }},
      {"heat list, scoped", "GET",
       "filters/FORUM/OBJECT?%24count=true&min_score=0&page=0&scope_id=s1&scope_type=ORG&size=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtHotList>(done);
         // With both halves present the pair goes out, sorted in between page and size.
         m.filterService()->getHotObjectListWithBizType("FORUM", "OBJECT", 0, 0, 20, "ORG", "s1", o.first,
                                                        o.second, s, f);
       }},
      {"heat list of a category", "GET", "filters/FORUM/OBJECT/c1?min_score=0&page=0&size=20",
       [](S& m, Org o, auto done) {
         auto [s, f] = blocks<CmtIrtHotList>(done);
         // The category becomes a further path segment, and this list is asked for without the
         // count parameter.
         m.filterService()->getHotObjectListByCategory("FORUM", "OBJECT", "c1", 0, 0, 20, o.first, o.second,
                                                       s, f);
       }},
  };
}

// The target with the organisation pairs among the query's pairs, in ascending order of names.
std::string withOrganisation(const std::string& target, std::uint64_t orgId, std::uint64_t vOrgId) {
  // A target without a query gives npos. Then there is nothing to split, and substr(0, mark) below
  // still takes the whole path.
  const auto mark = target.find('?');
  std::vector<std::string> pairs{"orgId=" + std::to_string(orgId), "vorgId=" + std::to_string(vOrgId)};
  if (mark != std::string::npos) {
    std::string query = target.substr(mark + 1);
    // Cuts the query at each ampersand. For "a=1&b=2", of size 7, the first round takes 0 to 3 and
    // moves start to 4; the second finds no further ampersand, takes 4 to 7 and moves start to 8,
    // which ends the loop.
    for (std::size_t start = 0; start <= query.size();) {
      const auto end = std::min(query.find('&', start), query.size());
      pairs.push_back(query.substr(start, end - start));
      start = end + 1;
    }
  }
  // The order is by character value, so names that begin with the percent sign come before all
  // that begin with a letter. For instance, size=20 lands between orgId=3 and vorgId=4.
  std::sort(pairs.begin(), pairs.end());
  std::string out = target.substr(0, mark);
  // The first pair is joined with a question mark and the rest with ampersands: "comments" with 3
  // and 4 becomes "comments?orgId=3&vorgId=4".
  for (std::size_t i = 0; i < pairs.size(); ++i)
    out += (i ? "&" : "?") + pairs[i];
  return out;
}

class CmtIrtRequestTest : public InteractionTest {};

TEST_F(CmtIrtRequestTest, EveryOperationSendsItsRequestWithTheOrganisationOnlyWhenBothIdsAreGiven) {
  for (const auto& operation : operations()) {
    // No id, only the first, only the second, and both. The first three must give the same target.
    for (const Org& org : {Org{0, 0}, Org{5, 0}, Org{0, 9}, Org{3, 4}}) {
      SCOPED_TRACE(std::string(operation.name) + " with " + std::to_string(org.first) + "/" +
                   std::to_string(org.second));
      // The server lives through all rounds, so its record is emptied for the count of 1 below to
      // mean this operation alone.
      server.clearRequests();
      int answered = 0;
      operation.send(*manager, org, [&] { ++answered; });
      // The block holds a reference to answered, so a missing answer ends the test here instead of
      // going on to the next round.
      ASSERT_TRUE(support::runMainUntil([&] { return answered > 0; }));
      EXPECT_EQ(answered, 1);
      ASSERT_EQ(server.requestCount(), 1u);
      EXPECT_EQ(server.requests().back().method, operation.method);
      // A zero stands for "not given", so a single id never reaches the query.
      const bool both = org.first && org.second;
      EXPECT_EQ(lastTarget(),
                both ? withOrganisation(operation.target, org.first, org.second) : operation.target);
    }
  }
}

TEST_F(CmtIrtRequestTest, ACreatedCommentCarriesEveryKeyAndTheDefaultsLandInTheCallersRecord) {
  CmtIrtPostComment comment;
  comment.bizType = "FORUM";
  comment.objectType = "THREAD";
  comment.objectId = "t1";
  // The largest unsigned 64-bit number. It fits neither a signed 64-bit integer nor, exactly, a
  // double, so a lossy conversion on the way to the body would show.
  comment.objectUID = 18446744073709551615ull;
  comment.commentContent = "hello";
  Outcome<CmtIrtComment> outcome;
  manager->commentService()->createComment(comment, outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());

  const plat::Value body = lastBody();
  EXPECT_EQ(body.dictionaryItems().size(), 14u);  // every key but "geo"
  EXPECT_FALSE(body.contains("geo"));
  // A missing key also reads as null, so contains() is needed to show that the unset field is
  // really sent, as an explicit null.
  EXPECT_TRUE(body.contains("parent_object_id"));
  EXPECT_TRUE(body["parent_object_id"].isNull());
  EXPECT_TRUE(body["addition"].isNull());
  EXPECT_EQ(body["object_uid"].unsignedLongLongValue(), 18446744073709551615ull);
  // An unset user id still goes out as a number, unlike the unset texts, which go out as null.
  EXPECT_TRUE(body["parent_object_uid"].isNumber());
  EXPECT_EQ(body["content"], plat::Value("hello"));
  EXPECT_EQ(body["client_type"], plat::Value("iOS"));
  EXPECT_EQ(body["scope_type"], plat::Value("0"));
  EXPECT_EQ(body["scope_id"], plat::Value("0"));
  // The defaults are written into the caller's own record as well as into the body, so a record
  // that is posted again already carries them.
  EXPECT_EQ(comment.clientType, "iOS");
  EXPECT_EQ(comment.scopeType, "0");
  EXPECT_EQ(comment.scopeId, "0");

  // A client type of the caller's own stays, and a location goes out as a nested record.
  comment.clientType = "IOS";
  // The last two fields stay unset. The first one is sent under the key spelled "longtitude".
  comment.geography = CmtIrtGeography{"120.1", "30.2", std::nullopt, std::nullopt};
  manager->commentService()->createComment(comment, outcome.success(), outcome.failure());
  // The outcome already holds the answer to the first post, so waiting for one block would return
  // at once and lastBody() could still be the old body.
  ASSERT_TRUE(outcome.wait(2));
  EXPECT_EQ(lastBody()["client_type"], plat::Value("IOS"));
  EXPECT_EQ(lastBody()["geo"]["longtitude"], plat::Value("120.1"));
  EXPECT_TRUE(lastBody()["geo"]["city"].isNull());
}

TEST_F(CmtIrtRequestTest, PraiseReportAndListBodiesAreTheServicesShapes) {
  // One running count serves the whole test. Every step waits for its own number, so a step that
  // is added or moved shifts the numbers after it.
  int answered = 0;
  auto done = [&] { ++answered; };
  CmtIrtPostInterAction praise;
  praise.interactionType = "PRAISE";
  praise.businessType = "FORUM";
  praise.objectID = "p1";
  auto [ps, pf] = blocks<CmtIrtInterAction>(done);
  manager->interactionService()->praiseObject(praise, ps, pf);
  ASSERT_TRUE(support::runMainUntil([&] { return answered == 1; }));
  // Thirteen keys are sent although only three fields were set, so unset fields are not dropped
  // from the body.
  EXPECT_EQ(lastBody().dictionaryItems().size(), 13u);
  EXPECT_TRUE(lastBody()["object_type"].isNull());
  EXPECT_EQ(lastBody()["client_type"], plat::Value("iOS"));
  // As with comments, the defaults also land in the caller's record.
  EXPECT_EQ(praise.scopeId, "0");

  auto [rs, rf] = blocks<CmtIrtCommentReportInfo>(done);
  manager->commentService()->reportsObject("MICROBLOG", "c7", 1, "spam", rs, rf);
  ASSERT_TRUE(support::runMainUntil([&] { return answered == 2; }));
  // Comparing the whole dictionary also catches keys that should not be there. The type stays a
  // number, while the comment id is a text.
  EXPECT_EQ(lastBody(),
            plat::Value::fromJSON(R"({"biz_type":"MICROBLOG","cmt_id":"c7","type":1,"desc":"spam"})"));

  auto [bs, bf] = blocks<CmtIrtCommentService::CommentListDictionary>(done);
  manager->commentService()->getObjectCommentList("FORUM", {"a", "b"}, 0, bs, bf);
  ASSERT_TRUE(support::runMainUntil([&] { return answered == 3; }));
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"object_ids":["a","b"]})"));

  auto [ls, lf] = blocks<CmtIrtInterActionList>(done);
  manager->interactionService()->getPraiseMeObjectList("FORUM", {"OBJECT", "THREAD"}, 0, 10, ls, lf);
  ASSERT_TRUE(support::runMainUntil([&] { return answered == 4; }));
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"object_types":["OBJECT","THREAD"]})"));

  auto [cs, cf] = blocks<CmtIrtObjectCounterList>(done);
  // With no ids the body still has its key with an empty list, rather than being empty itself.
  manager->counterService()->getObjectCounterList("FORUM", "OBJECT", {}, cs, cf);
  ASSERT_TRUE(support::runMainUntil([&] { return answered == 5; }));
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"object_ids":[]})"));
}

TEST_F(CmtIrtRequestTest, AWrongBodyTypeOrAMissingPathValueFailsOnceWithoutARequest) {
  CmtIrtPostInterAction favour;
  // This type makes the body wrong for praiseObject and right for favorObject, so one record
  // serves the first case and the closing check.
  favour.interactionType = "FAVOR";
  struct Case {
    const char* name;
    std::function<void(Outcome<CmtIrtInterAction>&)> call;
  };
  // Leaves interactionType unset, which is refused just like a wrong type.
  CmtIrtPostInterAction untyped;
  // The blocks refer to the two records and the fixture by reference and are run in the loop
  // below, while those still exist.
  const std::vector<Case> refused = {
      {"favour body to praise",
       [&](auto& o) { manager->interactionService()->praiseObject(favour, o.success(), o.failure()); }},
      {"untyped body to favour",
       [&](auto& o) { manager->interactionService()->favorObject(untyped, o.success(), o.failure()); }},
      {"empty object id",
       [&](auto& o) {
         manager->interactionService()->cancelPraiseObject("FORUM", "OBJECT", "", o.success(), o.failure());
       }},
      {"dot dot object id",
       [&](auto& o) {
         // In a path, ".." means one level up: interactions/FAVOR/FORUM/OBJECT/.. would be
         // resolved to interactions/FAVOR/FORUM and address something else. So it is refused like
         // an empty value.
         manager->interactionService()->cancelFavorObject("FORUM", "OBJECT", "..", o.success(), o.failure());
       }},
      {"empty business type",
       [&](auto& o) {
         manager->interactionService()->cancelPraiseObject("", "OBJECT", "p1", o.success(), o.failure());
       }},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    Outcome<CmtIrtInterAction> outcome;
    c.call(outcome);
    ASSERT_TRUE(outcome.wait());
    // wait() returns at the first answer. Draining the loop gives a second one the chance to
    // arrive before the counts are checked.
    plat::RunLoop::runUntilIdle();
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_TRUE(outcome.successes.empty());
    // The refusal comes from the client itself, under its own domain and code, so a caller can
    // tell it from an answer of the server.
    EXPECT_EQ(outcome.failures[0].domain, CmtIrtBaseDao::kErrorDomain);
    EXPECT_EQ(outcome.failures[0].code, CmtIrtBaseDao::kErrorInvalidArgument);
  }
  Outcome<CmtIrtComment> deleted;
  manager->commentService()->deleteComment("", deleted.success(), deleted.failure());
  Outcome<CmtIrtCommentList> listed;
  manager->commentService()->getCommentList("FORUM", "", 0, 0, listed.success(), listed.failure());
  ASSERT_TRUE(deleted.wait());
  ASSERT_TRUE(listed.wait());
  // Both calls have answered by now, so a sum of 2 means that each of them failed.
  EXPECT_EQ(deleted.failures.size() + listed.failures.size(), 2u);
  // Covers the five cases of the loop and the two calls after it. It has to stand before the
  // favour is posted, which does send a request.
  EXPECT_EQ(server.requestCount(), 0u);

  // The same favour body posts through the favour operation.
  Outcome<CmtIrtInterAction> posted;
  manager->interactionService()->favorObject(favour, posted.success(), posted.failure());
  ASSERT_TRUE(posted.wait());
  EXPECT_EQ(posted.successes.size(), 1u);
  EXPECT_EQ(lastTarget(), "interactions");
  EXPECT_EQ(lastBody()["irt_type"], plat::Value("FAVOR"));
}

TEST_F(CmtIrtRequestTest, TheToMeListsAskForTheSignedInUser) {
  auto current = std::make_shared<UCCurrentUser>();
  auto user = std::make_shared<UCUser>();
  user->setUid(10086);
  current->setUser(user);
  // The current user is process-wide; the fixture's TearDown sets it back to none, which the
  // table's paths ending in 0 rely on.
  UCManager::setCurrentUser(current);
  Outcome<CmtIrtUnreadCounter> unread;
  manager->counterService()->getObjectUnreadCounter("MICROBLOG", unread.success(), unread.failure());
  ASSERT_TRUE(unread.wait());
  // The caller passes only the business type; the id in the path is taken from the current user.
  EXPECT_EQ(lastTarget(), "counters/unread/MICROBLOG/10086");
  Outcome<CmtIrtCommentList> comments;
  manager->commentService()->getReplyMeCommentList("MICROBLOG", 0, 0, comments.success(), comments.failure());
  ASSERT_TRUE(comments.wait());
  EXPECT_EQ(lastTarget(), "comments/list/tome/MICROBLOG/10086?%24count=true&%24limit=20");
}

TEST_F(CmtIrtRequestTest, EnvironmentNumbersSelectTheirOwnBaseOrProduction) {
  // These six numbers get an address of their own, each carrying its number so that a mix-up would
  // be visible.
  for (const int own : {1, 2, 5, 6, 10, 16})
    CmtIrtEnvironment::setBaseAddressOfEnvironment(own,
                                                   "https://env" + std::to_string(own) + ".example/v0.1/");
  // Numbers without an address of their own, a negative one among them, fall back to the
  // production base, which SetUp points at the fixture's server.
  for (const int production : {0, 3, 7, 8, 9, 4, -1}) {
    CmtIrtServiceManager::changeCmtIrtEnvironmentType(production);
    EXPECT_EQ(CmtIrtEnvironment::currentBaseAddress(), base(server)) << production;
  }
  for (const int own : {1, 2, 5, 6, 10, 16}) {
    CmtIrtServiceManager::changeCmtIrtEnvironmentType(own);
    EXPECT_EQ(CmtIrtEnvironment::currentBaseAddress(),
              "https://env" + std::to_string(own) + ".example/v0.1/");
  }

  // A call after a switch goes to the new base.
  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  // Replaces the made-up address of 16 with a server that really answers, so the next call can be
  // followed.
  CmtIrtEnvironment::setBaseAddressOfEnvironment(16, base(other));
  CmtIrtServiceManager::changeCmtIrtEnvironmentType(16);
  Outcome<CmtIrtObjectCounter> counted;
  // The manager was obtained before the switch and is not fetched again, so the base address must
  // be looked up when a call is made.
  manager->counterService()->getObjectCounter("FORUM", "OBJECT", "p1", counted.success(), counted.failure());
  ASSERT_TRUE(counted.wait());
  EXPECT_EQ(other.requestCount(), 1u);
  EXPECT_EQ(server.requestCount(), 0u);
}

// A REST object of another service on the same loopback host.
class OtherServiceDao : public VXRRestDao {
 public:
  explicit OtherServiceDao(std::string address) : address_(std::move(address)) {}
  std::string resourceURI() const override { return address_; }

 private:
  std::string address_;
};

TEST_F(CmtIrtRequestTest, RequestsAreSignedForTheInteractionBaseOnly) {
  // Gives the signer a signed-in state to sign with; without it the missing header at the end
  // would prove nothing.
  uctest::signInTheSigner();
  // Selects the production base, where the fixture's server listens, whatever number was chosen
  // before.
  CmtIrtServiceManager::changeCmtIrtEnvironmentType(0);

  Outcome<CmtIrtObjectCounter> counted;
  manager->counterService()->getObjectCounter("FORUM", "OBJECT", "p1", counted.success(), counted.failure());
  ASSERT_TRUE(counted.wait());
  // The header is streamed into the failure message, so a failing run shows what was sent instead.
  EXPECT_NE(server.requests().back().header("Authorization").find("access"), std::string::npos)
      << server.requests().back().header("Authorization");

  // Both servers run at the same time on the loopback host and so differ in port. A signer that
  // went by the host alone would sign this request too.
  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  auto dao = std::make_shared<OtherServiceDao>(other.baseUrl() + "/x");
  bool answered = false;
  // The outcome does not matter, only that the request went out, so both blocks set the same flag.
  dao->getAsynchronous(
      plat::Value::dictionary(), ModelClass::undeclared(), [&](const plat::Value&) { answered = true; },
      [&](const plat::Error&) { answered = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return answered; }));
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_FALSE(other.requests().back().hasHeader("Authorization"));

  // The handler pool and the user centre's delegate are shared by the whole process. Clearing both
  // keeps the signing out of the tests that follow.
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
