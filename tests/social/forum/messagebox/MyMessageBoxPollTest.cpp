// The unread counters and their poll: what a poll stores and tells, the 30-second timer, the
// application's activity, sign-out and the drawer.

#include <gtest/gtest.h>

#include "MessageBoxFixture.h"
#include "platform/app/Application.h"

using namespace std::chrono_literals;

namespace {

// The path ends in the same 5 that the forum counter's answer carries as its uid.
constexpr const char* kInteractionCounter = "/v0.1/counters/unread/FORUM/5";
constexpr const char* kForumCounter = "/v0.2/counters/unread";

// The three at_ values are stored as one mention count, their sum: 1, 2 and 3 read back as 6
// unread mentions.
std::string interactionCounts(int atObject, int atComment, int atThread, int comment, int praise) {
  return R"({"at_object": )" + std::to_string(atObject) + R"(, "at_comment": )" + std::to_string(atComment) +
         R"(, "at_thread": )" + std::to_string(atThread) + R"(, "comment": )" + std::to_string(comment) +
         R"(, "praise": )" + std::to_string(praise) + "}";
}

class MessageBoxPollTest : public MessageBoxTest {
 protected:
  // Both answers stay in place until replaced, so later polls in a test get the same counts again
  // without another call.
  void answerCounts(const std::string& interaction, int threadNum) {
    server.respond("GET", kInteractionCounter, 200, interaction);
    server.respond("GET", kForumCounter, 200,
                   R"({"uid": 5, "thread_num": )" + std::to_string(threadNum) + "}");
  }
  // One poll sends two requests, one to each counter. Counting a single path gives the number of
  // polls, while answered() takes the running total of requests and so goes up by two per poll.
  std::size_t polls() const { return requestsTo(kInteractionCounter).size(); }
  void post(const char* name) { plat::NotificationCenter::defaultCenter()->post(name); }
};

TEST_F(MessageBoxPollTest, StartingPollsAtOnceAndEveryThirtySeconds) {
  answerCounts(interactionCounts(1, 2, 3, 4, 5), 6);
  box->startCheckUnreadCount();
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(box->getUnreadMentionNum(), 6u);
  EXPECT_EQ(box->getUnreadPraiseNum(), 5u);
  EXPECT_EQ(box->getUnreadCommentNum(), 4u);
  EXPECT_EQ(box->getUnreadThreadNum(), 6u);
  // Mentions 6, praises 5, comments 4 and forum threads 6 add up to 21.
  EXPECT_EQ(box->getUnreadTotalNum(), 21u);
  EXPECT_EQ(pairs(), 2u) << "both answers changed something";
  EXPECT_EQ(requestsTo(kForumCounter).size(), 1u);

  // Stopping one second short pins the interval: still two requests at 29 seconds, and the next
  // poll goes out at 30.
  time.advance(29s);
  EXPECT_EQ(server.requestCount(), 2u);
  time.advance(1s);
  ASSERT_TRUE(answered(4));
  EXPECT_EQ(polls(), 2u);
  EXPECT_EQ(pairs(), 2u) << "identical answers post nothing";

  time.advance(30s);
  ASSERT_TRUE(answered(6));
  EXPECT_EQ(polls(), 3u);
}

TEST_F(MessageBoxPollTest, AnAnswerPostsThePairOnceForWhatItChanged) {
  answerCounts(interactionCounts(1, 1, 1, 2, 3), 4);
  // The poll is called directly here, so the test doesn't have to move the clock between answers.
  box->getUnreadCountFromNet();
  ASSERT_TRUE(answered(2));
  ASSERT_EQ(pairs(), 2u);

  // Only the praise count moves: the three interaction counters are rewritten, one pair.
  answerCounts(interactionCounts(1, 1, 1, 2, 9), 4);
  box->getUnreadCountFromNet();
  ASSERT_TRUE(answered(4));
  // The forum's answer was the same as before, so only the interaction answer adds to the two
  // pairs already posted.
  EXPECT_EQ(pairs(), 3u);
  EXPECT_EQ(box->getUnreadPraiseNum(), 9u);
  EXPECT_EQ(box->getUnreadMentionNum(), 3u);

  // Only the forum's count moves.
  answerCounts(interactionCounts(1, 1, 1, 2, 9), 7);
  box->getUnreadCountFromNet();
  ASSERT_TRUE(answered(6));
  EXPECT_EQ(pairs(), 4u);
  EXPECT_EQ(box->getUnreadThreadNum(), 7u);
  EXPECT_EQ(box->getUnreadTotalNum(), 3u + 9u + 2u + 7u);
}

TEST_F(MessageBoxPollTest, AFailedCounterRequestChangesNothing) {
  answerCounts(interactionCounts(1, 0, 0, 1, 1), 1);
  box->getUnreadCountFromNet();
  ASSERT_TRUE(answered(2));
  const std::size_t before = pairs();

  // The two requests fail in different ways: one with an error status, the other with status 200
  // and a JSON string where an object is expected.
  server.respond("GET", kInteractionCounter, 500, R"({"code": "INTERACTION/ERROR", "message": "down"})");
  server.respond("GET", kForumCounter, 200, R"("not a counter")");
  box->getUnreadCountFromNet();
  ASSERT_TRUE(answered(4));
  EXPECT_EQ(pairs(), before);
  // The counts of the first poll are kept: 1 mention, 1 praise, 1 comment and 1 thread.
  EXPECT_EQ(box->getUnreadTotalNum(), 4u);
}

TEST_F(MessageBoxPollTest, StartingTwiceLeavesOneTimerAndPollsTwice) {
  box->startCheckUnreadCount();
  // This call gives the test a handle on the timer, to see below that a second start invalidates
  // it.
  const auto first = box->startCheckTimer();
  ASSERT_TRUE(answered(2));
  box->startCheckUnreadCount();
  ASSERT_TRUE(answered(4));
  EXPECT_EQ(polls(), 2u);
  EXPECT_FALSE(first->isValid());
  EXPECT_TRUE(box->startCheckTimer()->isValid());

  time.advance(30s);
  ASSERT_TRUE(answered(6));
  // A leftover timer would have fired in the same 30 seconds and taken the count past 3.
  EXPECT_EQ(polls(), 3u) << "one timer fired";
}

TEST_F(MessageBoxPollTest, TheApplicationsActivityStartsAndStopsThePoll) {
  post(plat::kApplicationDidBecomeActiveNotification);
  ASSERT_TRUE(box->isChecking());
  ASSERT_TRUE(answered(2));

  post(plat::kApplicationWillResignActiveNotification);
  EXPECT_FALSE(box->isChecking());
  // Sixty seconds would cover two firings of a live timer, yet the count stays at the one poll
  // made on becoming active.
  time.advance(60s);
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(polls(), 1u);

  // The user goes before the notice is posted, because becoming active starts the poll only for a
  // signed-in user.
  UCManager::setCurrentUser(nullptr);
  post(plat::kApplicationDidBecomeActiveNotification);
  EXPECT_FALSE(box->isChecking()) << "nobody is signed in";
  time.advance(30s);
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(MessageBoxPollTest, SignOutStopsAndForgetsTheUsersMessageBox) {
  answerCounts(interactionCounts(1, 0, 0, 2, 3), 4);
  box->startCheckUnreadCount();
  ASSERT_TRUE(answered(2));
  server.respond("POST", "/v0.1/interactions/user_irt_list/tome/PRAISE/FORUM/5", 200,
                 mbjson::page({mbjson::interaction(77, "OBJECT", "p1")}));
  // Loading praises takes two requests: the interactions, then the post p1 they refer to. This
  // fills both the kept praise list and the post cache that sign-out must empty.
  server.respond("POST", "/v0.2/posts/list", 200, mbjson::array({mbjson::post("p1")}));
  ListOutcome<UIMessageBoxInterAction> praises;
  box->getPraiseListWithWayType(MyMessageBoxService::kWayTypeFirstPage, praises.success(), praises.failure());
  ASSERT_TRUE(praises.wait());
  ASSERT_TRUE(box->praiseInterAction());
  ASSERT_EQ(box->cachedPostInfoCount(), 1u);
  // Read after the list has loaded, so that only what sign-out posts is counted below.
  const std::size_t before = pairs();

  box->stopCheckUnreadCountOnLogout();
  EXPECT_FALSE(box->isChecking());
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
  EXPECT_FALSE(box->praiseInterAction());
  EXPECT_EQ(box->cachedPostInfoCount(), 0u);
  // Clearing all the counters posts one pair, not one for each counter.
  EXPECT_EQ(pairs(), before + 1);

  const std::size_t requests = server.requestCount();
  time.advance(30s);
  EXPECT_EQ(server.requestCount(), requests);
}

TEST_F(MessageBoxPollTest, TheDrawerGoingAwayStopsThePollOnlyWithoutASignedInUser) {
  box->startCheckUnreadCount();
  box->stopCheckUnreadCountFromDrawer();
  EXPECT_TRUE(box->isChecking());
  // The first poll finishes while the user is still signed in, before the second half of the test
  // removes them.
  ASSERT_TRUE(answered(2));

  UCManager::setCurrentUser(nullptr);
  box->stopCheckUnreadCountFromDrawer();
  EXPECT_FALSE(box->isChecking());
}

}  // namespace
