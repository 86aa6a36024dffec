#pragma once
// A container with the main component as the app declares it (its properties given per test),
// a stand-in for the user-centre component that records the pages asked of it, and a recorder of
// the events the main component sends, over a temporary sandbox, a manual clock and a key window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/main/KQPMainConstants.h"
#include "components/main/KQPMainContainerViewController.h"
#include "components/main/component/KQPMainComponent.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUSandbox.h"
#include "platform/app/PerformanceMonitor.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/RunLoop.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "web/kit/KQPBaseWebView.h"

// Answers the pages of "com.jw.vqj.uc_component" by recording them.
class PageRecorder : public KQPComponentBase {
 public:
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back(uri->url().value_or(""));
  }
  std::vector<std::string> pages;
};

// Records the events it is registered for.
class MainEventRecorder : public KQPComponentBase {
 public:
  struct Event {
    std::string name;
    plat::Value param;
  };
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<MainEventRecorder>(
        &KQPComponentBase::classSelectors(),
        {{"bridge:param:", &MainEventRecorder::bridge}, {"newItems:param:", &MainEventRecorder::newItems}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  std::vector<Event> events;

 private:
  plat::Value bridge(const plat::Value&, const plat::Value& p) { return note("bridge", p); }
  plat::Value newItems(const plat::Value&, const plat::Value& p) { return note("newItems", p); }
  plat::Value note(const std::string& name, const plat::Value& p) {
    events.push_back({name, p});
    return {};
  }
};

class MainComponentTest : public ::testing::Test {
 protected:
  MainComponentTest() {
    KQPMainContainerViewController::resetProcessState();
    kqpmaincomponent_resetResourceBundle();
    ZXUSandbox::resetShared();
    plat::PerformanceMonitor::reset();
    KQPBaseWebView::resetClassContexts();
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<KQPMainComponent>("KQPMainComponent");
    factory.registerClass<PageRecorder>("TestUCPageRecorder");
    factory.registerClass<MainEventRecorder>("TestMainEventRecorder");
    window->makeKeyAndVisible();
    f.write("wendel/zh-CN/pages/tab.json",
            R"({"items": [{"text": "A", "image": "a.png", "page": "cmp://com.jw.vqj.uc_component/a"}],
                "options": [{"text": "B", "image": "b.png", "page": "cmp://com.jw.vqj.uc_component/b"}]})");
  }
  ~MainComponentTest() override {
    window->setRootViewController(nullptr);
    KQPMainContainerViewController::resetProcessState();
    kqpmaincomponent_resetResourceBundle();
    ZXUSandbox::resetShared();
    KQPBaseWebView::resetClassContexts();
  }

  // Starts the container; `mainProperties` is a JSON array of {"name", "value"}. The recorder
  // hears the module registrations (it is declared first, so it is registered before the main
  // component's afterInit sends them) and the new-item answers.
  void start(const std::string& mainProperties = "[]") {
    f.writeConfig(R"({"stage": "dev", "env": 8})");
    const std::string main = R"({"namespace": "com.jw.varrok.wendel", "name": "main_component"})";
    f.writeDeclarations(
        R"([{"component": {"namespace": "t", "name": "rec"}, "ios": "TestMainEventRecorder"},
            {"component": {"namespace": "com.jw.vqj", "name": "uc_component"}, "ios": "TestUCPageRecorder"},
            {"component": )" +
            main + R"(, "ios": "KQPMainComponent"}])",
        R"([{"component": {"namespace": "t", "name": "rec"}, "properties": [],
             "event": [{"name": "event_register_wendel_jsbridge", "handlers": [{"component": {"namespace": "t", "name": "rec"}, "handler": "bridge", "sync": 1}]},
                       {"name": "handler_new_table_item_latest_number_event", "handlers": [{"component": {"namespace": "t", "name": "rec"}, "handler": "newItems", "sync": 1}]}]},
            {"component": {"namespace": "com.jw.vqj", "name": "uc_component"}, "properties": [], "event": []},
            {"component": )" +
            main + R"(, "properties": )" + mainProperties + R"(, "event": []}])");
    auto wendel = KQPWendel::instance();
    wendel->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(wendel->getProtocol("cmp"));
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    settle();
  }

  std::shared_ptr<KQPMainComponent> component() const {
    return std::dynamic_pointer_cast<KQPMainComponent>(
        KQPWendel::instance()->getComponent(KQPMStringComponentIDKey));
  }
  std::shared_ptr<MainEventRecorder> recorder() const {
    return std::dynamic_pointer_cast<MainEventRecorder>(KQPWendel::instance()->getComponent("t.rec"));
  }
  std::shared_ptr<PageRecorder> userCentre() const {
    return std::dynamic_pointer_cast<PageRecorder>(
        KQPWendel::instance()->getComponent("com.jw.vqj.uc_component"));
  }
  plat::ViewControllerPtr page(const std::string& address) const {
    auto wrapper = KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(address));
    return wrapper ? wrapper->getController() : nullptr;
  }

  // Until nothing is left to run: the main queue, the container's event queue and the layout.
  void settle() { ASSERT_TRUE(ui.settleQueued()) << ui.describe(); }

  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
};
