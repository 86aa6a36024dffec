// Storing write requests that could not be sent and replaying them later.
#include "datalayer/http/VXRPendingRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "datalayer/VXRIMember.h"
#include "datalayer/VXRListMapResult.h"
#include "datalayer/VXRMemberWrapper.h"
#include "datalayer/db/VXRDbManager.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "datalayer/http/VXRPendingRequestDataSource.h"
#include "datalayer/http/VXRWorkerThread.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// One string drives both answers: the member counts as logged in exactly when its sequence is not
// empty.
class TestMember : public VXRIMember {
 public:
  explicit TestMember(std::string seq) : seq_(std::move(seq)) {}
  bool isLogin() const override { return !seq_.empty(); }
  std::string memberSeq() const override { return seq_; }

 private:
  std::string seq_;
};

class VXRPendingRequestTest : public ::testing::Test {
 protected:
  VXRPendingRequestTest() {
    // The handler may be called from a worker's thread, hence the lock. It captures the fixture,
    // so it must not be called once the members are gone.
    VXRPendingRequest::setCacheExpireHandler([this](const VXRApi& api) {
      const std::lock_guard lock(mutex);
      expired.push_back(api);
    });
    server.respond("POST", "/ok", 200, "{}");
    server.respond("PUT", "/items/.*", 200, "{}");
    // 422 and 503 stand for the two kinds of failure the queue tells apart: a request refused for
    // good, and one worth trying again.
    server.respond("POST", "/refused", 422, "{}");
    server.respond("POST", "/down", 503, "{}");
  }
  // The workers stop (in the resets) before the handler's captures and the server go.
  ~VXRPendingRequestTest() override { plat::ResetRegistry::runAll(); }

  // Calling this again with another sequence switches the member in the middle of a test. Tests
  // that never call it run signed out.
  void signIn(const std::string& seq) {
    VXRMemberWrapper::sharedInstance().setMemberInstance(std::make_shared<TestMember>(seq));
  }
  std::shared_ptr<VXRHttpWrapper> wrapper(const std::string& path, const std::string& text = "t") {
    auto w = VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + path);
    // The text ends up in the stored row, so a test can tell by row["text"] which request it is
    // looking at.
    w->addPost(text, "text");
    return w;
  }
  std::shared_ptr<VXRPendingRequest> pending(const std::string& name = "post") {
    auto p = VXRPendingRequest::initWithApi(VXRApi("forum", name));
    // This is the API reported to the expire handler after a successful send, not the pending
    // request's own API.
    p->setRelateCacheProxyApi(VXRApi("forum", "list"));
    return p;
  }

  // Members are destroyed in reverse order, so the server goes before the sandbox and the manual
  // clock, which were in place before it started.
  ManualClockScope time;
  TempSandbox sandbox;
  LoopbackHttpServer server;
  std::mutex mutex;
  std::vector<VXRApi> expired;
};

TEST_F(VXRPendingRequestTest, SameKeyReplacesUnlessDuplicatesAreAllowed) {
  for (const bool duplicates : {false, true}) {
    SCOPED_TRACE(duplicates);
    // The two rounds use different API names, so the second does not find the row left by the
    // first.
    auto p = pending(duplicates ? "dup" : "single");
    p->setAllowDuplicate(duplicates);
    p->savePendingRequest(wrapper("/ok", "first"), 7, std::string("r1"));
    p->savePendingRequest(wrapper("/ok", "second"), 7, std::string("r2"));
    const Value all = p->allPendingJob();
    if (duplicates) {
      ASSERT_EQ(all.size(), 2u);
    } else {
      ASSERT_EQ(all.size(), 1u);
      EXPECT_EQ(all[0]["text"].stringValue(), "second");
      // The replacement takes over the whole row: the second request is found under r2, and
      // nothing is left under r1.
      EXPECT_EQ(p->allPendingJob("r2").size(), 1u);
      EXPECT_EQ(p->allPendingJob("r1").size(), 0u);
    }
  }
}

TEST_F(VXRPendingRequestTest, SignedOutNothingIsSentAndTheReplayWaitsForTheMember) {
  auto p = pending();
  p->setNeedLogin(true);
  // The send answers false without touching the network, and the request is stored instead of
  // being lost.
  EXPECT_FALSE(p->sendRequest(wrapper("/ok"), 1));
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(p->total(), 1);

  EXPECT_FALSE(p->sendPendingJob().boolValue());
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(p->total(), 1);

  signIn("42");
  // The request was stored while nobody was signed in, so it goes out for whoever signs in next.
  // One stored under a member is held for that member, as the next test shows.
  EXPECT_TRUE(p->sendPendingJob().boolValue());
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(p->total(), 0);
  ASSERT_EQ(expired.size(), 1u);
  EXPECT_EQ(expired[0], VXRApi("forum", "list"));
}

TEST_F(VXRPendingRequestTest, ReplayGoesOutOnlyForTheMemberWhoMadeIt) {
  signIn("1");
  auto p = pending();
  p->savePendingRequest(wrapper("/ok"), 1, std::nullopt);
  signIn("2");
  // Another member's row is skipped, not deleted; the replay after signing in as "1" again still
  // finds it.
  EXPECT_FALSE(p->sendPendingJob().boolValue());
  EXPECT_EQ(server.requestCount(), 0u);
  signIn("1");
  EXPECT_TRUE(p->sendPendingJob().boolValue());
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(VXRPendingRequestTest, ReplayKeepsAddressQueryMethodAndSafeHeadersOnly) {
  auto w = VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + "/items/${id}");
  w->bindArgument("id", Value("a b"));
  w->addGet("2", "page");
  // The body field is added after this call and does not turn the request back into a POST; the
  // replay must still be a PUT.
  w->setPutMethod();
  w->addHeader("yes", "X-Client");
  w->addHeader("MAC id=old", "Authorization");
  w->addHeader("stale", "X-Request-Sign");
  w->addPost("v", "field");
  auto p = pending();
  p->savePendingRequest(w, 1, std::nullopt);
  ASSERT_TRUE(p->sendPendingJob().boolValue());
  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = server.requests()[0];
  EXPECT_EQ(sent.method, "PUT");
  // rfind() with position 0 is a prefix test. The bound value "a b" has to arrive encoded as
  // a%20b, with the query following it.
  EXPECT_EQ(sent.target.rfind("/items/a%20b?", 0), 0u) << sent.target;
  EXPECT_EQ(sent.param("page"), "2");
  EXPECT_EQ(sent.header("X-Client"), "yes");
  // Only the old value is ruled out here, so a replay may carry a newly made Authorization header.
  // The stale signature below must be missing altogether.
  EXPECT_NE(sent.header("Authorization"), "MAC id=old");
  EXPECT_FALSE(sent.hasHeader("X-Request-Sign"));
  EXPECT_NE(sent.body.find("\"field\""), std::string::npos);
}

TEST_F(VXRPendingRequestTest, RefusedRequestsAreDroppedAndFailingOnesBackOff) {
  auto p = pending();
  p->setAllowDuplicate(true);
  p->savePendingRequest(wrapper("/refused"), 1, std::nullopt);
  p->savePendingRequest(wrapper("/down"), 2, std::nullopt);
  // One replay tries both rows. The 422 is final and its row is deleted; the 503 row is kept,
  // which leaves a total of 1. Neither counts as a success, so the answer is false.
  EXPECT_FALSE(p->sendPendingJob().boolValue());
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(p->total(), 1);  // only the one the server may still take

  EXPECT_FALSE(p->sendPendingJob().boolValue());
  EXPECT_EQ(server.requestCount(), 2u);  // still pausing
  // The clock is moved by hand past the pause, after which the kept row is tried once more and the
  // count goes from 2 to 3.
  time.advance(61s);
  EXPECT_FALSE(p->sendPendingJob().boolValue());
  EXPECT_EQ(server.requestCount(), 3u);
  EXPECT_TRUE(expired.empty());
}

TEST_F(VXRPendingRequestTest, ListingPagesNewestFirst) {
  auto p = pending();
  p->setAllowDuplicate(true);
  for (int i = 1; i <= 25; ++i)
    p->savePendingRequest(wrapper("/ok", std::to_string(i)), i, std::nullopt);
  // A page size of 0 means no paging, so all 25 rows come back.
  const Value all = p->listPendingJob(std::nullopt, 0, 0);
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(all[0]["text"].stringValue(), "25");
  // Pages count from zero: page 1 of size 10 skips 25 to 16 and holds 15 down to 6.
  const Value second = p->listPendingJob(std::nullopt, 1, 10);
  ASSERT_EQ(second.size(), 10u);
  EXPECT_EQ(second[0]["text"].stringValue(), "15");
  EXPECT_EQ(second[9]["text"].stringValue(), "6");
  EXPECT_EQ(p->total(), 25);

  p->deleteAllPendingJob();
  EXPECT_EQ(p->getPendingType(), 0u);
  EXPECT_EQ(p->total(), 0);
}

TEST_F(VXRPendingRequestTest, TheWorkerReplaysAndEndsOnceTheQueueIsEmpty) {
  plat::Reachability::shared()->startMonitoring();
  auto p = pending();
  p->savePendingRequest(wrapper("/ok"), 1, std::nullopt);
  // The test never starts a worker or calls sendPendingJob(); storing the request is what sets the
  // replay going under this name.
  auto worker = VXRWorkerThread::workerWithName(std::string(VXRPendingRequest::kWorkerName));
  ASSERT_TRUE(worker->waitUntilFinished(10s));
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(p->total(), 0);
  // A finished worker leaves the registry, so asking for the same name gives a new one.
  EXPECT_NE(VXRWorkerThread::workerWithName(std::string(VXRPendingRequest::kWorkerName)), worker);
}

TEST_F(VXRPendingRequestTest, AsynchronousSendStoresWhatDidNotGoOut) {
  struct Case {
    const char* path;
    bool needLogin;
    bool completes;    // the completion is called
    bool withWrapper;  // ... with the wrapper
    int stored;
  };
  const Case cases[] = {
      {"/ok", false, true, true, 0},
      {"/ok", true, true, false, 1},  // signed out: stored, then told with nothing
      {"/down", false, false, false, 1},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case has its own API name, so rows stored by one case do not add to the next one's
    // total.
    auto p = pending("async" + std::to_string(i++));
    p->setNeedLogin(c.needLogin);
    std::atomic<bool> called{false};
    std::atomic<bool> gotWrapper{false};
    // gotWrapper is written before called, so it is final once called is seen. Both live in this
    // iteration, which must therefore outlast the callback.
    p->sendRequest(wrapper(c.path), 1, [&](const std::shared_ptr<VXRHttpWrapper>& w) {
      gotWrapper = w != nullptr;
      called = true;
    });
    if (c.completes) {
      ASSERT_TRUE(support::runMainUntil([&] { return called.load(); }));
    } else {
      // A failed send that gets stored does not call the completion, so the stored row is the only
      // sign that it is over.
      ASSERT_TRUE(support::runMainUntil([&] { return p->total() == c.stored; }));
    }
    time.settle();
    EXPECT_EQ(called.load(), c.completes);
    EXPECT_EQ(gotWrapper.load(), c.withWrapper);
    EXPECT_EQ(p->total(), c.stored);
  }
  // Only the first case reached the server with success, so a direct send expires the related
  // cache just as a replay does.
  ASSERT_EQ(expired.size(), 1u);
}

TEST_F(VXRPendingRequestTest, DataSourcePagesTheStoredRequestsNewestFirst) {
  auto p = pending();
  p->setAllowDuplicate(true);
  for (int i = 1; i <= 5; ++i)
    p->savePendingRequest(wrapper("/ok", std::to_string(i)), i, std::nullopt);
  auto ds = std::make_shared<VXRPendingRequestDataSource>(p);
  ds->setPageSize(2);
  const std::vector<std::vector<std::string>> pages{{"5", "4"}, {"3", "2"}, {"1"}};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page);
    ds->nextPageWithCompletion(nullptr);
    // The page is read without any waiting, so it has to be loaded by the time the call above
    // returns. A null completion is accepted.
    const auto r = ds->latestPage();
    ASSERT_TRUE(r);
    std::vector<std::string> texts;
    for (const auto& row : r->allItems())
      texts.push_back(row["text"].stringValue());
    EXPECT_EQ(texts, pages[page]);
    // Five rows in pages of two give 2, 2 and 1: pages 0 and 1 announce more, page 2 does not.
    EXPECT_EQ(r->canLoadMoreInCurrentSource(), page < 2);
  }
  EXPECT_EQ(ds->allResult()->count(), 5);
}

}  // namespace
