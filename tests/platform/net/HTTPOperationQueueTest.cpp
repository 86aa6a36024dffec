#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "platform/net/HTTPOperationQueue.h"
#include "platform/net/URLError.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

namespace {

class HTTPOperationQueueTest : public ::testing::Test {
 protected:
  HTTPOperationQueueTest() {
    // Held until the test lets it go, so that the queue's one place stays taken.
    server.get("/held", [&](const auto&, auto& response) {
      {
        std::lock_guard lock(mutex);
        arrived = true;
      }
      cv.notify_all();
      held.wait();
      response.body = "held";
    });
    server.get("/quick", [](const auto&, auto& response) { response.body = "quick"; });
  }
  ~HTTPOperationQueueTest() override { letGo(); }

  void letGo() { held.open(); }

  struct Outcome {
    std::atomic<bool> done{false};
    std::string body;
    plat::Error error;
  };

  std::shared_ptr<plat::HTTPRequestOperation> operation(const std::string& path,
                                                        const std::shared_ptr<Outcome>& outcome) {
    auto op = std::make_shared<plat::HTTPRequestOperation>(plat::URLRequest(server.baseUrl() + path));
    op->setCompletionBlockWithSuccess(
        [outcome](const auto& finished, const plat::Value&) {
          outcome->body = finished->responseString();
          outcome->done = true;
        },
        [outcome](const auto&, const plat::Error& error) {
          outcome->error = error;
          outcome->done = true;
        });
    return op;
  }

  // What a waiting server handler uses outlives the server, whose end joins the handlers.
  std::mutex mutex;
  std::condition_variable cv;
  bool arrived = false;
  const support::Gate held;
  LoopbackHttpServer server;
};

// A waiting operation that is cancelled ends at once without taking the running one's place, and
// each ended operation makes room for the next.
TEST_F(HTTPOperationQueueTest, CancelledWaitersEndAtOnceAndFinishedOperationsMakeRoom) {
  plat::HTTPOperationQueue queue(1);
  const auto held = std::make_shared<Outcome>();
  const auto cancelled = std::make_shared<Outcome>();
  const auto next = std::make_shared<Outcome>();
  const auto first = operation("/held", held);
  const auto waiter = operation("/quick", cancelled);
  const auto last = operation("/quick", next);
  queue.addOperation(first);
  queue.addOperation(waiter);
  queue.addOperation(last);
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(support::waitBounded(cv, lock, std::chrono::seconds(10), [&] { return arrived; }));
  }
  EXPECT_EQ(queue.operationCount(), 3u);
  EXPECT_TRUE(first->isExecuting());
  EXPECT_TRUE(waiter->isReady());

  waiter->cancel();
  ASSERT_TRUE(support::runMainUntil([&] { return cancelled->done.load(); }));
  EXPECT_EQ(cancelled->error.code, plat::kURLErrorCancelled);
  EXPECT_FALSE(held->done);
  EXPECT_TRUE(last->isReady());  // the cancelled one did not free the running one's place
  EXPECT_EQ(queue.operationCount(), 2u);

  letGo();
  ASSERT_TRUE(support::runMainUntil([&] { return held->done && next->done; }));
  EXPECT_EQ(held->body, "held");
  EXPECT_EQ(next->body, "quick");
  EXPECT_TRUE(support::runUntilFinished(queue));
  EXPECT_EQ(queue.operationCount(), 0u);
}

// An operation still loading when its queue goes ends without calling into the queue.
TEST_F(HTTPOperationQueueTest, OperationsOutliveTheirQueue) {
  const auto held = std::make_shared<Outcome>();
  const auto op = operation("/held", held);
  {
    plat::HTTPOperationQueue queue(1);
    queue.addOperation(op);
    std::unique_lock lock(mutex);
    ASSERT_TRUE(support::waitBounded(cv, lock, std::chrono::seconds(10), [&] { return arrived; }));
  }
  ASSERT_TRUE(support::runMainUntil([&] { return held->done.load(); }));
  EXPECT_EQ(held->error.code, plat::kURLErrorCancelled);
}

}  // namespace
