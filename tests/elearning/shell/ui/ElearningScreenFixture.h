#pragma once
// E-learning screens against the loopback e-learning server: the fresh core of
// ElearningCoreTest (main service under "/main", project "P1", account "alice"), the network
// reachable, a fresh UI with a visible key window driven by `ui`, the shipped strings tables and
// the test's own words for keys it names. Screens are shown on top of a plain root in a navigation
// controller, so the back button has somewhere to go.

#include <memory>
#include <string>

#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "support/ui/UIDriver.h"

class ElearningScreenTest : public ElearningCoreTest {
 protected:
  ElearningScreenTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    serveFromLoopback();
    setAccount("alice");
  }
  ~ElearningScreenTest() override {
    window->setRootViewController(nullptr);
    time.settle();
    resetUIState();
  }

  // The test's own words for keys of the component bundle's table (".strings" entries), over the
  // shipped ones in every language.
  void writeTexts(const std::string& entries) { addTexts(entries); }
  void setOnline(bool online) const {
    plat::Reachability::shared()->setStatus(online ? plat::Reachability::Status::ReachableViaWiFi
                                                   : plat::Reachability::Status::NotReachable);
  }
  // Shows the screen pushed over a plain root.
  void showPushed(const plat::ViewControllerPtr& screen) {
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(screen, false);
    ui.settle();
  }
  // Runs the main queue, the routines and the window (bounded) until the condition holds.
  bool waitFor(const std::function<bool()>& done) {
    return settle([&] {
      ui.settle();
      return done();
    });
  }
  void answer(const std::string& path, const std::string& json, int status = 200) {
    server.respond("POST", "/main/" + path, status, json, "application/json");
  }
  std::size_t requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      if (request.path == "/main/" + path) ++count;
    return count;
  }

  // A form field of a request (multipart part or plain parameter).
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    return request.param(name);
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<plat::NavigationController> navigation;
};
