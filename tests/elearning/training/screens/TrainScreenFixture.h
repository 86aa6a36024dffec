#pragma once
// The training screens over a fresh e-learning core serving from the loopback server (main
// service under "/main", job service under "/job", project "P1", account "ann"), shown in a key
// window and driven like a person would, with the network reachable.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/training/model/TrainingModels.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

class TrainScreenTest : public ElearningCoreTest {
 protected:
  TrainScreenTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    plat::Reachability::shared()->startMonitoring();
    serveFromLoopback();
    TrainingModels::start();
    setAccount("ann");
  }
  ~TrainScreenTest() override {
    ApiRoutine::cancel_ByClassName(std::nullopt);
    window->setRootViewController(nullptr);
    resetUIState();
  }

  // Runs routines and the main queue until nothing is queued, then lays the window out.
  bool settleScreens() {
    const bool done = settle();
    ui.settle();
    return done;
  }
  // Lets a delay on the main queue pass (no transfer may be running).
  void wait(std::chrono::milliseconds by) {
    time.advance(by);
    ui.settle();
    ui.runAnimations();
  }

  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }

  // Records every posting of a notification.
  std::shared_ptr<std::vector<plat::Value>> record(const std::string& name) {
    auto seen = std::make_shared<std::vector<plat::Value>>();
    plat::NotificationCenter::defaultCenter()->addObserver(
        name, [seen](const plat::Notification& note) { seen->push_back(note.userInfo); });
    return seen;
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
};

// A screen that stands for the enrolment form the department pickers return to.
class EnrollInfoStandIn : public plat::ViewController {
 public:
  std::string className() const override { return "EnrollInfoViewController"; }
};
