#pragma once
// The share manager over a fresh e-learning core (job service on the loopback server), a visible
// key window driven by `ui`, and a container whose only component records the pages it is asked
// to open and the analytics and IM-forward events it hears.

#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/shell/share/ZUQShareManager.h"
#include "elearning/shell/ui/HLActionSheet.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

class ShareRecorder : public KQPComponentBase {
 public:
  struct Event {
    std::string method;
    plat::Value caller;
    plat::Value param;
  };
  struct Page {
    std::string url;
    plat::Value query;
    plat::Value param;
  };
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back({uri->url().value_or(""), uri->getParam(), param});
  }
  plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                           const plat::Value& param) override {
    events.push_back({methodName, caller, param});
    return {};
  }
  std::vector<Event> eventsOf(const std::string& method) const {
    std::vector<Event> out;
    for (const auto& event : events)
      if (event.method == method) out.push_back(event);
    return out;
  }
  std::vector<Event> events;
  std::vector<Page> pages;
};

class ShareTest : public ElearningCoreTest {
 protected:
  static constexpr const char* kComposer = "rar.od.irodov.weibo";

  ShareTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    serveFromLoopback();
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(recorder, kComposer);
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    KQPWendel::instance()->registerEvent(ZUQShareManager::kAnalyticsEvent, kComposer, "analytics", true);
    KQPWendel::instance()->registerEvent(ZUQShareManager::kForwardEvent, kComposer, "forward", true);
    manager = ZUQShareManager::getInstance();
  }
  ~ShareTest() override {
    window->setRootViewController(nullptr);
    resetUIState();
  }

  // The two targets the course and training screens offer.
  void share(const std::optional<std::string>& picture, const std::optional<std::string>& title = "Welding") {
    manager->showCommonShare(screen, {"IM friends", "Circle"},
                             {"chat_weibo_button_tofriends_normal", "chat_weibo_button_tocircle_normal"},
                             "http://web.example/course/7", "E-learning", picture, title, "Arc & gas",
                             "cmp://com.jw.zuq.elearning/courseInfo?targetId=7", "type=course&id=7");
  }
  // Taps a target of the sheet showing now and lets the queued share run.
  bool tapTarget(std::size_t index) {
    const auto sheet = HLActionSheet::current();
    if (!sheet || sheet->items().size() <= index) return false;
    if (!ui.tap(sheet->items()[index])) return false;
    ui.runAnimations();
    return settle();
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<ShareRecorder> recorder = std::make_shared<ShareRecorder>();
  std::shared_ptr<plat::ViewController> screen = std::make_shared<plat::ViewController>();
  std::shared_ptr<ZUQShareManager> manager;
};
