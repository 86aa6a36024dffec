// Commands and tasks: where they run and what reaches their blocks.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "rest/VXRBaseViewController.h"
#include "rest/VXRCommandHandler.h"
#include "rest/VXRInternalInconsistencyException.h"
#include "support/RunMainUntil.h"

namespace {

using plat::Value;

// What reached the blocks of one post.
struct Outcome {
  std::vector<std::string> calls;
  Value result;
  plat::Error error;
  // Starts true and can only turn false, so one call off the main thread is remembered. It says
  // nothing until a block has run.
  bool onMain = true;
  // The block keeps a pointer to this outcome, so the outcome must stay in place until the posted
  // work has reported. The tests therefore settle before it leaves scope.
  VXRCommandHandler::Success success() {
    return [this](const Value& v) {
      calls.push_back("success");
      result = v;
      onMain = onMain && plat::isMainThread();
    };
  }
  VXRCommandHandler::Failure failure() {
    return [this](const plat::Error& e) {
      calls.push_back("failure");
      error = e;
      onMain = onMain && plat::isMainThread();
    };
  }
};

// Drains the main queue until the outcome has `count` calls, then a little longer so that a
// second, wrong call would show.
void settle(const Outcome& outcome, std::size_t count = 1) {
  // Waits for at least the given count, since the calls add up over the life of an outcome: one
  // that is used for a second post needs a count of 2.
  EXPECT_TRUE(support::runMainUntil([&] { return outcome.calls.size() >= count; }));
  plat::RunLoop::runUntilIdle();
}

TEST(VXRCommandHandler, TaskResultsGoToSuccessAndErrorsOrNothingToFailure) {
  const plat::Error refused("test.domain", 7);
  const struct {
    const char* what;
    // A task can return a Value, an error or neither, and all three become a VXRTaskOutcome. The
    // default one has neither and has to end in the failure block.
    VXRTaskOutcome answer;
    std::vector<std::string> calls;
  } cases[] = {
      {"a result", Value::dictionary({{"n", 1}}), {"success"}},
      {"an error", refused, {"failure"}},
      {"nothing", VXRTaskOutcome(), {"failure"}},
  };
  for (const auto& c : cases) {
    Outcome outcome;
    // Atomic because it is written on the task's thread and read on the main one.
    std::atomic<bool> offMain{false};
    VXRCommandHandler::postTask(
        [&] {
          offMain = !plat::isMainThread();
          return c.answer;
        },
        outcome.success(), outcome.failure());
    settle(outcome);
    EXPECT_EQ(outcome.calls, c.calls) << c.what;
    EXPECT_TRUE(offMain) << c.what;
    EXPECT_TRUE(outcome.onMain) << c.what;
    // Compared in each case, so the "nothing" row also shows that failure receives an empty error
    // and the success row that no error was delivered.
    EXPECT_EQ(outcome.error, c.answer.error) << c.what;
    EXPECT_EQ(outcome.result, c.answer.result) << c.what;
  }
  // Only delivery is checked for the two priorities. Nothing is assumed about which of them
  // finishes first.
  Outcome high, low;
  VXRCommandHandler::postHighPriorityTask([] { return Value("h"); }, high.success(), high.failure());
  VXRCommandHandler::postLowPriorityTask([] { return Value("l"); }, low.success(), low.failure());
  settle(high);
  settle(low);
  EXPECT_EQ(high.result, Value("h"));
  EXPECT_EQ(low.result, Value("l"));
}

TEST(VXRCommandHandler, WithoutAQueueTheTaskNeverRuns) {
  bool ran = false;
  // The second argument is the queue. Null there means the task is dropped, and neither block is
  // given that could report it.
  VXRCommandHandler::postTask(
      [&] {
        ran = true;
        return Value(1);
      },
      nullptr, nullptr, nullptr);
  // The reverse case: a real queue with no task must get through the drain below without a call to
  // an empty function.
  VXRCommandHandler::postTask(nullptr, plat::DispatchQueue::main(), nullptr, nullptr);
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(ran);
}

class Request : public VXRRequestCommand {
 public:
  explicit Request(plat::Error fail) : fail_(std::move(fail)) {}
  // Returns a result even when it sets an error, so the test can tell that the error decides which
  // block is called. With an empty error the same code path counts as success.
  Value executeWithError(plat::Error* error) override {
    offMain = !plat::isMainThread();
    plat::setError(error, fail_);
    return Value("result");
  }
  std::atomic<bool> offMain{false};

 private:
  plat::Error fail_;
};

TEST(VXRCommandHandler, AFailedRequestCommandNeverReportsSuccess) {
  const plat::Error refused("test.domain", 3);
  {
    Outcome outcome;
    auto command = std::make_shared<Request>(refused);
    command->postWithSuccess(outcome.success(), nullptr);
    // No block will be called in this case, so settle would wait in vain. The flag set by the
    // command itself shows that it has run.
    EXPECT_TRUE(support::runMainUntil([&] { return command->offMain.load(); }));
    plat::RunLoop::runUntilIdle();
    EXPECT_TRUE(outcome.calls.empty()) << "a failure without failure block reports nothing";
  }
  Outcome failed, succeeded;
  // The test keeps no pointer to these commands, so the posted work has to keep them alive until
  // they report.
  std::make_shared<Request>(refused)->postWithSuccess(failed.success(), failed.failure());
  std::make_shared<Request>(plat::Error())->postWithSuccess(succeeded.success(), succeeded.failure());
  settle(failed);
  settle(succeeded);
  EXPECT_EQ(failed.calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(failed.error, refused);
  EXPECT_EQ(succeeded.calls, std::vector<std::string>{"success"});
  EXPECT_EQ(succeeded.result, Value("result"));
  EXPECT_TRUE(failed.onMain && succeeded.onMain);
}

class Instant : public VXRInstantCommand {
 public:
  Value executeWithError(plat::Error*) override {
    onMain = onMain || plat::isMainThread();
    // The result is the number of the run, which lets the test see exactly how often the command
    // was executed.
    return Value(++runs);
  }
  std::atomic<int> runs{0};
  std::atomic<bool> onMain{false};
};

TEST(VXRCommandHandler, InstantCommandsRunOnTheCommandQueueAndMayBePostedAgain) {
  auto command = std::make_shared<Instant>();
  // Asking twice gives the same operation as long as it has not been queued. Posting again after a
  // run works nonetheless, as the second outcome shows.
  EXPECT_EQ(command->getOperation(), command->getOperation()) << "one operation until it is queued";
  Outcome first;
  command->postWithSuccess(first.success(), first.failure());
  settle(first);
  EXPECT_EQ(first.result, Value(1));
  Outcome second;
  command->postWithSuccess(second.success(), second.failure());
  settle(second);
  EXPECT_EQ(second.result, Value(2));
  EXPECT_FALSE(command->onMain);
  EXPECT_TRUE(first.onMain && second.onMain);

  // Queues the operation by hand, without passing any blocks. The second attempt with the same
  // operation is refused.
  const auto operation = command->getOperation();
  EXPECT_TRUE(VXRCommandOperationManager::sharedInstance().addOperation(operation));
  EXPECT_FALSE(VXRCommandOperationManager::sharedInstance().addOperation(operation)) << "queued once only";
  // The second outcome already holds one call from its own post, so the wait is for two.
  settle(second, 2);
  // A result of 3 also shows that the refused operation did not run, as it would have raised the
  // count to 4.
  EXPECT_EQ(second.result, Value(3)) << "the blocks of the last post stay with the command";
}

class Retrieve : public VXRRetrieveDataCommand {
 public:
  void retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener, const Value& params,
                                bool isForced) override {
    // Writes the arguments into one string: page "2", forced and with a listener, becomes "2
    // forced listener".
    seen.push_back(params["page"].stringValue() + (isForced ? " forced" : "") +
                   (listener ? " listener" : ""));
    // Both checks are needed: the page test below posts this command without a listener, and a
    // listener may have no done block.
    if (listener && listener->done) listener->done();
  }
  std::vector<std::string> seen;
};

TEST(VXRCommandHandler, RetrievalCommandsRunAtOnceAndReportThroughTheirListener) {
  auto command = std::make_shared<Retrieve>();
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  int done = 0;
  listener->done = [&] { ++done; };
  command->postWithListener(listener, Value::dictionary({{"page", "2"}}), true);
  // Checked without draining any queue, which holds only if the retrieval ran inside the post
  // call.
  EXPECT_EQ(command->seen, std::vector<std::string>{"2 forced listener"});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(command->listener(), listener);

  Outcome outcome;
  VXRCommandHandler::postCommand(std::static_pointer_cast<VXRBaseCommand>(command), outcome.success(),
                                 outcome.failure());
  EXPECT_EQ(command->seen.size(), 2u) << "ran before the post returned";
  plat::RunLoop::runUntilIdle();
  // Even after a drain neither block was called: a retrieval command answers through its listener,
  // not through the blocks of the post.
  EXPECT_TRUE(outcome.calls.empty());
}

TEST(VXRCommandHandler, CommandsThatDoNotOverrideTheirWorkRaise) {
  VXRBaseCommand base;
  // Caught by hand because the message is compared as well. It says that the subclass must
  // override the method and names that method.
  try {
    base.executeWithError(nullptr);
    FAIL() << "no exception";
  } catch (const VXRInternalInconsistencyException& e) {
    EXPECT_STREQ(e.what(), "必须在子类中重写该方法：executeWithError:");
  }
  auto retrieval = std::make_shared<VXRRetrieveDataCommand>();
  // A retrieval command has its work in another method, so running it through the general one
  // raises too.
  EXPECT_THROW(retrieval->executeWithError(nullptr), VXRInternalInconsistencyException);
  retrieval->nextPageWithListener(nullptr);  // the base does nothing
}

}  // namespace

namespace {

class CountingDelegate : public VXRPageDeleagate {
 public:
  void onStart() override { calls.push_back("start"); }
  void onStop() override { calls.push_back("stop"); }
  // Kept in order, so the test can tell start before stop from the reverse.
  std::vector<std::string> calls;
};

TEST(VXRBaseViewController, ThePageDelegateFollowsTheLifeCycleAndForwardsCommands) {
  auto page = std::make_shared<VXRBaseViewController>();
  EXPECT_FALSE(page->mPageDelegate);
  // Asking for the view is what loads it, and the page delegate exists only from then on.
  page->view();
  ASSERT_TRUE(page->mPageDelegate) << "made once the view loaded";
  auto delegate = std::make_shared<CountingDelegate>();
  // Replaced after loading, so the calls of the appearance methods below reach the recording
  // delegate.
  page->mPageDelegate = delegate;
  page->viewDidAppear(false);
  page->viewWillDisappear(false);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "stop"}));

  auto command = std::make_shared<Retrieve>();
  page->postCommand(command, nullptr, Value::dictionary({{"page", "1"}}), false);
  // Just "1", with no suffix: the missing listener and the unforced flag arrived unchanged, and
  // the command ran before postCommand returned.
  EXPECT_EQ(command->seen, std::vector<std::string>{"1"});
}

}  // namespace
