// The interaction service through the client's own comment, interaction, counter and heat
// services, over real sockets: alice signs in, the interaction base address of the current
// environment names the backend (as the endpoints file sets it), and the client reads the seeded
// comments and praises and writes its own. Rights, refusals and the kept state are checked with
// signed requests of any seeded user.
#include "devbackend/DevInteractionService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "container/KQPComponentBase.h"
#include "datalayer/db/VXRDbManager.h"
#include "devbackend/DevBackendFixture.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRSecurityChannel.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

// These ids come from the seed file, and several request paths spell them out as text (1002 in
// bob's unread counter, 1001 in alice's), so a changed id has to change in both places.
constexpr std::uint64_t kAlice = 1001, kBob = 1002, kCarol = 1003, kDave = 1004;

// What reached a service's blocks.
template <class M>
struct Reply {
  // Both stay empty until a block runs. An answer fills one of them, and wait() tells success from
  // failure by which one it is.
  std::optional<M> value;
  std::optional<plat::Error> error;

  // The blocks keep a pointer to this Reply, so it must stay where it is until the answer has
  // come. That is why the tests declare each one as a local variable and wait on it before its
  // scope ends.
  cmtirt::Success<M> success() {
    return [this](const M& m) { value = m; };
  }
  cmtirt::Failure failure() {
    return [this](const plat::Error& e) { error = e; };
  }
  // Waits (bounded) for the answer; true when it was a success.
  bool wait() {
    // A timeout fails the test here and also returns false. A test that expects a refusal with
    // EXPECT_FALSE(wait()) therefore can't pass merely because no answer came.
    EXPECT_TRUE(support::runMainUntil([&] { return value || error; }));
    return value.has_value();
  }
  // Empty when there is no error, or when the error carries no service code. Comparing the result
  // with an expected code then fails instead of dereferencing null.
  std::string code() const {
    const auto info = error ? VXRExtraErrorInfo::fromError(*error) : nullptr;
    return info ? info->code : std::string();
  }
};

// A request signed as `uid` with a token of its own (or a wrong MAC, or none), as the client signs it.
httplib::Result signedRequest(DevBackend& backend, std::uint64_t uid, const std::string& method,
                              const std::string& target, const std::string& body = {}, bool wrongMac = false,
                              bool sign = true) {
  // Each call issues a new token for `uid` and leaves the client alone, so one test can act as bob
  // or dave while the client stays signed in as alice.
  return signedRequestTo(backend.sessions(), backend.sessions().issue(uid), backend.interaction().port(),
                         method, target, body, signingOf(wrongMac, sign));
}

// Parsing doesn't throw: a missing answer gives null and an unreadable body a discarded value, so
// the mistake shows up in the caller's comparisons.
json answerOf(const httplib::Result& result) {
  return result ? json::parse(result->body, nullptr, false) : json();
}

// Points the client's process-wide interaction settings at this test's backend for the length of
// one test. The constructor sets them and the destructor takes them back, so tests built on this
// class don't inherit each other's addresses.
class DevInteractionServiceTest : public DevBackendTest {
 protected:
  DevInteractionServiceTest() {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();  // the heat list's cache
    // What the app does with the endpoints file, and the components when they start.
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    const int environment = KQPComponentBase::getEnvironmnent();
    // The address is stored under the same environment number that the manager is switched to on
    // the next statement. With two different numbers the client would not use this backend's
    // address.
    CmtIrtEnvironment::setBaseAddressOfEnvironment(environment,
                                                   endpoints["social_services"]["interaction"].stringValue());
    CmtIrtServiceManager::changeCmtIrtEnvironmentType(environment);
  }
  ~DevInteractionServiceTest() override {
    // This destructor runs before the base class and its members are destroyed, so the backend
    // still exists while outstanding work settles. Only after that are the host source, the shared
    // manager and the environment taken back.
    time.settle();
    UCDelegateObject::singleton()->addServiceHostSource(CmtIrtServiceManager::kSigningHostSourceName,
                                                        nullptr);
    CmtIrtServiceManager::resetShared();
    CmtIrtEnvironment::reset();
  }

  // Asked for at each use instead of being kept in a member, so the fixture holds no manager of
  // its own past the reset in the destructor.
  static std::shared_ptr<CmtIrtServiceManager> manager() { return CmtIrtServiceManager::currentManager(); }

  // The counters of one microblog as the client reads them for the signed-in user.
  CmtIrtObjectCounter counterOf(const std::string& id) {
    // A failed request is reported here and yields a default counter. The helper returns a value,
    // so it can't use ASSERT; the caller's own comparison runs on regardless.
    Reply<CmtIrtObjectCounter> reply;
    manager()->counterService()->getObjectCounter("MICROBLOG", "OBJECT", id, reply.success(),
                                                  reply.failure());
    EXPECT_TRUE(reply.wait());
    return reply.value.value_or(CmtIrtObjectCounter{});
  }
};

TEST_F(DevInteractionServiceTest, TheSeededCommentsPraisesAndMentionsReachTheClient) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  Reply<CmtIrtCommentList> comments;
  // The third argument is the cursor. 0 asks for the newest page; further down the id of the
  // newest comment is passed instead, which leaves one of the two comments, bob's.
  manager()->commentService()->getCommentList("MICROBLOG", "seed-mb-1", 0, 0, comments.success(),
                                              comments.failure());
  ASSERT_TRUE(comments.wait());
  EXPECT_EQ(comments.value->count, 2u);
  // The size is asserted, not just expected, because the lines below index both elements.
  ASSERT_EQ(comments.value->commentList.size(), 2u);
  EXPECT_EQ(comments.value->commentList[0].userID, kCarol);  // newest first
  EXPECT_EQ(comments.value->commentList[1].commentContent, "Great photo of the library!");
  EXPECT_EQ(comments.value->commentList[1].objectUserID, kAlice);
  // The next page starts below the cursor.
  Reply<CmtIrtCommentList> older;
  manager()->commentService()->getCommentList("MICROBLOG", "seed-mb-1",
                                              comments.value->commentList[0].commentID, 0, older.success(),
                                              older.failure());
  ASSERT_TRUE(older.wait());
  ASSERT_EQ(older.value->commentList.size(), 1u);
  EXPECT_EQ(older.value->commentList[0].userID, kBob);

  Reply<CmtIrtObjectCounterList> counters;
  manager()->counterService()->getObjectCounterList(
      "MICROBLOG", "OBJECT", {"seed-mb-1", "seed-mb-2", "unknown"}, counters.success(), counters.failure());
  ASSERT_TRUE(counters.wait());
  // The answer keeps the order of the ids asked for, and an id nobody has touched still gets an
  // entry of zeros instead of being left out. Callers can match counters to their objects without
  // checking for gaps.
  EXPECT_EQ(counters.value->objectCounterList,
            (std::vector<CmtIrtObjectCounter>{{"seed-mb-1", 2, 2, 1, false, false},
                                              {"seed-mb-2", 1, 1, 0, true, false},
                                              {"unknown", 0, 0, 0, false, false}}));

  Reply<CmtIrtUnreadCounter> unread;
  // Must be asked before the lists below, since reading them lowers these numbers. The counts
  // match what the lists then show: one mention in a post, one in a comment, two comments and two
  // praises.
  manager()->counterService()->getObjectUnreadCounter("MICROBLOG", unread.success(), unread.failure());
  ASSERT_TRUE(unread.wait());
  EXPECT_EQ(*unread.value, (CmtIrtUnreadCounter{kAlice, 1, 1, 0, 2, 2}));

  // Reading the "to me" lists marks them read.
  Reply<CmtIrtCommentList> toMe;
  manager()->commentService()->getReplyMeCommentList("MICROBLOG", 0, 0, toMe.success(), toMe.failure());
  ASSERT_TRUE(toMe.wait());
  EXPECT_EQ(toMe.value->commentList.size(), 2u);
  Reply<CmtIrtInterActionList> praises;
  manager()->interactionService()->getPraiseMeObjectList("MICROBLOG", {"OBJECT"}, 0, 0, praises.success(),
                                                         praises.failure());
  ASSERT_TRUE(praises.wait());
  EXPECT_EQ(praises.value->interactionList.size(), 2u);
  Reply<CmtIrtInterActionList> mentions;
  manager()->interactionService()->getAtMeObjectList("MICROBLOG", {"COMMENT"}, 0, 0, mentions.success(),
                                                     mentions.failure());
  ASSERT_TRUE(mentions.wait());
  ASSERT_EQ(mentions.value->interactionList.size(), 1u);
  const auto& mention = mentions.value->interactionList[0];
  EXPECT_EQ(mention.userID, kCarol);
  // The mention carries the comment it stands in, and that comment names the post, so a mention
  // can be followed to its object without another request.
  ASSERT_TRUE(mention.comment);
  EXPECT_EQ(mention.comment->objectID, "seed-mb-1");
  // Bob's seeded post names her as the composer writes a mention: the microblog told this service.
  Reply<CmtIrtInterActionList> inPosts;
  manager()->interactionService()->getAtMeObjectList("MICROBLOG", {"OBJECT"}, 0, 0, inPosts.success(),
                                                     inPosts.failure());
  ASSERT_TRUE(inPosts.wait());
  ASSERT_EQ(inPosts.value->interactionList.size(), 1u);
  EXPECT_EQ(inPosts.value->interactionList[0].userID, kBob);
  EXPECT_EQ(inPosts.value->interactionList[0].objectType, "OBJECT");
  EXPECT_TRUE(inPosts.value->interactionList[0].objectID &&
              !inPosts.value->interactionList[0].objectID->empty());
  Reply<CmtIrtUnreadCounter> read;
  manager()->counterService()->getObjectUnreadCounter("MICROBLOG", read.success(), read.failure());
  ASSERT_TRUE(read.wait());
  // Four lists were read, and each clears only its own share. A single nonzero number here would
  // mean that one of those reads didn't mark its items.
  EXPECT_EQ(*read.value, (CmtIrtUnreadCounter{kAlice, 0, 0, 0, 0, 0}));

  // The forum's praisers of a post with the signed-in user's state, and the replies' comments.
  Reply<CmtIrtInterActionList> praisers;
  manager()->interactionService()->getObjectPraiseList("FORUM", "OBJECT", "seed-fp-1", 0, 0,
                                                       praisers.success(), praisers.failure());
  ASSERT_TRUE(praisers.wait());
  EXPECT_EQ(praisers.value->count, 2u);
  // The praisers' list brings the object's counter along. The flag in it belongs to the user who
  // asks, so it is true because alice herself is among the two praisers.
  ASSERT_TRUE(praisers.value->objectCounter);
  EXPECT_TRUE(praisers.value->objectCounter->isPraised);
  Reply<CmtIrtCommentProtocol::CommentListDictionary> replies;
  manager()->commentService()->getObjectCommentList("FORUM", {"seed-ft-1", "unknown"}, 0, replies.success(),
                                                    replies.failure());
  ASSERT_TRUE(replies.wait());
  EXPECT_EQ(replies.value->at("seed-ft-1").count, 1u);
  // at() throws for a missing key, so this also checks that an object without comments is present
  // in the dictionary with an empty list.
  EXPECT_EQ(replies.value->at("unknown").count, 0u);

  // The cached heat list, as the hot-post page asks for it: comments weigh twice.
  Reply<CmtIrtHotList> hot;
  manager()->filterService()->getHotObjectList("MICROBLOG", "OBJECT", 0, 0, 20, hot.success(), hot.failure(),
                                               true);
  ASSERT_TRUE(hot.wait());
  EXPECT_TRUE(hot.value->isFinished);
  // The heat is twice the comments plus the other two counts of the counters checked above: 2*2 +
  // 2 + 1 = 7 for seed-mb-1 and 2*1 + 1 + 0 = 3 for seed-mb-2. The hottest comes first.
  EXPECT_EQ(hot.value->hotList, (std::vector<CmtIrtHot>{{7, "seed-mb-1"}, {3, "seed-mb-2"}}));
}

// The message box asks its first pages below the largest id there can be: what they showed stays
// read, tab by tab (the posts' mentions leave the comments' mentions unread).
TEST_F(DevInteractionServiceTest, WhatTheFirstPagesShowedStaysRead) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // This is 2^63 - 1, the top of the signed 64-bit range. It isn't 0, so a service that took only
  // a zero cursor for the first page would show the items and still count them as unread.
  constexpr std::uint64_t kFirstPage = 9223372036854775807ull;
  const auto unread = [&] {
    Reply<CmtIrtUnreadCounter> reply;
    manager()->counterService()->getObjectUnreadCounter("MICROBLOG", reply.success(), reply.failure());
    EXPECT_TRUE(reply.wait());
    return reply.value.value_or(CmtIrtUnreadCounter{});
  };
  // Asks for one object type at a time, as one tab does, so that the effect of each tab on the
  // unread counter can be told apart.
  const auto mentions = [&](const char* objectType) {
    Reply<CmtIrtInterActionList> reply;
    manager()->interactionService()->getAtMeObjectList("MICROBLOG", {objectType}, kFirstPage, 0,
                                                       reply.success(), reply.failure());
    return reply.wait();
  };
  ASSERT_TRUE(mentions("OBJECT"));
  // Only the first number has dropped from 1 to 0. The mention in a comment, the two comments and
  // the two praises wait until their own lists are read.
  EXPECT_EQ(unread(), (CmtIrtUnreadCounter{kAlice, 0, 1, 0, 2, 2}));
  ASSERT_TRUE(mentions("COMMENT"));
  Reply<CmtIrtCommentList> comments;
  manager()->commentService()->getReplyMeCommentList("MICROBLOG", kFirstPage, 0, comments.success(),
                                                     comments.failure());
  ASSERT_TRUE(comments.wait());
  Reply<CmtIrtInterActionList> praises;
  manager()->interactionService()->getPraiseMeObjectList("MICROBLOG", {"OBJECT"}, kFirstPage, 0,
                                                         praises.success(), praises.failure());
  ASSERT_TRUE(praises.wait());
  EXPECT_EQ(unread(), (CmtIrtUnreadCounter{kAlice, 0, 0, 0, 0, 0}));
}

TEST_F(DevInteractionServiceTest, TheClientsWritesChangeCountersListsAndMentions) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  CmtIrtPostComment body;
  body.bizType = "MICROBLOG";
  body.objectType = "OBJECT";
  body.objectId = "seed-mb-2";
  body.objectUID = 4242;  // a wrong owner: the object's known one stays
  body.parentObjectType = "OBJECT";
  body.parentObjectId = "seed-mb-1";
  body.parentObjectUID = 4242;
  // In a comment the plain "@bob" is enough to make a mention. The forum test below uses the
  // markup form with the user id instead.
  body.commentContent = "Count me in, @bob";
  Reply<CmtIrtComment> created;
  manager()->commentService()->createComment(body, created.success(), created.failure());
  ASSERT_TRUE(created.wait());
  EXPECT_EQ(created.value->userID, kAlice);
  // Both owners come from what the service already knows: bob for seed-mb-2 and alice for
  // seed-mb-1. Had the 4242 sent above been taken, the unread counts would go to the wrong person.
  EXPECT_EQ(created.value->objectUserID, kBob);
  EXPECT_EQ(created.value->parentObjectUID, kAlice);
  // The uuid must be filled, because deleting and reporting take it as their handle, whereas the
  // list's cursor takes commentID.
  EXPECT_FALSE(created.value->uuid.value_or("").empty());
  EXPECT_FALSE(created.value->operationTime.value_or("").empty());
  EXPECT_EQ(counterOf("seed-mb-2").commentNum, 2u);
  // Bob hears of the comment and the mention.
  const auto bobs = answerOf(signedRequest(backend, kBob, "GET", "/v0.1/counters/unread/MICROBLOG/1002"));
  EXPECT_EQ(bobs["comment"], 2);
  EXPECT_EQ(bobs["at_comment"], 1);

  // Praising twice is one praise; withdrawing twice is no error.
  CmtIrtPostInterAction praise;
  praise.interactionType = "PRAISE";
  praise.businessType = "MICROBLOG";
  praise.objectType = "OBJECT";
  praise.objectID = "seed-mb-1";
  // Both replies use the same request body, so the second call is an exact repeat of the first.
  Reply<CmtIrtInterAction> first, again;
  manager()->interactionService()->praiseObject(praise, first.success(), first.failure());
  ASSERT_TRUE(first.wait());
  manager()->interactionService()->praiseObject(praise, again.success(), again.failure());
  ASSERT_TRUE(again.wait());
  // The repeat returns the praise already kept, with its id. The count therefore goes from the
  // seeded 2 to 3, not to 4.
  EXPECT_EQ(again.value->interactionID, first.value->interactionID);
  EXPECT_EQ(counterOf("seed-mb-1").praiseNum, 3u);
  EXPECT_TRUE(counterOf("seed-mb-1").isPraised);
  // The first pass removes the praise and the second finds none, yet both must answer with
  // success.
  for (int i = 0; i < 2; ++i) {
    Reply<CmtIrtInterAction> withdrawn;
    manager()->interactionService()->cancelPraiseObject("MICROBLOG", "OBJECT", "seed-mb-1",
                                                        withdrawn.success(), withdrawn.failure());
    EXPECT_TRUE(withdrawn.wait()) << i;
  }
  // Comparing the whole counter, not just the praises, shows that praising and withdrawing left
  // the comments and the third count as they were seeded.
  EXPECT_EQ(counterOf("seed-mb-1"), (CmtIrtObjectCounter{"seed-mb-1", 2, 2, 1, false, false}));

  // A favour of an object no one has touched yet, in alice's favourites.
  CmtIrtPostInterAction favour = praise;
  favour.interactionType = "FAVOR";
  favour.objectID = "fresh-object";
  Reply<CmtIrtInterAction> favoured;
  manager()->interactionService()->favorObject(favour, favoured.success(), favoured.failure());
  ASSERT_TRUE(favoured.wait());
  EXPECT_TRUE(counterOf("fresh-object").isFavorited);
  Reply<CmtIrtInterActionList> favourites;
  manager()->interactionService()->getUserFavorObjectList("MICROBLOG", {"OBJECT"}, 0, 0, favourites.success(),
                                                          favourites.failure());
  ASSERT_TRUE(favourites.wait());
  ASSERT_EQ(favourites.value->interactionList.size(), 1u);
  EXPECT_EQ(favourites.value->interactionList[0].objectID, "fresh-object");

  // A report of bob's seeded comment; then alice deletes her own comment (and its mention).
  Reply<CmtIrtCommentList> onFirst;
  manager()->commentService()->getCommentList("MICROBLOG", "seed-mb-1", 0, 0, onFirst.success(),
                                              onFirst.failure());
  ASSERT_TRUE(onFirst.wait());
  // The list is newest first, so the last element is the oldest comment, which is bob's. It is
  // copied, and its uuid is needed for both the report and the check after it.
  const auto bobsComment = onFirst.value->commentList.back();
  Reply<CmtIrtCommentReportInfo> reported;
  manager()->commentService()->reportsObject("MICROBLOG", bobsComment.uuid.value_or(""), 1, "spam",
                                             reported.success(), reported.failure());
  ASSERT_TRUE(reported.wait());
  EXPECT_EQ(reported.value->count, 1u);
  EXPECT_EQ(reported.value->commentInfo->uuid, bobsComment.uuid);
  // Taken after the praise and the favour, right before the deletion, so that the difference of
  // one below can only be the mention of bob that goes with the comment.
  const auto interactions = backend.interaction().interactionCount();
  Reply<CmtIrtComment> deleted;
  manager()->commentService()->deleteComment(created.value->uuid.value_or(""), deleted.success(),
                                             deleted.failure());
  ASSERT_TRUE(deleted.wait());
  EXPECT_EQ(counterOf("seed-mb-2").commentNum, 1u);
  EXPECT_EQ(backend.interaction().interactionCount(), interactions - 1);
  Reply<CmtIrtComment> twice;
  manager()->commentService()->deleteComment(created.value->uuid.value_or(""), twice.success(),
                                             twice.failure());
  // Deleting is stricter than withdrawing a praise: the second attempt is an error with its own
  // code.
  EXPECT_FALSE(twice.wait());
  EXPECT_EQ(twice.code(), "INTERACTION/COMMENT_NOT_FOUND");
}

// A forum post and a reply that name alice, written through the forum service as its editor and
// reply page write a mention, reach her forum @ list as the post and the reply they are in, and
// count as unread; the forum's other lists and alice's own mention of herself add none.
TEST_F(DevInteractionServiceTest, MentionsInForumPostsAndRepliesReachThePersonNamed) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // Sends to the forum's port, not to the interaction service, with a token from the sessions of
  // the same backend. What is read afterwards has thus passed from one service to the other.
  const auto write = [&](std::uint64_t uid, const std::string& path, const json& body) {
    const auto answer =
        signedRequestTo(backend.sessions(), backend.sessions().issue(uid), backend.forum().port(), "POST",
                        path, body.dump(), signingOf(false, true));
    EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : "no answer");
    return answerOf(answer);
  };
  constexpr std::uint64_t kFrank = 1006;
  const auto post = write(kFrank, "/v0.2/posts",
                          {{"forum_id", "forum-2"},
                           {"title", "Sports day"},
                           {"article", "<M 1001>@Alice</M> can you bring the ribbons?"}});
  const auto reply =
      write(kBob, "/v0.2/threads",
            {{"post_id", post.value("id", "")}, {"article", "<M 1001>@Alice</M> and the cups."}});
  // Two replies now name alice, but at_thread below must still be 1, because a mention of oneself
  // isn't counted.
  write(kAlice, "/v0.2/threads", {{"post_id", post.value("id", "")}, {"article", "<M 1001>@Alice</M> me."}});

  // Unread until her list shows them.
  const auto counts = answerOf(signedRequest(backend, kAlice, "GET", "/v0.1/counters/unread/FORUM/1001"));
  EXPECT_EQ(counts["at_object"], 1);
  EXPECT_EQ(counts["at_thread"], 1);
  Reply<CmtIrtInterActionList> mentions;
  manager()->interactionService()->getAtMeObjectList("FORUM", {"OBJECT", "THREAD", "COMMENT"}, 0, 0,
                                                     mentions.success(), mentions.failure());
  ASSERT_TRUE(mentions.wait());
  // A set leaves the order open. It would also swallow duplicates, but the two unread counts of
  // exactly 1 checked above would show those.
  std::set<std::pair<std::string, std::string>> got;
  for (const auto& mention : mentions.value->interactionList)
    got.insert({mention.objectType.value_or(""), mention.objectID.value_or("")});
  // A mention in a reply is filed under the reply's own id with the type THREAD, not under the
  // post it answers.
  EXPECT_EQ(got, (std::set<std::pair<std::string, std::string>>{{"OBJECT", post.value("id", "")},
                                                                {"THREAD", reply.value("id", "")}}));
}

TEST(DevInteractionSeed, RefusesInteractionsThatDoNotHoldTogether) {
  // Ends inside the open "interactions" array. Each case adds one entry and closes the text with
  // "]}".
  const std::string start = R"({"organization": {"org_id": 1, "org_name": "s"},
      "users": [{"user_id": 1, "login_name": "a", "password": "p"}, {"user_id": 2, "login_name": "b", "password": "q"}],
      "interactions": [)";
  // The common part ends with a comma and the brace is added here, so `fields` must be at least
  // one member without a comma at either end. The last case needs an empty object_id and so is
  // written out whole.
  const auto entry = [](const std::string& fields) {
    return R"({"biz_type": "MICROBLOG", "object_type": "OBJECT", "object_id": "m1", )" + fields + "}";
  };
  // Each entry breaks one rule and is otherwise well formed, so a refusal points to that rule. For
  // example, the praise with a text has a known owner, a known sender and an object.
  const std::pair<const char*, std::string> cases[] = {
      {"a stranger comments",
       entry(R"("type": "COMMENT", "object_owner": "a", "from": "zed", "content": "hi")")},
      {"a stranger owns the object", entry(R"("type": "PRAISE", "object_owner": "zed", "from": "a")")},
      {"an unknown type", entry(R"("type": "AT", "object_owner": "a", "from": "b")")},
      {"a comment without its text", entry(R"("type": "COMMENT", "object_owner": "a", "from": "b")")},
      {"a praise with a text",
       entry(R"("type": "PRAISE", "object_owner": "a", "from": "b", "content": "hi")")},
      {"no object", R"({"type": "PRAISE", "biz_type": "MICROBLOG", "object_type": "OBJECT", "object_id": "",
                        "object_owner": "a", "from": "b"})"},
  };
  for (const auto& [name, text] : cases) {
    std::string error;
    EXPECT_FALSE(DevSeed::parse(start + text + "]}", &error)) << name;
    // A refusal must also say why: the message has to be filled in, not just the result empty.
    EXPECT_FALSE(error.empty()) << name;
  }
  // The same frame with a sound entry has to parse, which shows that the refusals above come from
  // the entries and not from the frame. The login names become user ids: "a" is 1 and "b" is 2.
  const auto seed = DevSeed::parse(
      start + entry(R"("type": "COMMENT", "object_owner": "a", "from": "b", "content": "hi")") + "]}");
  ASSERT_TRUE(seed);
  ASSERT_EQ(seed->interactions.size(), 1u);
  EXPECT_EQ(seed->interactions[0].objectOwner, 1u);
  EXPECT_EQ(seed->interactions[0].uid, 2u);
}

TEST(DevInteractionState, RefusedAndMalformedRequestsChangeNothing) {
  TempSandbox sandbox;
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  DevBackend backend(*DevSeed::load(DevSeed::defaultPath()), options);
  const auto stateFile = std::filesystem::path(options.dataFolder) / DevBackend::kInteractionStateFile;
  // Reads the file anew at each call, as raw bytes, so the later comparison covers the exact
  // content. A file that can't be opened gives an empty string.
  const auto contents = [&] {
    std::ifstream in(stateFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto before = contents();
  // The state is already on disk once the backend has started. Without this check, two empty
  // strings would compare equal at the end and prove nothing.
  ASSERT_FALSE(before.empty());
  const auto comments = backend.interaction().commentCount();
  const auto interactions = backend.interaction().interactionCount();
  // Alice's seeded comment is cmt-3 (the seed's third comment).
  const auto list =
      answerOf(signedRequest(backend, kAlice, "GET", "/v0.1/comments/list/toobj/MICROBLOG/seed-mb-2"));
  ASSERT_EQ(list["items"][0]["id"], "cmt-3");
  ASSERT_EQ(list["items"][0]["uid"], kAlice);

  // Left open after "content", so each case supplies the value and the closing brace. Adding "hi"
  // and a brace gives a complete, valid comment.
  const std::string comment =
      R"({"biz_type": "MICROBLOG", "object_type": "OBJECT", "object_id": "seed-mb-1", "content": )";
  struct Case {
    const char* name;
    std::string method, target, body;
    int status;
    std::string code;
    // Last and with defaults, so that only the two signature cases at the end of the table have to
    // name them.
    bool wrongMac = false, sign = true;
  };
  // All of these are sent as bob, which is what makes alice's comment, list and counter someone
  // else's. The last two carry a comment that would be accepted if signed properly, so the 401 can
  // come only from the signature, and a comment stored in spite of it would show in the counts
  // below.
  const Case cases[] = {
      {"another's comment deleted", "DELETE", "/v0.1/comments/cmt-3", "", 403, "INTERACTION/FORBIDDEN"},
      {"another's list read", "GET", "/v0.1/comments/list/tome/MICROBLOG/1001", "", 403,
       "INTERACTION/FORBIDDEN"},
      {"another's unread counter", "GET", "/v0.1/counters/unread/MICROBLOG/1001", "", 403,
       "INTERACTION/FORBIDDEN"},
      {"a mention made by hand", "POST", "/v0.1/interactions",
       R"({"irt_type": "AT", "biz_type": "MICROBLOG", "object_type": "OBJECT", "object_id": "x"})", 400,
       "INTERACTION/INVALID_ARGUMENT"},
      {"malformed JSON", "POST", "/v0.1/comments", "{not json", 400, "INTERACTION/INVALID_ARGUMENT"},
      {"a blank comment", "POST", "/v0.1/comments", comment + R"(" \n"})", 400,
       "INTERACTION/INVALID_ARGUMENT"},
      {"an overlong comment", "POST", "/v0.1/comments", comment + "\"" + std::string(2001, 'x') + "\"}", 400,
       "INTERACTION/INVALID_ARGUMENT"},
      {"an owner that is no id", "POST", "/v0.1/comments", comment + R"("hi", "object_uid": "x"})", 400,
       "INTERACTION/INVALID_ARGUMENT"},
      {"a comment without its object", "POST", "/v0.1/comments",
       R"({"biz_type": "MICROBLOG", "content": "hi"})", 400, "INTERACTION/INVALID_ARGUMENT"},
      {"ids that are no list", "POST", "/v0.1/counters/object/MICROBLOG/OBJECT", R"({"object_ids": "x"})",
       400, "INTERACTION/INVALID_ARGUMENT"},
      {"a report of no comment", "POST", "/v0.1/reports", R"({"biz_type": "MICROBLOG", "cmt_id": "cmt-99"})",
       404, "INTERACTION/COMMENT_NOT_FOUND"},
      {"the heat weights", "POST", "/v0.1/filters/weight/MICROBLOG", R"({"PRAISE": 9})", 403,
       "INTERACTION/FORBIDDEN"},
      {"an address not served", "GET", "/v0.1/nothing", "", 404, "INTERACTION/NOT_FOUND"},
      {"a wrong MAC", "POST", "/v0.1/comments", comment + R"("hi"})", 401, "UC/MAC_SIGN_INVALID", true},
      {"no signature", "POST", "/v0.1/comments", comment + R"("hi"})", 401, "UC/AUTH_INVALID_TOKEN", false,
       false},
  };
  for (const auto& c : cases) {
    const auto result = signedRequest(backend, kBob, c.method, c.target, c.body, c.wrongMac, c.sign);
    // Asserted, because the lines below dereference the result, and it is empty when the
    // connection fails.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name << " " << result->body;
    EXPECT_EQ(answerOf(result)["code"], c.code) << c.name;
  }
  // The text alone is kMaxBody long, so the JSON around it takes the body over the limit. The
  // answer is 413, where a text that is merely too long for a comment gets 400.
  const auto oversized =
      signedRequest(backend, kBob, "POST", "/v0.1/comments",
                    comment + "\"" + std::string(DevInteractionService::kMaxBody, 'x') + "\"}");
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);
  // Withdrawing a praise dave never gave leaves the others' praises.
  const auto withdrawn =
      signedRequest(backend, kDave, "DELETE", "/v0.1/interactions/PRAISE/MICROBLOG/OBJECT/seed-mb-1");
  ASSERT_TRUE(withdrawn);
  // Withdrawing something that isn't there succeeds, so the status alone doesn't show whether
  // another user's praise was taken. The count of 2 read next does.
  EXPECT_EQ(withdrawn->status, 200);
  EXPECT_EQ(answerOf(signedRequest(backend, kDave, "GET",
                                   "/v0.1/counters/object/MICROBLOG/OBJECT/seed-mb-1"))["praise"],
            2);

  // The counts cover what the service holds in memory and the last line what it wrote to disk, so
  // a change that reached only one of them is still noticed.
  EXPECT_EQ(backend.interaction().commentCount(), comments);
  EXPECT_EQ(backend.interaction().interactionCount(), interactions);
  EXPECT_EQ(contents(), before);
}

TEST(DevInteractionState, SurvivesARestartWithoutReusingIdsAndResetRestoresTheSeed) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  // The text is pasted into the JSON as it is, so it must not contain quotes or backslashes.
  const auto post = [](DevBackend& backend, const std::string& text) {
    return answerOf(signedRequest(
        backend, kAlice, "POST", "/v0.1/comments",
        R"({"biz_type": "MICROBLOG", "object_type": "OBJECT", "object_id": "seed-mb-2", "content": ")" +
            text + "\"}"));
  };
  const auto contentsOn = [](DevBackend& backend) {
    std::vector<std::string> out;
    const auto list =
        answerOf(signedRequest(backend, kAlice, "GET", "/v0.1/comments/list/toobj/MICROBLOG/seed-mb-2"));
    for (const auto& item : list["items"])
      out.push_back(item["id"].get<std::string>() + " " + item["content"].get<std::string>());
    return out;
  };
  {
    // The braces matter: this backend is destroyed before the next one opens the same data folder,
    // so what the next one knows can come only from the file.
    DevBackend backend(seed, options);
    ASSERT_EQ(signedRequest(backend, kAlice, "DELETE", "/v0.1/comments/cmt-3")->status, 200);
    EXPECT_EQ(post(backend, "kept")["id"], "cmt-5");
    // cmt-5 is the highest id when it is deleted. The next comment must still be cmt-6, so ids
    // can't be derived from the comments that remain.
    ASSERT_EQ(signedRequest(backend, kAlice, "DELETE", "/v0.1/comments/cmt-5")->status, 200);
    EXPECT_EQ(post(backend, "kept too")["id"], "cmt-6");
  }
  {
    DevBackend backend(seed, options);
    // The seed is not applied again over a kept state: cmt-3, deleted before the restart, stays
    // away. The numbering goes on as well, with cmt-7 next.
    EXPECT_EQ(contentsOn(backend), (std::vector<std::string>{"cmt-6 kept too"}));
    EXPECT_EQ(post(backend, "after the restart")["id"], "cmt-7");
  }
  // With reset the kept state gives way to the seed: cmt-6 and cmt-7 are gone and the deleted
  // cmt-3 is back under its old id.
  options.reset = true;
  DevBackend backend(seed, options);
  EXPECT_EQ(contentsOn(backend), (std::vector<std::string>{"cmt-3 See you at football practice."}));
}

TEST(DevInteractionState, AnUnreadableStateFileStopsTheStartAndIsLeftAsItWas) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  const std::string state = sandbox.path("interaction-state.json");
  // Three stages of damage: text that isn't JSON, JSON without its lists, and a full outline whose
  // one comment lacks most fields and has id 2 although last_comment is 1.
  for (const std::string broken :
       {"{not json", R"({"version": 1})",
        R"({"version": 1, "last_comment": 1, "last_interaction": 0, "last_report": 0,
            "comments": [{"cmt_id": 2, "biz_type": "MICROBLOG"}], "interactions": [], "reports": [], "seen": {}})"}) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the service opens it. Truncating removes what the previous round left.
    std::ofstream(state, std::ios::binary | std::ios::trunc) << broken;
    EXPECT_THROW(DevInteractionService(seed, sessions, 0, state), std::runtime_error) << broken;
    std::ifstream in(state, std::ios::binary);
    // The bytes must be the same after the failed start. A service that fell back to the seed and
    // saved it would destroy a file that could still be repaired by hand.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
  }
}

}  // namespace
