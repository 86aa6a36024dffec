#pragma once
// A container with the pieces a tab shell needs, over a temporary sandbox, a manual clock and a
// key window: a stand-in for the main component (its properties from build.json, the badge
// provider that keeps one listener), a component answering "cmp://t.pages/<any page>" with a
// plain page named after the page, and a recorder of the events the shell sends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPMainConstants.h"
#include "components/main/KQPMainContainerViewController.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/RunLoop.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"

// What the main component offers the shell: its declared properties and the one badge listener.
class StandInMainComponent : public KQPComponentBase, public KQPBadge {
 public:
  KQPBadgeStatusPtr queryBadge(const std::string&) override { return nullptr; }
  void registerBadgeChange(const std::string&, std::weak_ptr<KQPBadgeChangeListener> listener) override {
    listener_ = std::move(listener);
  }
  void unRegisterBadgeChange(const std::string&, const std::weak_ptr<KQPBadgeChangeListener>&) override {
    listener_.reset();
  }
  std::shared_ptr<KQPBadgeChangeListener> listener() const { return listener_.lock(); }

 private:
  std::weak_ptr<KQPBadgeChangeListener> listener_;
};

// A page that hears taps on its tab while it is on top.
class ListeningPage : public plat::ViewController, public KQPItemOnClickListener {
 public:
  void itemOnClick(bool selected) override { clicks.push_back(selected); }
  std::vector<bool> clicks;
};

// Any page of "t.pages" is a plain controller titled with the page name ("listen" is a
// ListeningPage).
class PagesComponent : public KQPComponentBase {
 public:
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    plat::ViewControllerPtr controller = std::make_shared<plat::ViewController>();
    if (uri->getPageName() == "listen") controller = std::make_shared<ListeningPage>();
    controller->setTitle(uri->getPageName().value_or(""));
    return std::make_shared<KQPPageWrapper>(controller);
  }
};

// Records the events it is registered for; answers "handler_badge_should_disappear_event" with
// `disappearAnswer`.
class EventRecorder : public KQPComponentBase {
 public:
  struct Event {
    std::string name;
    plat::Value param;
  };
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<EventRecorder>(
        &KQPComponentBase::classSelectors(), {
                                                 {"update:param:", &EventRecorder::update},
                                                 {"start:param:", &EventRecorder::start},
                                                 {"newItems:param:", &EventRecorder::newItems},
                                                 {"shouldDisappear:param:", &EventRecorder::shouldDisappear},
                                                 {"willDisappear:param:", &EventRecorder::willDisappear},
                                                 {"didDisappear:param:", &EventRecorder::didDisappear},
                                             });
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  void logOutEvent(const plat::Value& param) override { events.push_back({"logout", param}); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      out.push_back(e.name);
    return out;
  }
  long count(const std::string& name) const {
    long n = 0;
    for (const auto& e : events)
      n += e.name == name;
    return n;
  }

  std::vector<Event> events;
  plat::Value disappearAnswer;

 private:
  plat::Value update(const plat::Value&, const plat::Value& p) { return note("update", p); }
  plat::Value start(const plat::Value&, const plat::Value& p) { return note("start", p); }
  plat::Value newItems(const plat::Value&, const plat::Value& p) { return note("newItems", p); }
  plat::Value shouldDisappear(const plat::Value&, const plat::Value& p) {
    note("shouldDisappear", p);
    return disappearAnswer;
  }
  plat::Value willDisappear(const plat::Value&, const plat::Value& p) { return note("willDisappear", p); }
  plat::Value didDisappear(const plat::Value&, const plat::Value& p) { return note("didDisappear", p); }
  plat::Value note(const std::string& name, const plat::Value& p) {
    events.push_back({name, p});
    return {};
  }
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    KQPMainContainerViewController::resetProcessState();
    kqpmaincomponent_resetResourceBundle();
    ZXUSandbox::resetShared();
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<StandInMainComponent>("TestStandInMainComponent");
    factory.registerClass<PagesComponent>("TestTabPagesComponent");
    factory.registerClass<EventRecorder>("TestEventRecorder");
    window->makeKeyAndVisible();
  }
  ~ShellTest() override {
    window->setRootViewController(nullptr);
    KQPMainContainerViewController::resetProcessState();
    kqpmaincomponent_resetResourceBundle();
    ZXUSandbox::resetShared();
  }

  // Writes "tab.json" into the pages folder.
  void writeTabs(const std::string& json) { f.write("wendel/zh-CN/pages/tab.json", json); }

  // Starts the container with the main component's properties (a JSON array of
  // {"name", "value"}).
  void start(const std::string& mainProperties = "[]") {
    f.writeConfig(R"({"stage": "dev", "env": 8})");
    f.writeDeclarations(
        R"([{"component": {"namespace": "com.jw.varrok.wendel", "name": "main_component"}, "ios": "TestStandInMainComponent"},
            {"component": {"namespace": "t", "name": "pages"}, "ios": "TestTabPagesComponent"},
            {"component": {"namespace": "t", "name": "rec"}, "ios": "TestEventRecorder"}])",
        R"([{"component": {"namespace": "com.jw.varrok.wendel", "name": "main_component"}, "properties": )" +
            mainProperties + R"(, "event": []},
            {"component": {"namespace": "t", "name": "pages"}, "properties": [], "event": []},
            {"component": {"namespace": "t", "name": "rec"}, "properties": [], "event": []}])");
    auto wendel = KQPWendel::instance();
    wendel->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(wendel->getProtocol("cmp"));
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    for (const auto& [event, method] : std::vector<std::pair<std::string, std::string>>{
             {KQPEventHandlerAppUpdate, "update"},
             {KQPEventHandlerBadgeStart, "start"},
             {KQPEventHandlerNewTableItemNumber, "newItems"},
             {KQPEventHandlerBadgeShouldDisappear, "shouldDisappear"},
             {KQPEventHandlerBadgeWillDisappear, "willDisappear"},
             {KQPEventHandlerBadgeDidDisappear, "didDisappear"}})
      wendel->registerEvent(event, "t.rec", method, true);
  }

  std::shared_ptr<StandInMainComponent> mainComponent() const {
    return std::dynamic_pointer_cast<StandInMainComponent>(
        KQPWendel::instance()->getComponent(KQPMStringComponentIDKey));
  }
  std::shared_ptr<EventRecorder> recorder() const {
    return std::dynamic_pointer_cast<EventRecorder>(KQPWendel::instance()->getComponent("t.rec"));
  }

  // A shell shown as the window's root, its queued work done.
  std::shared_ptr<KQPMainContainerViewController> showShell(bool editable = false) {
    auto shell =
        KQPMainContainerViewController::mainContainerViewControllerWithEnableCustomTabItemsFlag(editable);
    ui.show(shell);
    settle();
    return shell;
  }

  // Runs the main queue, the container's event queue and the layout until nothing is left to run.
  void settle() { ASSERT_TRUE(ui.settleQueued()) << ui.describe(); }

  // The titles of the shell's tabs, in order.
  static std::vector<std::string> tabTitles(const KQPMainContainerViewController& shell) {
    std::vector<std::string> out;
    for (const auto& tab : shell.viewControllers()) {
      auto nav = std::dynamic_pointer_cast<plat::NavigationController>(tab);
      out.push_back(nav && nav->topViewController() ? nav->viewControllers().front()->title() : "?");
    }
    return out;
  }

  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
};

// A tab entry of "tab.json".
inline std::string tab(const std::string& page, const std::string& extra = "") {
  return R"({"text": ")" + page + R"(", "image": ")" + page + R"(.png", "page": "cmp://t.pages/)" + page +
         "\"" + (extra.empty() ? "" : ", " + extra) + "}";
}
