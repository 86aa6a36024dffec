// Platform callbacks turned into "application" events, and the sign-in and sign-out events.
#include <gtest/gtest.h>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPSystemEventCom.h"
#include "container/RecordingComponent.h"

namespace {

using Strings = std::vector<std::string>;

// Answers one platform callback that the recording component is not used for, and keeps the
// arguments so the test can compare them.
class FailureListener : public KQPComponentBase {
 public:
  // The table is built once and chained to the base class's table, so selectors the base answers
  // are still found.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<FailureListener>(
        &KQPComponentBase::classSelectors(),
        {{"application:didFailToRegisterForRemoteNotificationsWithError:", &FailureListener::failed}});
    return table;
  }
  // Lookup through a base pointer reaches the table above only because of this override.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value arguments;

 private:
  // The callback's arguments arrive as one array in the order of the selector's parts, here the
  // application and then the error.
  plat::Value failed(const plat::Value&, const plat::Value& list) {
    arguments = list;
    return {};
  }
};

class SystemEvents : public ::testing::Test {
 protected:
  // The journal is shared by the whole process, so it is emptied before and after each test;
  // otherwise entries from one test would show up in the next.
  SystemEvents() {
    Journal::shared().clear();
    container->initialize();  // no declarations: only the system-event component
    system =
        std::dynamic_pointer_cast<KQPSystemEventCom>(container->getComponent("ID_WENDEL_SYSTEM_EVENT_COM"));
    // Starting without declaration files logs errors of its own. They are dropped so that a test
    // can expect an empty error log.
    f.log.clear();
  }
  ~SystemEvents() override { Journal::shared().clear(); }
  // Registers directly with the "cmp" manager, after start-up, so only the callbacks under test
  // reach the journal. The answer is set before the component can be called.
  std::shared_ptr<RecordingComponent> add(const std::string& id, bool openAnswer = true) {
    auto component = std::make_shared<RecordingComponent>();
    component->setId(id);
    component->openAnswer = openAnswer;
    container->getProtocol("cmp")->registerComponent(component, id);
    return component;
  }

  ContainerFixture f;
  std::shared_ptr<KQPWendel> container = KQPWendel::instance();
  std::shared_ptr<KQPSystemEventCom> system;
  plat::Value app = plat::Value(std::make_shared<plat::Object>());
};

// The answers combine as a logical "and" that needs at least one answer: none gives false, {true}
// gives true, {true, false} gives false. The journal holds three lines for three calls because the
// first reached nobody, the second one component and the third two.
TEST_F(SystemEvents, OpenUrlAnswersCombine) {
  ASSERT_TRUE(system);
  // Nobody answering does not claim the address.
  EXPECT_FALSE(system->setApplicationHandleOpenURL(app, "campus://x"));
  add("t.yes");
  EXPECT_TRUE(system->setApplicationHandleOpenURL(app, "campus://x"));
  add("t.no", false);
  EXPECT_FALSE(system->setApplicationHandleOpenURL(app, "campus://x"));
  EXPECT_EQ(Journal::shared().what(), (Strings{"t.yes application:handleOpenURL: campus://x",
                                               "t.yes application:handleOpenURL: campus://x",
                                               "t.no application:handleOpenURL: campus://x"}));
  // The four-argument form reaches nobody here (no component answers it).
  EXPECT_FALSE(system->setApplicationOpenURL(app, "campus://x", "other.app", {}));
}

TEST_F(SystemEvents, CallbacksReachTheComponentsThatImplementThem) {
  add("t.a");
  auto listener = std::make_shared<FailureListener>();
  container->getProtocol("cmp")->registerComponent(listener, "t.listener");
  system->setApplicationDidEnterBackground(app);
  EXPECT_EQ(Journal::shared().what(), Strings{"t.a applicationDidEnterBackground: 1"});
  // The error is passed as a plain value, and it must reach the listener unchanged, in second
  // place behind the application.
  const plat::Value error = plat::Value::dictionary({{"domain", "push"}, {"code", 3}});
  system->setApplicationDidFailToRegisterForRemoteNotificationsWithError(app, error);
  EXPECT_EQ(listener->arguments, plat::Value::array({app, error}));
  system->setApplicationWillResignActive(app);  // nobody implements it: no log line either
  EXPECT_TRUE(f.log.errors().empty());
}

// Repeated sign-ins are not merged. Each event calls two differently spelled hooks in a fixed
// order with the same data, so two sign-ins and one sign-out leave six lines.
TEST_F(SystemEvents, SignInTwiceCallsTheHooksTwice) {
  add("t.a");
  system->sentLoginEvent({}, plat::Value::dictionary({{"u", 1}}));
  system->sentLoginEvent({}, plat::Value::dictionary({{"u", 2}}));
  system->sentLogoutEvent({}, {});
  EXPECT_EQ(Journal::shared().what(),
            (Strings{"t.a logInEvent 1", "t.a loginInEvent 1", "t.a logInEvent 2", "t.a loginInEvent 2",
                     "t.a logOutEvent", "t.a loginOutEvent"}));
}

// The prefix "set" is removed and the next letter lowered; everything after it, colons included,
// stays as it is. Empty text passes through unchanged.
TEST(SystemEventNames, SetterNamesBecomeEventNames) {
  EXPECT_EQ(KQPSystemEventCom::realMethodWithSelector("setApplicationWillResignActive:"),
            "applicationWillResignActive:");
  EXPECT_EQ(KQPSystemEventCom::realMethodWithSelector("setApplication:openURL:sourceApplication:annotation:"),
            "application:openURL:sourceApplication:annotation:");
  EXPECT_EQ(KQPSystemEventCom::realMethodWithSelector(""), "");
  // The number 1 counts as true. An empty array and null are false, which is what keeps an
  // unanswered address unclaimed.
  EXPECT_TRUE(KQPSystemEventCom::boolReturnFromArray(plat::Value::array({true, 1})));
  EXPECT_FALSE(KQPSystemEventCom::boolReturnFromArray(plat::Value::array({true, false})));
  EXPECT_FALSE(KQPSystemEventCom::boolReturnFromArray(plat::Value::array()));
  EXPECT_FALSE(KQPSystemEventCom::boolReturnFromArray(plat::Value()));
}

}  // namespace
