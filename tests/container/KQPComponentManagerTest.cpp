// Registry, handler order, delivery threads, application events and sign-in fan-out.
#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/RecordingComponent.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"

namespace {

using Strings = std::vector<std::string>;
// Checks the component manager: which registrations it takes, in what order and on which thread
// handlers run, and how application events and sign-in or sign-out reach the components. Recording
// components write each call into one shared journal together with the label of the queue it ran
// on, and the tests compare the journal's lines for a label. Synchronous handlers run on the
// caller's thread, others may go to the event queue, so a test drains that queue before it reads
// its lines. The last tests use a small user store to prove that sign-out waits for work already
// started.
const std::string kMain = "com.apple.main-thread";

class ComponentManager : public ::testing::Test {
 protected:
  // The journal is shared by the whole process, so lines left by another test would be counted
  // here; it is emptied before and after.
  ComponentManager() { Journal::shared().clear(); }
  ~ComponentManager() override { Journal::shared().clear(); }

  // The component's own id and the id it is registered under are set separately; here they are the
  // same, and the id must still be free.
  std::shared_ptr<RecordingComponent> add(const std::string& id) {
    auto component = std::make_shared<RecordingComponent>();
    component->setId(id);
    EXPECT_TRUE(manager->registerComponent(component, id));
    return component;
  }
  // Waits until what was queued on "kqp.event.queue" so far has run.
  void drainEventQueue() {
    manager->dispatchQueue()->sync([] {});
  }

  // Declared before the manager, so it is built first and destroyed last: the manager goes while
  // the sandbox and the log capture still stand.
  ContainerFixture f;
  std::shared_ptr<KQPComponentManager> manager = std::make_shared<KQPComponentManager>();
};

TEST_F(ComponentManager, RegistryRefusesMissingComponentsAndTakenIds) {
  auto first = add("a.b");
  EXPECT_FALSE(manager->registerComponent(std::make_shared<RecordingComponent>(), "a.b"));
  // A missing component is refused and leaves no trace of its id, as the last check shows.
  EXPECT_FALSE(manager->registerComponent(nullptr, "c.d"));
  EXPECT_EQ(manager->getComponent("a.b"), first);
  EXPECT_TRUE(manager->haveRegister("a.b"));
  EXPECT_FALSE(manager->haveRegister("c.d"));
}

TEST_F(ComponentManager, HandlerOrderAndThreadsOfTheTriggers) {
  for (const auto* id : {"t.a", "t.b", "t.c", "t.d"})
    add(id);
  manager->registerEvent("ev", "t.a", "handle", true);
  manager->registerEvent("ev", "t.b", "handle:", false);
  manager->registerEvent("ev", "t.c", "handle:param:");  // synchronous by default
  manager->registerEvent("ev", "t.d", "handle", false);

  // All four run on the main thread before the call returns. The handlers registered as not
  // synchronous come first, newest to oldest (t.d, t.b), then the synchronous ones in the order of
  // registration (t.a, t.c).
  manager->triggerEventAsync({}, "ev", plat::Value::dictionary({{"n", 1}}));
  EXPECT_EQ(Journal::shared().what(kMain),
            (Strings{"t.d handle 1", "t.b handle 1", "t.a handle 1", "t.c handle 1"}));
  Journal::shared().clear();

  // The answers hold only what the synchronous handlers gave; t.d and t.b go to the event queue
  // and their answers are not collected.
  const plat::Value answers = manager->triggerEventSync({}, "ev", plat::Value::dictionary({{"n", 2}}));
  EXPECT_EQ(answers, plat::Value::array({"t.a", "t.c"}));
  EXPECT_EQ(Journal::shared().what(kMain), (Strings{"t.a handle 2", "t.c handle 2"}));
  drainEventQueue();
  EXPECT_EQ(Journal::shared().what(KQPComponentManager::kEventQueueLabel),
            (Strings{"t.d handle 2", "t.b handle 2"}));
  // Two lines on each thread and four in all: no handler ran twice or anywhere else.
  EXPECT_EQ(Journal::shared().all().size(), 4u);
}

TEST_F(ComponentManager, SynchronousTriggersAnswerNothingWithoutAnswers) {
  add("t.a");
  add("t.b");
  manager->registerEvent("quiet", "t.a", "quiet");
  manager->registerEvent("quiet", "t.b", "quiet");
  // Both handlers run, but with no answer to collect the result is null rather than an empty
  // array.
  EXPECT_TRUE(manager->triggerEventSync({}, "quiet", {}).isNull());
  EXPECT_EQ(Journal::shared().what().size(), 2u);
  EXPECT_TRUE(manager->triggerEventSync({}, "nobody", {}).isNull());
  // A handler the component lacks is logged and answers nothing.
  manager->registerEvent("missing", "t.a", "noSuchHandler");
  EXPECT_TRUE(manager->triggerEventSync({}, "missing", {}).isNull());
  EXPECT_TRUE(f.log.contains(kqplog::Error, "接收到事件【missing】,却无法响应方法【noSuchHandler:param:】"));
}

// The id is looked up when the event is triggered, not when the handler is registered, so the
// order of the two registrations does not matter.
TEST_F(ComponentManager, HandlerRegisteredBeforeItsComponentIsReachedOnceItExists) {
  manager->registerEvent("ev", "late.one", "handle");
  EXPECT_TRUE(manager->triggerEventSync({}, "ev", {}).isNull());
  add("late.one");
  EXPECT_EQ(manager->triggerEventSync({}, "ev", {}), plat::Value::array({"late.one"}));
}

TEST_F(ComponentManager, RegistrationsWithEmptyPartsAreIgnored) {
  add("t.a");
  manager->registerEvent("", "t.a", "handle");
  manager->registerEvent("ev", "", "handle");
  manager->registerEvent("ev", "t.a", "");
  EXPECT_TRUE(manager->events("ev").empty());
  // The same handler twice is called twice.
  manager->registerEvent("ev", "t.a", "handle");
  manager->registerEvent("ev", "t.a", "handle");
  EXPECT_EQ(manager->triggerEventSync({}, "ev", {}).size(), 2u);
}

TEST_F(ComponentManager, ApplicationEventsCallTheSelectorOnEveryComponentThatAnswersIt) {
  add("t.a");
  add("t.b");
  // The plain base component lacks the selector; it is passed over without the error that an
  // ordinary event would log.
  manager->registerComponent(std::make_shared<KQPComponentBase>(), "plain");
  manager->registerEvent("applicationDidEnterBackground:", "t.a", "handle");  // never called
  const auto app = std::make_shared<plat::Object>();
  const plat::Value answers =
      manager->triggerEventSync({}, "applicationDidEnterBackground:",
                                plat::Value::dictionary({{"application", plat::Value::array({app})}}));
  // An empty array, where an ordinary event without answers gives null.
  EXPECT_EQ(answers, plat::Value::array());
  EXPECT_EQ(Journal::shared().what(kMain),
            (Strings{"t.a applicationDidEnterBackground: 1", "t.b applicationDidEnterBackground: 1"}));
  EXPECT_TRUE(f.log.errors().empty());

  // Now t.b answers false, and the array keeps the order of the components: t.a's true, then
  // false.
  std::static_pointer_cast<RecordingComponent>(manager->getComponent("t.b"))->openAnswer = false;
  EXPECT_EQ(manager->applicationEventDealWith(
                "application:handleOpenURL:",
                plat::Value::dictionary({{"application", plat::Value::array({app, "campus://x"})}})),
            plat::Value::array({true, false}));
}

TEST_F(ComponentManager, SignInAndOutReachEveryComponentAndTimeOnlyTheFirstSignIn) {
  add("t.a");
  add("t.b");
  // This registration has no effect: sign-in calls the fixed methods on the components, and no
  // "handle" line appears below.
  manager->registerEvent(KEY_ADAPTER_LONIN_EVENT, "t.a", "handle");
  const plat::Value param = plat::Value::dictionary({{"u", 7}});
  EXPECT_TRUE(manager->triggerEventSync({}, KEY_ADAPTER_LONIN_EVENT, param).isNull());
  const Strings once = {"t.a logInEvent 7", "t.a loginInEvent 7", "t.b logInEvent 7", "t.b loginInEvent 7"};
  EXPECT_EQ(Journal::shared().what(kMain), once);
  // One tag for each component, then one for the whole sign-in. The second sign-in calls the same
  // methods again but leaves this list unchanged.
  const Strings tags = {"【t.a】logInEvent", "【t.b】logInEvent", "/loginevent"};
  EXPECT_EQ(kqpperf::recordedTags(), tags);

  Journal::shared().clear();
  manager->triggerEventAsync({}, KEY_ADAPTER_LONIN_EVENT, param);
  EXPECT_EQ(Journal::shared().what(kMain), once);
  EXPECT_EQ(kqpperf::recordedTags(), tags);

  Journal::shared().clear();
  manager->triggerEvent({}, KEY_ADAPTER_LONIN_OUT_EVENT, {});
  EXPECT_EQ(Journal::shared().what(kMain),
            (Strings{"t.a logOutEvent", "t.a loginOutEvent", "t.b logOutEvent", "t.b loginOutEvent"}));
}

// The walk over components goes by object, not by id. Otherwise each line below would appear
// twice.
TEST_F(ComponentManager, AComponentUnderTwoIdsIsWalkedOnce) {
  auto component = add("t.a");
  EXPECT_TRUE(manager->registerComponent(component, "t.alias"));
  EXPECT_EQ(manager->getComponent("t.alias"), component);
  manager->afterBuild({});
  manager->triggerEvent({}, KEY_ADAPTER_LONIN_OUT_EVENT, {});
  EXPECT_EQ(Journal::shared().what(kMain),
            (Strings{"t.a afterInit", "t.a logOutEvent", "t.a loginOutEvent"}));
  // afterInitByAsync runs on this queue, so the queue has to finish before the lines are counted:
  // three on the main thread and this one make four.
  ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
  EXPECT_EQ(Journal::shared().what().size(), 4u);  // and one afterInitByAsync
}

TEST_F(ComponentManager, QueuedHandlersAreDroppedWhenTheManagerIsGone) {
  add("t.a");
  manager->registerEvent("ev", "t.a", "handle", false);
  // Hold the event queue until the manager has gone.
  auto queue = manager->dispatchQueue();
  std::mutex gate;
  std::unique_lock hold(gate);
  // This block stops at the mutex the test holds, so the handler queued behind it cannot start
  // before the manager is reset.
  queue->async([&gate] { std::lock_guard wait(gate); });
  manager->triggerEventSync({}, "ev", {});
  manager.reset();
  hold.unlock();
  // Returns once the blocks queued before it have run. It also keeps gate alive for the block
  // above, which refers to it.
  queue->sync([] {});
  EXPECT_TRUE(Journal::shared().what().empty());
}

// The signed-in user's store: opened at sign-in, closed at sign-out. A write started for the user
// runs on the store's queue and lands in whatever store is open when it ends, as a careless job's
// would.
class UserStoreComponent : public KQPComponentBase {
 public:
  using Rows = std::vector<std::string>;

  // Opens an empty store in place of the last one. The number 1 under "u" becomes the user "1".
  void logInEvent(const plat::Value& param) override {
    std::lock_guard lock(mutex_);
    user_ = param["u"].stringValue();
    open_ = Rows();
  }
  // Moves the open rows to the closed list under their user; with no store open it adds nothing.
  void logOutEvent(const plat::Value&) override {
    std::lock_guard lock(mutex_);
    if (open_) closed_.emplace_back(user_, *open_);
    open_.reset();
  }

  // Writes `row` once `go` opens (a broken sign-out that never lets it go fails the test, which
  // opens it).
  void writeWhen(const support::Gate& go, std::string row) {
    // The job holds a bare pointer to this component, which must outlive it, and its own copy of
    // the gate. It takes the mutex only after the wait, or a sign-in or sign-out would block on it
    // meanwhile.
    queue_->async([this, go, row = std::move(row)] {
      go.wait();
      std::lock_guard lock(mutex_);
      // The user is not checked: a late row is dropped when nobody is signed in, or lands in the
      // next user's store. The tests below rely on that to show a sign-out that did not wait.
      if (open_) open_->push_back(row);
    });
  }
  // The rows of the store open now; nothing when nobody is signed in.
  std::optional<Rows> openRows() const {
    std::lock_guard lock(mutex_);
    return open_;
  }
  // (user, rows) of every store closed so far.
  std::vector<std::pair<std::string, Rows>> closedStores() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  const plat::DispatchQueuePtr queue_ = plat::DispatchQueue::serial("t.store.writes");
  mutable std::mutex mutex_;
  std::string user_;
  std::optional<Rows> open_;
  std::vector<std::pair<std::string, Rows>> closed_;
};

TEST_F(ComponentManager, SignOutLetsTheLeavingUsersWorkEndBeforeItsStoreClosesAndTheNextUserSeesNoneOfIt) {
  auto store = std::make_shared<UserStoreComponent>();
  ASSERT_TRUE(manager->registerComponent(store, "t.store"));
  manager->triggerEventSync({}, KEY_ADAPTER_LONIN_EVENT, plat::Value::dictionary({{"u", 1}}));

  // The write is held until the main queue runs: nothing runs it before the sign-out waits.
  const support::Gate opened;
  store->writeWhen(opened, "draft of user 1");
  // Runs once the sign-out's wait turns the main queue, and lets the write go.
  plat::DispatchQueue::main()->async([opened] { opened.open(); });

  manager->triggerEventSync({}, KEY_ADAPTER_LONIN_OUT_EVENT, {});
  using Closed = std::vector<std::pair<std::string, UserStoreComponent::Rows>>;
  // Had the store closed before the write ended, user 1 would be listed here with no rows.
  EXPECT_EQ(store->closedStores(), (Closed{{"1", {"draft of user 1"}}}));

  manager->triggerEventSync({}, KEY_ADAPTER_LONIN_EVENT, plat::Value::dictionary({{"u", 2}}));
  // Lets remaining work end first, so that a late row of user 1 would show in the check below.
  plat::BackgroundWork::finish();
  // An open store without rows, which differs from no store at all.
  EXPECT_EQ(store->openRows(), UserStoreComponent::Rows());
}

// The sign-out's wait runs the main queue; a sign-out or sign-in that comes there meanwhile (a tap
// on a second "sign out", a forced sign-out's notice) is refused rather than run inside it.
TEST_F(ComponentManager, NothingSignsInOrOutAgainInsideTheSignOutsWait) {
  auto store = std::make_shared<UserStoreComponent>();
  ASSERT_TRUE(manager->registerComponent(store, "t.store"));
  manager->triggerEventSync({}, KEY_ADAPTER_LONIN_EVENT, plat::Value::dictionary({{"u", 1}}));

  const support::Gate opened;
  store->writeWhen(opened, "draft of user 1");
  bool waiting = false;
  // Runs inside the outer sign-out's wait. The gate opens last, so the wait cannot end before both
  // inner calls have been tried. The locals are held by reference, which works because the block
  // runs before this test returns.
  plat::DispatchQueue::main()->async([&] {
    waiting = plat::BackgroundWork::waiting();
    manager->triggerEventSync({}, KEY_ADAPTER_LONIN_OUT_EVENT, {});
    manager->triggerEventSync({}, KEY_ADAPTER_LONIN_EVENT, plat::Value::dictionary({{"u", 2}}));
    opened.open();
  });
  manager->triggerEventSync({}, KEY_ADAPTER_LONIN_OUT_EVENT, {});
  EXPECT_TRUE(waiting);
  using Closed = std::vector<std::pair<std::string, UserStoreComponent::Rows>>;
  // One closed store and none open: the inner sign-out closed nothing, and the inner sign-in
  // opened nothing for user 2.
  EXPECT_EQ(store->closedStores(), (Closed{{"1", {"draft of user 1"}}}));
  EXPECT_FALSE(store->openRows());
  EXPECT_FALSE(plat::BackgroundWork::waiting());

  // Once it has ended, the next sign-in goes ahead.
  manager->triggerEventSync({}, KEY_ADAPTER_LONIN_EVENT, plat::Value::dictionary({{"u", 2}}));
  EXPECT_EQ(store->openRows(), UserStoreComponent::Rows());
}

}  // namespace
