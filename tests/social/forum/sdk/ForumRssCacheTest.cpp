// The cached followed-posts timeline over the cache database.

#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumPostService.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kRows = R"([{"id": "p1", "title": "a"}, {"id": "p2", "title": "b"}])";

class ForumRssCacheTest : public ForumTest {
 protected:
  void SetUp() override {
    ForumTest::SetUp();
    signIn(10086);
    server.respond("GET", "/v0.2/timelines/rss", 200, kRows);
  }
  std::shared_ptr<ForumPostService> service() {
    return std::dynamic_pointer_cast<ForumPostService>(manager->postService());
  }
  void ask(Outcome<std::vector<ForumPostInfo>>& outcome, bool cache, std::uint64_t cursor = 0) {
    service()->getMyRssPostList(cursor, false, 0, outcome.success(), outcome.failure(), cache);
  }
  // Waits until the latest access object's answers have been stored.
  void stored() { storedLayer(service()->rssCacheDao()->listDataLayer()); }
  static std::string titles(const std::vector<ForumPostInfo>& posts) {
    std::string out;
    for (const auto& post : posts)
      out += post.title.value_or("-");
    return out;
  }
};

TEST_F(ForumRssCacheTest, AForcedCallAsksTheServerWithTheUserAndStoredRowsThenAnswerAlone) {
  Outcome<std::vector<ForumPostInfo>> first;
  ask(first, true, 1700000000000);
  ASSERT_TRUE(first.wait());
  stored();
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(first.successes.size(), 1u);
  EXPECT_EQ(titles(first.successes[0]), "ab");
  ASSERT_EQ(server.requestCount(), 1u);
  // The data layer binds in the template's order and keeps "$" as it is.
  EXPECT_EQ(server.requests().back().target,
            "/v0.2/timelines/rss?$limit=20&max_active=1700000000000&$count=false&$uid=10086");

  Outcome<std::vector<ForumPostInfo>> cached;
  ask(cached, false, 1700000000000);
  ASSERT_TRUE(cached.wait());
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(cached.successes.size(), 1u);
  EXPECT_TRUE(cached.failures.empty());
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ForumRssCacheTest, StaleRowsAnswerFirstAndTheServersRowsFollow) {
  Outcome<std::vector<ForumPostInfo>> first;
  ask(first, true);
  ASSERT_TRUE(first.wait());
  stored();
  time.advance(std::chrono::seconds(RssCacheDao::kExpire + 60));
  server.respond("GET", "/v0.2/timelines/rss", 200, R"([{"id": "p3", "title": "c"}])");

  Outcome<std::vector<ForumPostInfo>> stale;
  ask(stale, false);
  ASSERT_TRUE(stale.wait(2));
  ASSERT_EQ(stale.successes.size(), 2u);
  EXPECT_EQ(titles(stale.successes[0]), "ab");
  EXPECT_EQ(titles(stale.successes[1]), "c");
  EXPECT_EQ(server.requestCount(), 2u);
  // The cursor of 0 is not sent.
  EXPECT_FALSE(server.requests().back().params.contains("max_active")) << server.requests().back().target;
}

TEST_F(ForumRssCacheTest, RowsThatDoNotMapFailAndNothingReachesSuccess) {
  server.respond("GET", "/v0.2/timelines/rss", 200, R"([{"id": "p1", "title": 7}])");
  Outcome<std::vector<ForumPostInfo>> outcome;
  ask(outcome, true);
  ASSERT_TRUE(outcome.wait());
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(outcome.successes.empty());
  EXPECT_EQ(outcome.failures.size(), 1u);

  server.respond("GET", "/v0.2/timelines/rss", 500, R"({"code": "FORUM/OUT_OF_SERVICE"})");
  Outcome<std::vector<ForumPostInfo>> down;
  ask(down, true);
  ASSERT_TRUE(down.wait());
  EXPECT_EQ(down.failures.size(), 1u);
}

TEST_F(ForumRssCacheTest, ASecondCallKeepsOnlyItsAccessObjectWhileTheFirstStillAnswers) {
  Outcome<std::vector<ForumPostInfo>> first;
  Outcome<std::vector<ForumPostInfo>> second;
  ask(first, true);
  std::weak_ptr<RssCacheDao> firstDao = service()->rssCacheDao();
  ask(second, true);
  EXPECT_NE(service()->rssCacheDao(), firstDao.lock());
  ASSERT_TRUE(first.wait());
  ASSERT_TRUE(second.wait());
  stored();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(first.successes.size(), 1u);
  EXPECT_EQ(second.successes.size(), 1u);
  // Once its retrieval is done the replaced access object is let go.
  EXPECT_TRUE(support::runMainUntil([&] { return firstDao.expired(); }));
}

}  // namespace
