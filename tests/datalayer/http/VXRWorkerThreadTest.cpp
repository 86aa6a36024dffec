/*
 * Runs workers on a manual clock and checks when jobs run, in which order, and what ends a worker.
 * A test takes a worker from the registry by name, gives it an entry action and calls exec(). Jobs
 * then come from notifyNewJobWithParam(), or from the default job when nothing is queued. The
 * tests wait for the worker to sleep or finish before they read what the action recorded. Registry
 * and reachability are shared by the process, so the fixture's destructor empties the registry and
 * ends the started workers.
 */
#include "datalayer/http/VXRWorkerThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <vector>

#include "../../support/ManualClockFixture.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/TaskEscape.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"

using namespace std::chrono_literals;
using plat::Value;

namespace {

// Upper limit for a wait on a worker; reaching it fails the test.
constexpr auto kBound = 5s;

// Records every job it runs and answers a settable result.
class RecordingAction : public VXRIActionInterface {
 public:
  using VXRIActionInterface::doAction;
  // Runs on the worker while the test reads from its own thread, hence the lock. The job is
  // recorded before the throw, so a throwing job also shows up in seen().
  Value doAction(const Value& job) override {
    const std::lock_guard lock(mutex);
    jobs.push_back(job);
    if (job == Value("throw")) throw std::runtime_error("no definition");
    return result;
  }
  // Returns a copy made under the lock, so the caller can walk through it while the worker goes on
  // recording.
  std::vector<Value> seen() {
    const std::lock_guard lock(mutex);
    return jobs;
  }
  std::mutex mutex;
  std::vector<Value> jobs;
  Value result;
};

class VXRWorkerThreadTest : public ManualClockTest {
 protected:
  VXRWorkerThreadTest() { plat::Reachability::shared()->startMonitoring(); }
  ~VXRWorkerThreadTest() override {
    // The registry is emptied first, then each worker is cancelled and waited for. The final drain
    // runs completions still queued on the main loop here, not in the next test.
    VXRWorkerThread::resetSharedInstance();
    for (auto& w : started) {
      // Some tests list workers that have already ended, so cancel() has to accept those too.
      w->cancel();
      EXPECT_TRUE(w->waitUntilFinished(kBound));
    }
    plat::RunLoop::runUntilIdle();
  }

  std::shared_ptr<VXRWorkerThread> start(const std::string& name, std::shared_ptr<RecordingAction> action) {
    auto w = VXRWorkerThread::workerWithName(name);
    // The action has to be in place before exec(), because the default job runs at once. That
    // first run is over when this helper returns.
    w->setJobEntryAction(std::move(action));
    w->exec();
    started.push_back(w);
    EXPECT_TRUE(w->waitUntilIdle(kBound));
    return w;
  }
  // Lets the queued wake-ups reach the worker, then waits for it to sleep again.
  void letRun(const std::shared_ptr<VXRWorkerThread>& w) {
    // Settling comes first: a worker that has not yet noticed its new job still looks idle, and
    // the wait would return too early.
    time.settle();
    ASSERT_TRUE(w->waitUntilIdle(kBound));
  }

  // Only workers listed here are stopped by the destructor, so a test that calls exec() itself has
  // to add its worker or wait for its end.
  std::vector<std::shared_ptr<VXRWorkerThread>> started;
};

TEST_F(VXRWorkerThreadTest, RegistryAnswersOneWorkerPerNameAndNewAnonymousOnes) {
  auto a = VXRWorkerThread::workerWithName("jobs");
  EXPECT_EQ(a, VXRWorkerThread::workerWithName("jobs"));
  EXPECT_FALSE(a->anonymous());
  EXPECT_EQ(a->name(), "jobs");

  auto x = VXRWorkerThread::workerWithName(std::nullopt);
  auto y = VXRWorkerThread::workerWithName(std::nullopt);
  EXPECT_NE(x, y);
  EXPECT_TRUE(x->anonymous());
  EXPECT_TRUE(std::regex_match(x->name(), std::regex("[0-9a-f]{16}"))) << x->name();

  // Only the registry entry goes. The test still holds the old worker, and the next lookup creates
  // another under the same name.
  VXRWorkerThread::delWorkerWithName("jobs");
  EXPECT_NE(a, VXRWorkerThread::workerWithName("jobs"));
}

TEST_F(VXRWorkerThreadTest, AJobThatThrowsIsReportedUnderTheWorkersNameAndTheWorkerGoesOn) {
  std::mutex m;
  std::vector<std::string> reports;
  const auto previous = plat::TaskEscape::setHandler([&](const std::string& queue, const std::string& what) {
    const std::lock_guard lock(m);
    reports.push_back(queue + ": " + what);
  });
  auto action = std::make_shared<RecordingAction>();
  auto w = start("throwing", action);
  w->notifyNewJobWithParam(Value("throw"));
  w->notifyNewJobWithParam(Value("after"));
  letRun(w);
  // The handler captures the local mutex and list, so it is put back before an ASSERT can leave
  // the test.
  plat::TaskEscape::setHandler(previous);
  EXPECT_EQ(reports, std::vector<std::string>{"throwing: no definition"});
  // The job queued after the throwing one still ran.
  const auto seen = action->seen();
  const auto thrown = std::find(seen.begin(), seen.end(), Value("throw"));
  ASSERT_NE(thrown, seen.end());
  // The search starts at the throwing job, so it proves that "after" ran later and not merely that
  // it ran.
  EXPECT_NE(std::find(thrown, seen.end(), Value("after")), seen.end());
  EXPECT_FALSE(w->isFinished());
}

TEST_F(VXRWorkerThreadTest, JobsRunInOrderAndDefaultJobOnlyWhenNothingQueued) {
  auto action = std::make_shared<RecordingAction>();
  auto w = start("ordered", action);
  // A fresh worker has the null marker as default job: one run at start.
  ASSERT_EQ(action->seen().size(), 1u);
  EXPECT_TRUE(action->seen()[0].isNull());

  w->notifyNewJobWithParam(Value("a"));
  w->notifyNewJobWithParam(Value("b"));
  w->notifyNewJobWithParam(Value("c"));
  letRun(w);
  std::vector<std::string> texts;
  for (const auto& j : action->seen())
    texts.push_back(j.isNull() ? "<null>" : j.stringValue());
  // The three jobs may arrive over one or more job runs; the default job never mixes in once
  // something is queued at the start of a run.
  std::erase(texts, std::string("<null>"));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(VXRWorkerThreadTest, NothingRunsOfflineAndQueuedJobsRunInOrderOnceReachable) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto action = std::make_shared<RecordingAction>();
  auto w = VXRWorkerThread::workerWithName("net");
  w->setNeedNetWork(true);
  // Without a default job, seen() holds queued jobs only; a null run would spoil the exact count
  // of 2.
  w->clearDefaultJob();
  w->setJobEntryAction(action);
  w->exec();
  started.push_back(w);
  ASSERT_TRUE(w->waitUntilIdle(kBound));
  w->notifyNewJobWithParam(Value("first"));
  w->notifyNewJobWithParam(Value("second"));
  letRun(w);
  EXPECT_TRUE(action->seen().empty());

  // No job is announced after this point, so the change of status alone has to wake the worker.
  // The two jobs were held back while offline, not dropped.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  letRun(w);
  ASSERT_EQ(action->seen().size(), 2u);
  EXPECT_EQ(action->seen()[0].stringValue(), "first");
  EXPECT_EQ(action->seen()[1].stringValue(), "second");
}

TEST_F(VXRWorkerThreadTest, IntervalRunsTheEntryActionOncePerInterval) {
  auto action = std::make_shared<RecordingAction>();
  auto w = VXRWorkerThread::workerWithName("hourly");
  w->clearDefaultJob();
  // Setting an interval gives the worker a default job again, although it was cleared just before.
  w->setTimeInterval(3600);
  ASSERT_TRUE(w->defaultJob().has_value());
  w->setJobEntryAction(action);
  w->exec();
  started.push_back(w);
  ASSERT_TRUE(w->waitUntilIdle(kBound));
  // The first run comes at the start, without waiting for an interval to pass.
  EXPECT_EQ(action->seen().size(), 1u);

  // At 3599 s nothing more has run, and one second later the second run is due. The third follows
  // at 7200 s, a full interval after the second.
  time.advance(3599s);
  ASSERT_TRUE(w->waitUntilIdle(kBound));
  EXPECT_EQ(action->seen().size(), 1u);
  time.advance(1s);
  ASSERT_TRUE(w->waitUntilIdle(kBound));
  EXPECT_EQ(action->seen().size(), 2u);
  time.advance(3600s);
  ASSERT_TRUE(w->waitUntilIdle(kBound));
  EXPECT_EQ(action->seen().size(), 3u);
}

TEST_F(VXRWorkerThreadTest, QuitRuleEndsOnlyOnATrueNumberWithQuitOnFinished) {
  struct Case {
    Value result;
    bool quitOnFinished;
    bool ends;
  };
  // The number 1 ends the worker like true does, while the text "YES" and null do not. Without
  // quitOnFinished even true leaves it running.
  const Case cases[] = {
      {Value(true), true, true},   {Value(1), true, true},      {Value(false), true, false},
      {Value(0), true, false},     {Value("YES"), true, false}, {Value(), true, false},
      {Value(true), false, false},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(i);
    const std::string name = "quit" + std::to_string(i++);
    auto action = std::make_shared<RecordingAction>();
    action->result = c.result;
    // Shared with the completion, so it stays valid even if that runs after this iteration has
    // ended.
    auto done = std::make_shared<bool>(false);
    auto w = VXRWorkerThread::workerWithName(name);
    // All settings come before exec(), because the result of the very first default run already
    // decides whether the worker ends.
    w->setQuitOnFinished(c.quitOnFinished);
    w->setJobEntryAction(action);
    w->setCompletionAction(std::make_shared<VXRActionCallBack>(
        [done](const Value&, const Value&) {
          *done = true;
          return Value();
        },
        Value()));
    w->exec();
    started.push_back(w);
    if (c.ends) {
      ASSERT_TRUE(w->waitUntilFinished(kBound));
      // The completion is delivered through the main loop, so a finished worker alone does not
      // mean that it has been called.
      plat::RunLoop::runUntilIdle();
      EXPECT_TRUE(*done);
      EXPECT_NE(VXRWorkerThread::workerWithName(name), w);
    } else {
      ASSERT_TRUE(w->waitUntilIdle(kBound));
      EXPECT_FALSE(w->isFinished());
      EXPECT_EQ(VXRWorkerThread::workerWithName(name), w);
    }
  }
}

TEST_F(VXRWorkerThreadTest, CancelEndsASleepingWorkerWithoutAnotherRun) {
  auto action = std::make_shared<RecordingAction>();
  int completions = 0;
  auto w = VXRWorkerThread::workerWithName("cancelled");
  w->setJobEntryAction(action);
  w->setCompletionAction(std::make_shared<VXRActionCallBack>(
      [&completions](const Value&, const Value&) {
        ++completions;
        return Value();
      },
      Value()));
  w->exec();
  ASSERT_TRUE(w->waitUntilIdle(kBound));
  // The default job has already run once, so the count is taken here and compared after the
  // cancel: waking up to end must not run it again.
  const auto runs = action->seen().size();

  w->cancel();
  ASSERT_TRUE(w->waitUntilFinished(kBound));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(action->seen().size(), runs);
  // The completion is also called when a worker is cancelled, and exactly once.
  EXPECT_EQ(completions, 1);
  EXPECT_NE(VXRWorkerThread::workerWithName("cancelled"), w);
  w->exec();  // an ended worker does not start again
  EXPECT_TRUE(w->isFinished());
}

TEST_F(VXRWorkerThreadTest, AJobMayCancelItsOwnWorker) {
  auto w = VXRWorkerThread::workerWithName("self");
  // The worker holds its action, so a strong pointer captured in the action would form a cycle and
  // keep the worker alive.
  std::weak_ptr<VXRWorkerThread> weak = w;
  // With the default job in place, the run at the start would already cancel the worker, before
  // "stop" is queued.
  w->clearDefaultJob();
  w->setJobEntryAction(std::make_shared<VXRActionCallBack>(
      [weak](const Value&, const Value&) {
        // Here cancel() is called from within the job, so it can only ask for the end. Waiting for
        // the worker to finish would block the very job it waits for.
        if (auto self = weak.lock()) self->cancel();
        return Value();
      },
      Value()));
  w->exec();
  started.push_back(w);
  w->notifyNewJobWithParam(Value("stop"));
  time.settle();
  EXPECT_TRUE(w->waitUntilFinished(kBound));
}

}  // namespace
