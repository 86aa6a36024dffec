#pragma once
// E-learning screens over the development backend: the clients' fixture with a key window and
// a driver that taps and types as a learner does.

#include <memory>

#include "DevElearningClientFixture.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

class DevElearningScreenTest : public DevElearningClientTest {
 protected:
  DevElearningScreenTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  ~DevElearningScreenTest() override {
    window->setRootViewController(nullptr);
    settle();
    resetUIState();
  }

  // Shows the screen pushed over a plain root.
  void showPushed(const plat::ViewControllerPtr& screen) {
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(screen, false);
    ui.settle();
  }
  // Runs the queues, the routines and the window until the condition holds (bounded).
  bool settleScreens(const std::function<bool()>& done) {
    return settle([&] {
      ui.settle();
      return done();
    });
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<plat::NavigationController> navigation;
};
