/*
 * Traces how a Model hands on the reports of its requests: to its own handler, then to its
 * observers in the order they were added, then to saveCache() after a success. Model and observers
 * write into one shared Trace, so a single comparison checks the order across objects. A request
 * made here only waits until the manual clock moves by 10 ms; finish() does that and then runs the
 * main loop until the routine has left the queue. Other tests cover observers that have died, a
 * model destroyed while requests run, and a success turned into a failure.
 */
#include "appframework/Model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "appframework/Routine.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "support/TempSandbox.h"

namespace {

using appfw::Message;
using appfw::MessageState;
using namespace std::chrono_literals;

using Trace = std::vector<std::string>;

std::string stateName(const Message& m) {
  switch (m.state()) {
    case MessageState::Sending:
      return "sending";
    case MessageState::Succeed:
      return "succeed";
    case MessageState::Failed:
      return "failed";
    case MessageState::Cancelled:
      return "cancelled";
    // Any state not named above comes out as "created".
    default:
      return "created";
  }
}

class TraceModel : public appfw::Model {
 public:
  explicit TraceModel(std::shared_ptr<Trace> trace) : trace_(std::move(trace)) {}
  void load() override { trace_->push_back("load"); }
  void unload() override { trace_->push_back("unload"); }
  void ApiRoutine(Message& m) override { trace_->push_back("model:" + stateName(m)); }
  void saveCache() override { trace_->push_back("saveCache"); }

  // shared_from_this() needs a model already owned by a shared_ptr, so the tests build theirs with
  // create() or modelWithObserver(). send() only queues the routine.
  std::shared_ptr<appfw::Routine> request(const std::string& url) {
    auto r = std::make_shared<appfw::Routine>("ApiRoutine", shared_from_this());
    r->setMethod("GET");
    r->setUrl(url);
    r->send();
    return r;
  }

 private:
  std::shared_ptr<Trace> trace_;
};

// An observer that answers ApiRoutine, and one that only has handleMessage (as a screen that does
// not answer ApiRoutine).
class TraceObserver : public appfw::MessageResponder {
 public:
  TraceObserver(std::string name, std::shared_ptr<Trace> trace, bool answersApiRoutine = true)
      : name_(std::move(name)), trace_(std::move(trace)), answers_(answersApiRoutine) {}
  bool respondsToApiRoutine() const override { return answers_; }
  void ApiRoutine(Message& m) override {
    trace_->push_back(name_ + ":" + stateName(m));
    // Runs after the entry is written, so whatever the hook does to the message or the observers,
    // the trace keeps the state that was delivered.
    if (during) during(m);
  }
  void handleMessage(Message& m) override { trace_->push_back(name_ + ":handleMessage:" + stateName(m)); }
  std::function<void(Message&)> during;

 private:
  std::string name_;
  std::shared_ptr<Trace> trace_;
  bool answers_;
};

class ModelTest : public ::testing::Test {
 protected:
  ModelTest() {
    server.respond("GET", "/ok", 200, "{}");
    server.respond("GET", "/bad", 500, "{}");
  }
  // The queue is static and outlives the fixture. Whatever a test left in it is cancelled here,
  // before the server and the clock are destroyed.
  ~ModelTest() override { Message::cancelByClassName(std::nullopt); }
  bool finish(const std::shared_ptr<appfw::Routine>& r) {
    // The clock is manual: without this step the routine would stay queued and the wait would
    // never see it end.
    time.advance(10ms);
    return support::runMainUntil(support::Pump::Settle, [&] { return !r->isQueued(); });
  }

  TempSandbox sandbox;
  ManualClockScope time;
  LoopbackHttpServer server;
  std::shared_ptr<Trace> trace = std::make_shared<Trace>();
};

TEST_F(ModelTest, DeliversToTheModelThenObserversInOrderThenSavesOnSuccess) {
  auto first = std::make_shared<TraceObserver>("first", trace);
  auto second = std::make_shared<TraceObserver>("second", trace);
  auto screen = std::make_shared<TraceObserver>("screen", trace, false);
  auto model = appfw::Model::modelWithObserver<TraceModel>(first, trace);
  model->addObserver(second);
  model->addObserver(screen);
  model->addObserver(first);  // once is enough
  // The first observer removes the second while a report is delivered: the second still hears
  // this report, and no later one.
  first->during = [&](Message& m) {
    // The second request below runs this again, when the observer is already gone, and its trace
    // shows that nothing else changes.
    if (m.sending()) model->removeObserver(second.get());
  };
  ASSERT_TRUE(finish(model->request(server.baseUrl() + "/ok")));
  EXPECT_EQ(*trace,
            (Trace{"load", "model:sending", "first:sending", "second:sending", "screen:handleMessage:sending",
                   "model:succeed", "first:succeed", "screen:handleMessage:succeed", "saveCache"}));

  trace->clear();
  ASSERT_TRUE(finish(model->request(server.baseUrl() + "/bad")));
  // A failure does not save the cache, and the model is not loaded again for a second request.
  EXPECT_EQ(*trace, (Trace{"model:sending", "first:sending", "screen:handleMessage:sending", "model:failed",
                           "first:failed", "screen:handleMessage:failed"}));
}

TEST_F(ModelTest, ObserversAreNotOwned) {
  auto model = appfw::Model::create<TraceModel>(trace);
  {
    auto gone = std::make_shared<TraceObserver>("gone", trace);
    // The model does not keep the observer alive: it dies with this block, and the model must then
    // neither list it nor report to it.
    model->addObserver(gone);
  }
  EXPECT_TRUE(model->observers().empty());
  ASSERT_TRUE(finish(model->request(server.baseUrl() + "/ok")));
  EXPECT_EQ(*trace, (Trace{"load", "model:sending", "model:succeed", "saveCache"}));
}

TEST_F(ModelTest, DestructionCancelsTheModelsRequestsAndUnloads) {
  auto observer = std::make_shared<TraceObserver>("observer", trace);
  auto model = appfw::Model::modelWithObserver<TraceModel>(observer, trace);
  const support::Gate released;
  server.get("/held", [released](const auto&, auto& res) {
    released.wait();
    res.body = "{}";
  });
  const support::StopOnExit stopFirst(server);
  auto running = model->request(server.baseUrl() + "/held");
  // This tick sends the first routine only. The two created below are sent after it, and as the
  // clock does not move again they are still queued when the model goes.
  time.advance(10ms);
  ASSERT_TRUE(running->sending());
  ASSERT_TRUE(server.waitForRequests(1));
  auto queued = model->request(server.baseUrl() + "/ok");
  // Has the observer as its responder, not the model, so it must survive the model's end.
  auto other = std::make_shared<appfw::Routine>("ApiRoutine", observer);
  other->setUrl(server.baseUrl() + "/ok");
  other->send();
  // Drops the last owner, so the model's requests do not keep it alive. The trace then ends with
  // "unload" and holds no "cancelled" entry.
  model.reset();
  EXPECT_FALSE(queued->isQueued());
  EXPECT_TRUE(running->cancelled());  // its transfer is stopped; nobody is told
  EXPECT_TRUE(other->isQueued());
  EXPECT_EQ(*trace, (Trace{"load", "model:sending", "observer:sending", "unload"}));
  released.open();
}

TEST_F(ModelTest, AHandlerThatFailsASuccessStopsItBeforeTheObservers) {
  class Refusing : public TraceModel {
   public:
    using TraceModel::TraceModel;
    void ApiRoutine(Message& m) override {
      // The base call comes first so that "model:succeed" is written before the mark. In the
      // failed pass succeed() is false and nothing is marked again.
      TraceModel::ApiRoutine(m);
      if (m.succeed()) m.setFailed(true);
    }
  };
  auto observer = std::make_shared<TraceObserver>("observer", trace);
  auto model = appfw::Model::modelWithObserver<Refusing>(observer, trace);
  auto r = model->request(server.baseUrl() + "/ok");
  time.advance(10ms);
  // Waits for the success and not for the queue as finish() does: the mark takes effect at the
  // next tick, and the clock has to be moved for that.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return r->succeed(); }));
  time.advance(10ms);
  EXPECT_TRUE(r->failed());
  // The observer goes from sending straight to failed, and saveCache() is never reached.
  EXPECT_EQ(*trace, (Trace{"load", "model:sending", "observer:sending", "model:succeed", "model:failed",
                           "observer:failed"}));
}

}  // namespace
