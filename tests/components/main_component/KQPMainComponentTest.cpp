// The main component as the container runs it: its pages under both ids, the start-up
// registrations, sign-out, badges, new tab items, the suspend button and the monitoring agent.
#include <gtest/gtest.h>

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPConfigTabBarItemViewController.h"
#include "components/main/SuspendButton.h"
#include "components/main/component/KQPBenchmarkTableViewController.h"
#include "components/main/component/KQPCSJSBridge.h"
#include "components/main/component/KQPMainComponentJSBridge.h"
#include "components/main_component/MainComponentFixture.h"
#include "rest/OQXJSInterfaceIMP.h"
#include "web/kit/KQPJSBridgeItem.h"

namespace {

// Counts the badge changes it hears.
class BadgeListener : public KQPBadgeChangeListener {
 public:
  // The status pointer itself is stored, so a test can check that the very object sent is the one
  // that arrives.
  void onChange(const std::string& pageName, const KQPBadgeStatusPtr& status) override {
    changes.emplace_back(pageName, status);
  }
  std::vector<std::pair<std::string, KQPBadgeStatusPtr>> changes;
};

// A null controller also gives false, so this serves as the check that a page was answered at all.
bool isShell(const plat::ViewControllerPtr& controller) {
  return std::dynamic_pointer_cast<KQPMainContainerViewController>(controller) != nullptr;
}

TEST_F(MainComponentTest, AnswersItsPagesUnderBothIdsAndTheEditorOnlyWithEditableTabs) {
  start();
  ASSERT_TRUE(component());
  // Both ids lead to the same object, so its state is shared whichever id a caller uses.
  EXPECT_EQ(KQPWendel::instance()->getComponent(KQPMStringCompatibleComponentIDKey), component());

  EXPECT_TRUE(isShell(page(KQPMainURI)));
  // A query after the URI does not keep the page from being found.
  EXPECT_TRUE(isShell(page(std::string(KQPMainCompatibleURI) + "?x=1")));
  EXPECT_TRUE(std::dynamic_pointer_cast<KQPBenchmarkTableViewController>(page(KQPBenchmarkPageURI)));
  EXPECT_FALSE(page("cmp://com.jw.varrok.wendel.demo.main_component/benchmark"));
  // Without the editable tabs property the editor has no page under either id, and the component
  // creates no service for new items.
  EXPECT_FALSE(page(KQPConfigTabItemURI));
  EXPECT_FALSE(page(KQPConfigTabItemCompatibleURI));
  EXPECT_FALSE(page("cmp://com.jw.varrok.wendel.main_component/other"));
  EXPECT_FALSE(component()->service());
}

TEST_F(MainComponentTest, EditableTabsOpenTheEditorWithItsSourceAndCountNewItemsOnce) {
  // Properties are given as a JSON array of name and value pairs. This one switches on the editor
  // pages and the service behind the new item count.
  start(R"([{"name": "is_open_self_tab", "value": true}])");
  // The source URI is percent-encoded inside the query, and the editor hands it back decoded:
  // `%3A%2F%2F` becomes `://`.
  const auto editor = std::dynamic_pointer_cast<KQPConfigTabBarItemViewController>(page(
      std::string(KQPConfigTabItemCompatibleURI) + "?source_uri=cmp%3A%2F%2Fcom.jw.vqj.uc_component%2Fa"));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->soucrUri(), "cmp://com.jw.vqj.uc_component/a");
  const auto plain = std::dynamic_pointer_cast<KQPConfigTabBarItemViewController>(page(KQPConfigTabItemURI));
  ASSERT_TRUE(plain);
  // Without the query parameter the editor has no source at all, which differs from an empty one.
  EXPECT_FALSE(plain->soucrUri());

  // A second afterInit (the component stands under two ids) registers nothing twice.
  auto* service = component()->service();
  ASSERT_TRUE(service);
  component()->afterInit();
  // The service is kept, not replaced, by the second call. A replacement would leave `service`
  // pointing at the old object.
  EXPECT_EQ(component()->service(), service);
  KQPWendel::instance()->triggerEvent({}, KQPEventHandlerRequestNewTableItemNumber,
                                      plat::Value::dictionary());
  settle();
  auto& events = recorder()->events;
  // One request must give one answer. A handler registered again by the second `afterInit` would
  // add a second "newItems" event.
  ASSERT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "newItems"; }),
            1);
  const auto answer =
      std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "newItems"; });
  EXPECT_EQ(answer->param[KQPNewItemLatestNumberParamKey].integerValue(), 1);  // "B" was never offered
  // The two events are the "PhotoSelector" and "cs" modules. Four would mean that the second
  // `afterInit` had registered them again.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "bridge"; }), 2);
}

TEST_F(MainComponentTest, WithoutEditableTabsTheNewItemRequestFindsNoHandler) {
  start();
  KQPWendel::instance()->triggerEvent({}, KQPEventHandlerRequestNewTableItemNumber,
                                      plat::Value::dictionary());
  settle();
  // With nothing registered for the request, triggering it is harmless and simply leaves no answer
  // among the recorded events.
  for (const auto& event : recorder()->events)
    EXPECT_NE(event.name, "newItems");
}

TEST_F(MainComponentTest, RegistersThePhotoAndUploadModulesAndTheFirstGenerationGlobals) {
  start();
  std::vector<std::string> names;
  for (const auto& event : recorder()->events) {
    if (event.name != "bridge") continue;
    // The event's parameters are turned back into a bridge item, which shows that they are
    // complete enough to give a name and an object.
    const auto item = KQPJSBridgeItem::itemWithParams(event.param);
    ASSERT_TRUE(item);
    names.push_back(item->name);
    if (item->name == "PhotoSelector") {
      EXPECT_TRUE(std::dynamic_pointer_cast<KQPMainComponentJSBridge>(item->object));
    } else {
      EXPECT_TRUE(std::dynamic_pointer_cast<KQPCSJSBridge>(item->object));
    }
  }
  // The comparison covers order and number too, so an added, missing or repeated module fails
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"PhotoSelector", "cs"}));  // "UC" is the user centre's own

  // A first-generation web view gets both globals.
  const auto webView = KQPBaseWebView::webView();
  // The two globals differ in spelling, and pages may call either, so each is checked under its
  // exact name.
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("typeof OQXAPI.valueForKey"), "function");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("typeof OQXAPIInstnace.valueForKey"), "function");
}

TEST_F(MainComponentTest, AGuestSignOutInstallsAFreshShellAndANormalOneOpensTheLoginPage) {
  start();
  // Opening the main page makes the shell the window's root, and the component remembers that same
  // controller as its main one.
  KQPWendel::instance()->goPage({}, KQPMainURI);
  const auto first = window->rootViewController();
  ASSERT_TRUE(isShell(first));
  EXPECT_EQ(component()->mainController(), first);

  // Guest mode replaces the root with a new shell and asks the user centre for no page. `first`
  // still holds the old shell, so the new one cannot have the same address and the comparison
  // below is reliable.
  KQPWendel::instance()->triggerEvent(
      {}, "uc_on_logout",
      plat::Value::dictionary({{"success", true}, {"ucc_parameter_guest_mode_key", true}}));
  settle();
  EXPECT_TRUE(isShell(window->rootViewController()));
  EXPECT_NE(window->rootViewController(), first);
  EXPECT_TRUE(userCentre()->pages.empty());

  // A missing guest flag and a false one both count as a normal sign-out, so the two events open
  // the login page twice.
  for (const auto& param :
       {plat::Value::dictionary({{"success", true}}),
        plat::Value::dictionary({{"success", true}, {"ucc_parameter_guest_mode_key", false}})})
    KQPWendel::instance()->triggerEvent({}, "uc_on_logout", param);
  settle();
  EXPECT_EQ(userCentre()->pages, (std::vector<std::string>{"cmp://com.jw.vqj.uc_component/login",
                                                           "cmp://com.jw.vqj.uc_component/login"}));
}

TEST_F(MainComponentTest, BadgeChangesReachTheOneListenerOnlyWithAStatus) {
  start();
  auto listener = std::make_shared<BadgeListener>();
  // The name given here does not filter: the listener registered as "ignored" still hears the
  // change for "chat_list".
  component()->registerBadgeChange("ignored", listener);
  auto status = std::make_shared<KQPBadgeStatus>();
  status->setVisible(true);
  // Wraps any value as the status of a change on "chat_list", so the wrong kinds below differ from
  // the right one in that value alone.
  auto send = [](const plat::Value& value) {
    KQPWendel::instance()->triggerEvent(
        {}, KQPEventHandlerBadgeChange,
        plat::Value::dictionary({{KQPHandlerBadgeChangeEventParamKey, value},
                                 {KQPHandlerBadgeChangeEventParamPageNameKey, "chat_list"}}));
  };
  send(plat::Value::dictionary({{"visible", true}}));  // a dictionary is not a status
  send(plat::Value("1"));
  // An event without any parameters must be ignored as well, not just one with an unsuitable
  // status.
  KQPWendel::instance()->triggerEvent({}, KQPEventHandlerBadgeChange, plat::Value());
  EXPECT_TRUE(listener->changes.empty());
  send(plat::Value(status));
  ASSERT_EQ(listener->changes.size(), 1u);
  EXPECT_EQ(listener->changes[0].first, "chat_list");
  EXPECT_EQ(listener->changes[0].second, status);

  // Removal goes by the listener, since the name differs from the one used to register. The count
  // stays at 1 after the next status.
  component()->unRegisterBadgeChange("", listener);
  send(plat::Value(status));
  EXPECT_EQ(listener->changes.size(), 1u);
  // The statuses sent above were passed on to the listener, but they do not make the component
  // answer a badge query.
  EXPECT_FALSE(component()->queryBadge("chat_list"));
}

TEST_F(MainComponentTest, TheSuspendButtonFollowsItsEventWhileAShellIsAlive) {
  start();
  auto send = [](const plat::Value& param) {
    KQPWendel::instance()->triggerEvent({}, KQPEvevtHandlerSuspendViewChange, param);
  };
  // The handler must cope with having no shell to act on. The event is not replayed either: it is
  // sent again once the shell exists.
  send(plat::Value::dictionary({{KQPEventHandlerSuspendViewChangeStatusParamKey, true}}));  // no shell yet

  KQPWendel::instance()->goPage({}, KQPMainURI);
  settle();
  const auto shell = std::dynamic_pointer_cast<KQPMainContainerViewController>(window->rootViewController());
  // The shell is tested first, so a failed cast ends the test here instead of being dereferenced.
  ASSERT_TRUE(shell && shell->suspendButton());
  const auto content = std::make_shared<plat::View>(plat::Rect{0, 0, 40, 40});
  send(plat::Value::dictionary({{KQPEventHandlerSuspendViewChangeStatusParamKey, true},
                                {KQPEventHandlerSuspendViewChangeViewParamKey, content}}));
  // The button becomes visible when the status is true and a view to show comes with it.
  EXPECT_FALSE(shell->suspendButton()->hidden());
  send(plat::Value::dictionary());  // no status means hidden
  EXPECT_TRUE(shell->suspendButton()->hidden());
}

TEST_F(MainComponentTest, TheMonitoringAgentStartsOnlyWithAConfiguredKey) {
  start(R"([{"name": "apm_app_key_ios", "value": "k-123"}])");
  // The calls are recorded in order, so the checks by index also require the option to be set
  // before the agent starts.
  const auto calls = plat::PerformanceMonitor::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, plat::PerformanceMonitor::Call::Kind::SetOption);
  EXPECT_EQ(calls[0].option, 4);
  EXPECT_EQ(calls[1].kind, plat::PerformanceMonitor::Call::Kind::Start);
  EXPECT_EQ(calls[1].appKey, "k-123");
}

TEST_F(MainComponentTest, NoKeyOrABlankKeyStartsNoAgent) {
  // A key of spaces alone counts as no key, just like a missing property.
  for (const char* properties : {"[]", R"([{"name": "apm_app_key_ios", "value": "  "}])"}) {
    // The monitor's record and the container outlive one pass of the loop. Both are reset so that
    // the second case starts from nothing and cannot be judged by the first.
    plat::PerformanceMonitor::reset();
    KQPWendel::resetInstance();
    start(properties);
    EXPECT_FALSE(plat::PerformanceMonitor::isStarted()) << properties;
  }
}

}  // namespace
