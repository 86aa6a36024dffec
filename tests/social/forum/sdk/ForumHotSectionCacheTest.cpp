// The cached hot sections over the cache database: what reaches the caller, in which order,
// and that the data layer never waits for the main queue.

#include <chrono>
#include <future>

#include "platform/dispatch/DispatchQueue.h"
#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumSectionService.h"
#include "support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using Sections = std::optional<std::vector<ForumSectionInfo>>;

// The first row carries nested values (its tags, category and forbidden operations), which the
// cache keeps as text and must give back as they came.
constexpr const char* kRows = R"({"total": 2, "count": 2, "items": [
    {"id": "s2", "name": "B", "member_num": 9, "tag_info": [{"id": "t1", "name": "chess"}],
     "category_info": {"uuid": "c1", "name": "Clubs"}, "forbid_oper": ["post_add"]},
    {"id": "s1", "name": "A"}]})";

// The blocks of one call, in the order they ran.
struct Calls {
  std::vector<std::string> order;
  std::vector<Sections> rows;

  ForumSectionProtocol::Sections success() {
    return [this](const Sections& sections) {
      order.push_back("success");
      rows.push_back(sections);
    };
  }
  forum::Failure failure() {
    return [this](const plat::Error&) { order.push_back("failure"); };
  }
  bool wait(std::size_t count) const {
    return support::runMainUntil([&] { return order.size() >= count; });
  }
};

std::string names(const Sections& sections) {
  if (!sections) return "<nothing>";
  std::string out;
  for (const auto& section : *sections)
    out += section.name.value_or("-");
  return out;
}

class ForumHotSectionCacheTest : public ForumTest {
 protected:
  void SetUp() override {
    ForumTest::SetUp();
    server.respond("GET", "/v0.2/forums/hot", 200, kRows);
  }
  std::shared_ptr<ForumSectionService> service() {
    return std::dynamic_pointer_cast<ForumSectionService>(manager->sectionService());
  }
  void ask(Calls& calls, bool force) {
    service()->getHotSectionListFromDB(false, 0, 20, force, calls.success(), calls.failure());
  }
  // Fills the cache from the server and waits until the rows are stored.
  void filled() {
    Calls first;
    ask(first, true);
    ASSERT_TRUE(first.wait(1));
    stored();
    plat::RunLoop::runUntilIdle();
    ASSERT_EQ(first.order, std::vector<std::string>{"success"});
  }
  void stored() { storedLayer(service()->hotSectionCommand()->dao()->listDataLayer()); }
  void serverFails() {
    server.respond("GET", "/v0.2/forums/hot", 500, R"({"code": "FORUM/OUT_OF_SERVICE", "message": "down"})");
  }
};

TEST_F(ForumHotSectionCacheTest, AFreshCacheAnswersOnceWithoutARequest) {
  filled();
  ASSERT_EQ(server.requestCount(), 1u);
  // The data layer binds in the template's order and keeps "$" as it is.
  EXPECT_EQ(server.requests().back().target, "/v0.2/forums/hot?page=0&size=20&$count=false");

  Calls cached;
  ask(cached, false);
  ASSERT_TRUE(cached.wait(1));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(cached.order, std::vector<std::string>{"success"});
  ASSERT_EQ(names(cached.rows.at(0)), "BA");
  const ForumSectionInfo& first = cached.rows[0]->at(0);
  EXPECT_EQ(first.memberNum, 9u);
  ASSERT_EQ(first.tagInfoList.size(), 1u);
  EXPECT_EQ(first.tagInfoList[0].name, "chess");
  ASSERT_TRUE(first.categoryInfo);
  EXPECT_EQ(first.categoryInfo->categoryName, "Clubs");
  EXPECT_EQ(first.forbidOperArray, std::vector<std::string>{"post_add"});
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ForumHotSectionCacheTest, AFailingServerRunsFailureFirstThenSuccessWithWhatWasCached) {
  filled();
  serverFails();

  // Forced: no cached rows are reported, so success gets nothing.
  Calls forced;
  ask(forced, true);
  ASSERT_TRUE(forced.wait(2));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(forced.order, (std::vector<std::string>{"failure", "success"}));
  EXPECT_EQ(names(forced.rows.at(0)), "<nothing>");

  // Not forced, the cache expired: the cached rows still reach success after the failure.
  time.advance(std::chrono::seconds(ForumHotSectionDao::kExpire + 60));
  Calls stale;
  ask(stale, false);
  ASSERT_TRUE(stale.wait(2));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(stale.order, (std::vector<std::string>{"failure", "success"}));
  ASSERT_TRUE(stale.rows.at(0));
  EXPECT_EQ(stale.rows[0]->size(), 2u);
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(ForumHotSectionCacheTest, TheDataLayerNeverWaitsForTheMainQueue) {
  serverFails();
  Calls calls;
  ask(calls, true);
  // The main thread is held here, not draining its queue, while the data layer answers: both
  // blocks must arrive queued rather than be awaited by the data layer.
  const auto main = plat::DispatchQueue::main();
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return main->pending() >= 2; }));
  EXPECT_TRUE(calls.order.empty());
  ASSERT_TRUE(calls.wait(2));
  EXPECT_EQ(calls.order, (std::vector<std::string>{"failure", "success"}));
}

// A manual clock whose monotonic time the server can move on while the data layer waits for it
// (advancing the manual clock would first wait for that same work to finish).
class SteppingClock : public plat::ManualClock {
 public:
  plat::Duration monotonic() const override { return ManualClock::monotonic() + plat::Duration(step.load()); }
  std::atomic<plat::Duration::rep> step{0};
};

TEST_F(ForumHotSectionCacheTest, ASlowListIsLoggedWithTheCommandsUrlText) {
  LogCapture log;
  const auto manual = plat::Clock::currentShared();
  auto clock = std::make_shared<SteppingClock>();
  plat::Clock::install(clock);
  server.get("/v0.2/forums/hot", [clock](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    clock->step += plat::Duration(1200ms).count();
    response.body = kRows;
    response.contentType = "application/json";
  });
  Calls calls;
  ask(calls, true);
  const bool answered = calls.wait(1);
  plat::Clock::install(manual);
  ASSERT_TRUE(answered);
  EXPECT_NE(
      log.all().find(
          "@性能日志：互动SDK版本：V0.3.2, 论坛SDK-获取热门版块列表: url = cmd类无url变量, 耗时: 1200ms"),
      std::string::npos)
      << log.all();
}

TEST_F(ForumHotSectionCacheTest, ASecondCallReplacesTheCommandWhileTheFirstStillAnswers) {
  Calls first;
  Calls second;
  ask(first, true);
  std::weak_ptr<ForumHotSectionCommand> firstCommand = service()->hotSectionCommand();
  ask(second, true);
  EXPECT_NE(service()->hotSectionCommand(), firstCommand.lock());
  ASSERT_TRUE(first.wait(1));
  ASSERT_TRUE(second.wait(1));
  stored();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(first.order, std::vector<std::string>{"success"});
  EXPECT_EQ(second.order, std::vector<std::string>{"success"});
  // Once its retrieval is done the replaced command is let go.
  EXPECT_TRUE(support::runMainUntil([&] { return firstCommand.expired(); }));
}

}  // namespace
