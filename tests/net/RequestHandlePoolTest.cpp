/*
 * Checks how the shared pool walks its handlers: the before-request hook runs them in the order
 * they were added, while the asking hooks stop at an answer of 1. The test handlers write their
 * names to a log and to the X-Handlers field, from which the order of a walk can be read. Two
 * tests change the pool during walks, one from inside a handler and one from another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/NetTestSupport.h"
#include "net/ZXUHTTPRequestHandlePool.h"

namespace {

// Records its calls into a shared log and answers a fixed value to the two asking hooks.
class Handler : public ZXUHTTPRequestHandleDelegate {
 public:
  // The log is kept by reference, so it must outlive the handler, which the pool may hold longer
  // than the test's own pointer does.
  Handler(std::string name, std::vector<std::string>& log, std::optional<long long> answer)
      : name_(std::move(name)), log_(log), answer_(answer) {}
  void HandleBeforeRequest(plat::URLRequest& request) override {
    log_.push_back(name_);
    request.addValue(name_, "X-Handlers");
    if (onBefore) onBefore();
  }
  std::optional<long long> handleError(const plat::Error&, const plat::URLRequest&) override {
    // Logs only when there is an answer, so a handler that was asked and gave none leaves no
    // trace: 2, none, 0 logs h0 and h2.
    if (answer_) log_.push_back(name_);
    return answer_;
  }
  std::optional<long long> handleNoAuthorization(const plat::URLRequest&) override { return answer_; }
  std::function<void()> onBefore;

 private:
  std::string name_;
  std::vector<std::string>& log_;
  std::optional<long long> answer_;
};

class PoolTest : public NetTest {
 protected:
  ZXUHTTPRequestHandlePool& pool = ZXUHTTPRequestHandlePool::sharedPool();
  std::vector<std::string> log;
};

TEST_F(PoolTest, AskingHooksStopAtTheFirstAnswerOfOne) {
  // The last answer given wins unless a 1 ends the walk, and no answer at all gives 0. So 2, 1, 5
  // gives 1 without asking h2, while 3, none gives 3.
  const struct {
    std::vector<std::optional<long long>> answers;
    long long result;
    std::vector<std::string> asked;
  } cases[] = {
      {{}, 0, {}},
      {{std::nullopt}, 0, {}},
      {{2, 1, 5}, 1, {"h0", "h1"}},
      {{2, std::nullopt, 0}, 0, {"h0", "h2"}},
      {{3, std::nullopt}, 3, {"h0"}},
  };
  for (const auto& c : cases) {
    // The pool is shared, so the handlers of the previous case would otherwise be asked again.
    pool.removeAllHandlers();
    log.clear();
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      pool.addHandler(std::make_shared<Handler>("h" + std::to_string(i), log, c.answers[i]));
    }
    const plat::URLRequest request("http://127.0.0.1/");
    EXPECT_EQ(pool.handleError(plat::Error("d", 1), request), c.result);
    EXPECT_EQ(log, c.asked);
    EXPECT_EQ(pool.handleNoAuthorization(request), c.result);
  }
}

TEST_F(PoolTest, HandlersRunInOrderAndTwiceWhenAddedTwice) {
  auto a = std::make_shared<Handler>("a", log, std::nullopt);
  auto b = std::make_shared<Handler>("b", log, std::nullopt);
  pool.addHandler(a);
  pool.addHandler(b);
  pool.addHandler(a);
  // A null handler is ignored and does not show up in the walk.
  pool.addHandler(nullptr);
  plat::URLRequest request("http://127.0.0.1/");
  pool.HandleBeforeRequest(request);
  EXPECT_EQ(request.valueForHTTPHeaderField("X-Handlers"), "a,b,a");
  // Takes out both entries of this handler, which leaves b alone.
  pool.removeHandler(a);
  EXPECT_EQ(pool.handlers().size(), 1u);
}

TEST_F(PoolTest, AHandlerMayChangeThePoolWhileItIsWalked) {
  auto a = std::make_shared<Handler>("a", log, std::nullopt);
  auto b = std::make_shared<Handler>("b", log, std::nullopt);
  auto c = std::make_shared<Handler>("c", log, std::nullopt);
  // Runs in the middle of the first walk. Removing b must not make that walk skip it, and the
  // newly added c must wait for the next one.
  a->onBefore = [&] {
    pool.removeHandler(b);
    pool.addHandler(c);
  };
  pool.addHandler(a);
  pool.addHandler(b);
  plat::URLRequest first("http://127.0.0.1/");
  pool.HandleBeforeRequest(first);  // walks the list as it was
  EXPECT_EQ(first.valueForHTTPHeaderField("X-Handlers"), "a,b");
  // Cleared so that the second walk does not add c again.
  a->onBefore = nullptr;
  plat::URLRequest second("http://127.0.0.1/");
  pool.HandleBeforeRequest(second);
  EXPECT_EQ(second.valueForHTTPHeaderField("X-Handlers"), "a,c");
}

TEST_F(PoolTest, HandlersComeAndGoFromOtherThreadsWhileRequestsAreHandled) {
  // Written only by the main thread's walks below, which may still call a passing handler after
  // the churning thread is done: both logs live until the end of the test.
  std::vector<std::string> sink;
  std::vector<std::string> passingSink;
  auto steady = std::make_shared<Handler>("steady", sink, std::nullopt);
  pool.addHandler(steady);
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    for (int i = 0; i < 2000 && !stop; ++i) {
      auto passing = std::make_shared<Handler>("passing", passingSink, std::nullopt);
      pool.addHandler(passing);
      pool.removeHandler(passing);
    }
  });
  for (int i = 0; i < 200; ++i) {
    plat::URLRequest request("http://127.0.0.1/");
    pool.HandleBeforeRequest(request);
    // Only the start is compared, because whether "passing" follows depends on what the other
    // thread is doing at that moment.
    EXPECT_EQ(request.valueForHTTPHeaderField("X-Handlers").rfind("steady", 0), 0u);
  }
  stop = true;
  // Joined before the size is read, or a passing handler that is not yet removed could be counted.
  churn.join();
  EXPECT_EQ(pool.handlers().size(), 1u);
}

}  // namespace
