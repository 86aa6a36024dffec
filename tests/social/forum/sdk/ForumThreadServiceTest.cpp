// What the thread service sends and how it reads the answers, over the loopback forum base.

#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumThreadService.h"
#include "support/LogCapture.h"

namespace {

class ForumThreadServiceTest : public ForumTest {
 protected:
  void SetUp() override {
    ForumTest::SetUp();
    signIn(10086);
  }
  ForumThreadProtocol& threads() { return *manager->threadService(); }
  using Rows = Outcome<std::vector<ForumThreadInfo>>;
};

TEST_F(ForumThreadServiceTest, ThePagesOfAPostAndTheRepliesToMeSendTheirCursorsOnlyWhenSet) {
  struct Case {
    const char* name;
    std::function<void(ForumThreadProtocol&, Rows&)> send;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"first page",
       [](auto& s, Rows& o) { s.getPostThreadList("p1", false, 0, 10, o.success(), o.failure()); },
       "GET threads/posts/p1?%24count=false&%24limit=10"},
      {"next page",
       [](auto& s, Rows& o) { s.getPostThreadList("p1", true, 31, 0, o.success(), o.failure()); },
       "GET threads/posts/p1?%24count=true&%24limit=20&min_thread_id=31"},
      {"replies to me",
       [](auto& s, Rows& o) { s.getPostReplyMeThreadList(0, false, 10, o.success(), o.failure()); },
       "GET threads/user/10086?%24count=false&limit=10"},
      {"older replies",
       [](auto& s, Rows& o) { s.getPostReplyMeThreadList(90, true, 0, o.success(), o.failure()); },
       "GET threads/user/10086?%24count=true&limit=20&max_thread_id=90"},
      {"by ids",
       [](auto& s, Rows& o) { s.getThreadList(std::vector<std::string>{"t1"}, o.success(), o.failure()); },
       "POST threads/list"},
  };
  for (const auto& c : cases) {
    Rows outcome;
    c.send(threads(), outcome);
    ASSERT_TRUE(outcome.wait()) << c.name;
    EXPECT_EQ(lastLine(), c.line) << c.name;
  }
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"thread_ids": ["t1"]})"));

  Outcome<ForumThreadInfo> deleted;
  threads().deleteThread("t1", deleted.success(), deleted.failure());
  ASSERT_TRUE(deleted.wait());
  EXPECT_EQ(lastLine(), "DELETE threads/t1");

  offMain([&] { return threads().getPostThreadListAsyc("p1", false, 0, 10, nullptr); });
  EXPECT_EQ(lastLine(), "GET threads/posts/p1?%24count=false&%24limit=10");
  offMain([&] { return threads().getPostReplyMeThreadListAsyc(0, false, 10, nullptr); });
  EXPECT_EQ(lastLine(), "GET threads/user/10086?%24count=false&limit=10");
}

TEST_F(ForumThreadServiceTest, AnAnswerThatIsNoThreadPageFailsRatherThanGivingNoRows) {
  server.respond("GET", "/v0.2/threads/posts/p1", 200,
                 R"({"items": [{"id": "t1", "floor": 2}], "count": null})");
  Rows page;
  threads().getPostThreadList("p1", false, 0, 10, page.success(), page.failure());
  ASSERT_TRUE(page.wait());
  ASSERT_EQ(page.successes.at(0).size(), 1u);
  EXPECT_EQ(page.successes[0][0].floor, 2u);

  for (const char* answer : {R"({"items": "none"})", R"([1, 2])", R"({"items": [{"id": 5}]})"}) {
    server.respond("GET", "/v0.2/threads/posts/p1", 200, answer);
    Rows odd;
    threads().getPostThreadList("p1", false, 0, 10, odd.success(), odd.failure());
    ASSERT_TRUE(odd.wait()) << answer;
    EXPECT_TRUE(odd.successes.empty()) << answer;
    EXPECT_EQ(odd.failures.size(), 1u) << answer;
  }

  // The synchronous page reads the rows under "items".
  server.respond("GET", "/v0.2/threads/posts/p1", 200, R"({"items": [{"id": "t1"}, {"id": "t2"}]})");
  const auto rows = offMain([&] { return threads().getPostThreadListAsyc("p1", false, 0, 10, nullptr); });
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 2u);
}

TEST_F(ForumThreadServiceTest, TheCreationBodySaysIOSWithAGeoAndASynchronousFailureIsLogged) {
  ForumThreadInfo thread;
  thread.postId = "p1";
  thread.article = "me too";
  thread.source = "Web";
  thread.floor = 9;
  Outcome<ForumThreadInfo> created;
  threads().createThread(thread, created.success(), created.failure());
  ASSERT_TRUE(created.wait());
  EXPECT_EQ(lastLine(), "POST threads");
  EXPECT_EQ(lastBody(),
            plat::Value::fromJSON(R"({"post_id": "p1", "article": "me too", "content_category": null,
      "image_list": null, "source": "iOS", "addition": null,
      "geo": {"longtitude": null, "latitude": null, "city": null, "address": null}})"));

  LogCapture log;
  answerEverything(403, R"({"code": "FORUM/THREAD_DEL", "message": "gone"})");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return threads().createThreadSync(thread, &error); }));
  EXPECT_TRUE(error);
  EXPECT_NE(log.all().find("论坛SDK-发布跟帖失败，错误信息 = " + error.localizedDescription()),
            std::string::npos)
      << log.all();
}

TEST_F(ForumThreadServiceTest, AMissingIdListOrAnEmptyIdFailsOnceWithoutARequest) {
  Rows rows;
  threads().getThreadList(std::nullopt, rows.success(), rows.failure());
  threads().getPostThreadList("", false, 0, 10, rows.success(), rows.failure());
  Outcome<ForumThreadInfo> deleted;
  threads().deleteThread("", deleted.success(), deleted.failure());
  ASSERT_TRUE(rows.wait(2));
  ASSERT_TRUE(deleted.wait());
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(rows.failures.size(), 2u);
  EXPECT_EQ(deleted.failures.size(), 1u);

  plat::Error error;
  EXPECT_FALSE(offMain([&] { return threads().getThreadListAsycWithidList(std::nullopt, &error); }));
  EXPECT_EQ(error.code, ForumBaseService::kErrorInvalidArgument);
  EXPECT_FALSE(offMain([&] { return threads().getPostThreadListAsyc("", false, 0, 10, nullptr); }));
  EXPECT_EQ(server.requestCount(), 0u);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEBUG_DEATH(threads().createThreadSync(ForumThreadInfo{}, nullptr), "never run on the main thread");
}

}  // namespace
