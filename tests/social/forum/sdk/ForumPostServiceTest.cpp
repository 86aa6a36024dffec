// What the post service sends and how it reads the answers, over the loopback forum base.

#include <functional>

#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumPostService.h"
#include "support/BadAnswers.h"
#include "support/LogCapture.h"

namespace {

constexpr std::uint64_t kNewest = 9223372036854775807ull;

struct Operation {
  const char* name;
  std::string line;  // method, path and query as sent
  std::function<void(ForumPostProtocol&, std::function<void()> done)> send;
};

template <class R>
std::pair<forum::Success<R>, forum::Failure> blocks(std::function<void()> done) {
  return {[done](const R&) { done(); }, [done](const plat::Error&) { done(); }};
}

std::vector<Operation> operations() {
  using Posts = std::vector<ForumPostInfo>;
  ForumPostInfo post;
  post.forumSummary = ForumSectionSummary{};
  post.forumSummary->uuid = "s1";
  return {
      {"create", "POST posts",
       [post](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumPostInfo>(done);
         s.createPost(post, ok, failed);
       }},
      {"detail", "GET posts/p1",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumPostInfo>(done);
         s.getPostDetail("p1", ok, failed);
       }},
      {"delete", "DELETE posts/p1",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumPostInfo>(done);
         s.deletePost("p1", ok, failed);
       }},
      {"batch", "POST posts/list",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getPostDetailList(std::vector<std::string>{"p1", "p2"}, ok, failed);
       }},
      {"counters", "POST posts/counter_list",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<std::vector<ForumPostCounter>>(done);
         s.getPostCounterList(std::vector<std::string>{"p1"}, ok, failed);
       }},
      {"report", "POST reports",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumReportInfo>(done);
         s.reportPost("p1", "", 1, "垃圾广告", ok, failed);
       }},
      {"honour", "PUT honour/posts/p1",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumPostInfo>(done);
         s.honourPost("p1", ok, failed);
       }},
      {"unhonour", "DELETE honour/posts/p1",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumPostInfo>(done);
         s.cancelHonourPost("p1", ok, failed);
       }},
      {"top", "PUT top/posts/p1",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumPostInfo>(done);
         s.topPost("p1", ok, failed);
       }},
      {"untop", "DELETE top/posts/p1",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumPostInfo>(done);
         s.cancelTopPost("p1", ok, failed);
       }},
      {"section", "GET timelines/forum/s1?%24count=false&%24limit=20&max_active=9223372036854775807",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getSectionPostList("s1", false, kNewest, 20, ok, failed);
       }},
      {"section, size 0, no cursor", "GET timelines/forum/s1?%24count=true&%24limit=20",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getSectionPostList("s1", true, 0, 0, ok, failed);
       }},
      {"same city", "GET timelines/forum/s1/city/-27?%24count=false&%24limit=10&max_active=5",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getTheSameCityPostList(false, 5, 10, "s1", -27, ok, failed);
       }},
      {"same city, first page", "GET timelines/forum/s1/city/420100?%24count=false&%24limit=20",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getTheSameCityPostList(false, 0, 0, "s1", 420100, ok, failed);
       }},
      {"followed", "GET timelines/rss?%24count=false&%24limit=20&max_active=77",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getMyRssPostList(77, false, 0, ok, failed);
       }},
      {"mine", "GET timelines/user/10086?%24count=false&page=0&size=0",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getMyPostList(false, 0, 0, ok, failed);
       }},
      {"replied to", "GET timelines/marked/10086?%24count=true&page=2&size=20",
       [](ForumPostProtocol& s, auto done) {
         auto [ok, failed] = blocks<Posts>(done);
         s.getMyThreadJoinPostList(true, 2, 20, ok, failed);
       }},
  };
}

class ForumPostServiceTest : public ForumTest {
 protected:
  void SetUp() override {
    ForumTest::SetUp();
    signIn(10086);
  }
  ForumPostProtocol& posts() { return *manager->postService(); }
};

TEST_F(ForumPostServiceTest, EveryOperationSendsItsRequestLine) {
  for (const auto& op : operations()) {
    server.clearRequests();
    bool done = false;
    op.send(posts(), [&] { done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; })) << op.name;
    EXPECT_EQ(lastLine(), op.line) << op.name;
  }
  // The synchronous ones send the same requests.
  ForumPostInfo post;
  server.clearRequests();
  offMain([&] { return posts().createPostSync(post, nullptr); });
  EXPECT_EQ(lastLine(), "POST posts");
  offMain([&] { return posts().getPostDetailListAsycWithIdList(std::vector<std::string>{"p1"}, nullptr); });
  EXPECT_EQ(lastLine(), "POST posts/list");
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"object_ids": ["p1"]})"));
}

TEST_F(ForumPostServiceTest, TheCreationBodyTakesTheSectionAndSaysIOSWithAGeoEvenWithoutALocation) {
  ForumPostInfo post;
  post.forumSummary = ForumSectionSummary{};
  post.forumSummary->uuid = "s1";
  post.title = "Exams";
  post.article = "see <M 7>@Ann</M>";
  post.content_category = "TEXT";
  post.source = "Android";
  post.uuid = "ignored";
  Outcome<ForumPostInfo> created;
  posts().createPost(post, created.success(), created.failure());
  ASSERT_TRUE(created.wait());
  EXPECT_EQ(lastBody(),
            plat::Value::fromJSON(R"({"forum_id": "s1", "title": "Exams", "article": "see <M 7>@Ann</M>",
      "image_list": null, "content_category": "TEXT", "source": "iOS", "addition": null,
      "geo": {"longtitude": null, "latitude": null, "city": null, "address": null}})"));

  post.geo = ForumGeographyInfo{};
  post.geo->city = "Wuhan";
  post.geo->address = "Luojia Hill";
  posts().createPost(post, created.success(), created.failure());
  ASSERT_TRUE(created.wait(2));
  EXPECT_EQ(lastBody()["geo"],
            plat::Value::fromJSON(
                R"({"longtitude": null, "latitude": null, "city": "Wuhan", "address": "Luojia Hill"})"));
}

TEST_F(ForumPostServiceTest, AReportCarriesAllFourKeysAndTheMarksSendNoBody) {
  Outcome<ForumReportInfo> reported;
  posts().reportPost("p1", "", 1, "垃圾广告", reported.success(), reported.failure());
  ASSERT_TRUE(reported.wait());
  EXPECT_EQ(lastBody(),
            plat::Value::fromJSON(R"({"post_id": "p1", "thread_id": "", "type": 1, "desc": "垃圾广告"})"));

  Outcome<ForumPostInfo> marked;
  posts().honourPost("p1", marked.success(), marked.failure());
  posts().topPost("p1", marked.success(), marked.failure());
  ASSERT_TRUE(marked.wait(2));
  for (const auto& request : server.requests())
    if (request.method == "PUT") {
      EXPECT_EQ(request.body, "") << request.target;
    }
}

TEST_F(ForumPostServiceTest, TimelinesHandOnOnlyTheRows) {
  server.respond("GET", "/v0.2/timelines/forum/s1", 200,
                 R"({"count": 2, "total": 40, "items": [{"id": "p1", "flag": 1}, {"id": "p2"}]})");
  server.respond("POST", "/v0.2/posts/list", 200, R"([{"id": "p3"}])");
  // The two answers may come in either order: each has its own outcome.
  Outcome<std::vector<ForumPostInfo>> section;
  Outcome<std::vector<ForumPostInfo>> details;
  posts().getSectionPostList("s1", true, kNewest, 20, section.success(), section.failure());
  posts().getPostDetailList(std::vector<std::string>{"p3"}, details.success(), details.failure());
  ASSERT_TRUE(section.wait());
  ASSERT_TRUE(details.wait());
  ASSERT_EQ(section.successes.size(), 1u);
  ASSERT_EQ(section.successes[0].size(), 2u);
  EXPECT_TRUE(section.successes[0][0].isTop());
  ASSERT_EQ(details.successes.size(), 1u);
  EXPECT_EQ(details.successes[0].at(0).uuid, "p3");

  // A row of the wrong kind is a failure, not a shorter page.
  server.respond("GET", "/v0.2/timelines/forum/s1", 200, R"({"items": [{"id": "p1"}, {"id": 2}]})");
  Outcome<std::vector<ForumPostInfo>> broken;
  posts().getSectionPostList("s1", true, kNewest, 20, broken.success(), broken.failure());
  ASSERT_TRUE(broken.wait());
  EXPECT_EQ(broken.failures.size(), 1u);
}

TEST_F(ForumPostServiceTest, ASectionPostAnswerThatIsNoListOfPostsFails) {
  auto answers = support::answersThatAreNoList();
  answers.push_back({"a post's flag past 64 bits", std::string(R"({"items": [{"id": "p1", "flag": )") +
                                                       support::kNumberPast64Bits + "}]}"});
  answers.push_back({"a post that is a list", R"({"items": [[]]})"});
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    server.respond("GET", "/v0.2/timelines/forum/s1", 200, bad.body);
    Outcome<std::vector<ForumPostInfo>> section;
    posts().getSectionPostList("s1", true, kNewest, 20, section.success(), section.failure());
    ASSERT_TRUE(section.wait());
    EXPECT_TRUE(section.successes.empty());
    ASSERT_EQ(section.failures.size(), 1u);
    if (bad.reachesTheMapping) {
      EXPECT_EQ(section.failures[0].domain, forum_model::kErrorDomain);
    }
  }
  server.respond("GET", "/v0.2/timelines/forum/s1", 200, "[]");
  Outcome<std::vector<ForumPostInfo>> none;
  posts().getSectionPostList("s1", true, kNewest, 20, none.success(), none.failure());
  ASSERT_TRUE(none.wait());
  ASSERT_EQ(none.successes.size(), 1u);
  EXPECT_TRUE(none.successes[0].empty());
}

TEST_F(ForumPostServiceTest, ServerErrorsReachTheFailureBlockAndTheSynchronousCreationLogs) {
  LogCapture log;
  answerEverything(404, R"({"code": "FORUM/POST_NOT_FOUND", "message": "gone"})");
  Outcome<ForumPostInfo> detail;
  posts().getPostDetail("p1", detail.success(), detail.failure());
  ASSERT_TRUE(detail.wait());
  ASSERT_EQ(detail.failures.size(), 1u);
  EXPECT_TRUE(detail.successes.empty());

  plat::Error error;
  EXPECT_FALSE(offMain([&] { return posts().createPostSync(ForumPostInfo{}, &error); }));
  EXPECT_TRUE(error);
  EXPECT_NE(log.all().find("论坛-发布帖子(同步)失败，错误信息 = " + error.localizedDescription()),
            std::string::npos)
      << log.all();
}

TEST_F(ForumPostServiceTest, AMissingIdListOrAnEmptyIdFailsOnceWithoutARequest) {
  Outcome<std::vector<ForumPostInfo>> batch;
  posts().getPostDetailList(std::nullopt, batch.success(), batch.failure());
  Outcome<std::vector<ForumPostCounter>> counters;
  posts().getPostCounterList(std::nullopt, counters.success(), counters.failure());
  Outcome<ForumPostInfo> one;
  posts().getPostDetail("", one.success(), one.failure());
  posts().deletePost("..", one.success(), one.failure());
  posts().honourPost("", one.success(), one.failure());
  posts().cancelTopPost("", one.success(), one.failure());
  Outcome<std::vector<ForumPostInfo>> section;
  posts().getSectionPostList("", false, 0, 20, section.success(), section.failure());
  posts().getTheSameCityPostList(false, 0, 20, "", 1, section.success(), section.failure());
  ASSERT_TRUE(batch.wait());
  ASSERT_TRUE(counters.wait());
  ASSERT_TRUE(one.wait(4));
  ASSERT_TRUE(section.wait(2));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(batch.failures.size(), 1u);
  EXPECT_EQ(counters.failures.size(), 1u);
  EXPECT_EQ(one.failures.size(), 4u);
  EXPECT_EQ(section.failures.size(), 2u);
  EXPECT_EQ(one.failures[0].domain, ForumBaseService::kErrorDomain);
  EXPECT_EQ(one.failures[0].code, ForumBaseService::kErrorInvalidArgument);

  plat::Error error;
  EXPECT_FALSE(offMain([&] { return posts().getPostDetailListAsycWithIdList(std::nullopt, &error); }));
  EXPECT_EQ(error.domain, ForumBaseService::kErrorDomain);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ForumPostServiceTest, TheSynchronousCallsNeverRunOnTheMainThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEBUG_DEATH(posts().createPostSync(ForumPostInfo{}, nullptr), "never run on the main thread");
}

}  // namespace
