#pragma once
// The course screens over a fresh e-learning core whose main service is the loopback server's
// "/main" and job service "/job" (project "P1"), the account "ann", the network reachable by
// Wi-Fi, and a key window driven by `ui` on the core's manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appframework/TipCenter.h"
#include "elearning/course/model/ElearningCourseModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/image/Image.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "support/ui/UIDriver.h"

class CourseScreensTest : public ElearningCoreTest {
 protected:
  CourseScreensTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    serveFromLoopback();
    ElearningCourseModel::start();
    setAccount("ann");
    setOnline(true);
  }
  ~CourseScreensTest() override {
    ApiRoutine::cancel_ByClassName(std::nullopt);
    settle();
    window->setRootViewController(nullptr);
    resetUIState();
  }

  static void setOnline(bool online) {
    const auto reachability = plat::Reachability::shared();
    reachability->startMonitoring();
    reachability->setStatus(online ? plat::Reachability::Status::ReachableViaWiFi
                                   : plat::Reachability::Status::NotReachable);
  }
  // The test's own words for keys of the component's string table, in every language.
  void writeTexts(const std::string& entries) const { addTexts(entries); }
  // A picture of w × h points in the component bundle, under <name>.png.
  void writeImage(const std::string& name, int w, int h) const {
    const auto png =
        plat::Image::fromPixels(w, h, plat::Data(static_cast<std::size_t>(w) * h * 4, 0xFF)).encodePNG();
    write("elearning2Bundle.bundle/" + name + ".png", std::string(png.begin(), png.end()));
  }
  // A navigation controller with a plain root as the window's root, the screen pushed on it.
  template <class T>
  std::shared_ptr<T> push(std::shared_ptr<T> screen) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->pushViewController(screen, false);
    ui.settle();
    return screen;
  }
  // Runs the main and routine queues (bounded) until the condition holds.
  template <class Condition>
  bool waitFor(Condition condition) {
    return settle([&] {
      ui.settle();
      return condition();
    });
  }
  // Waits until every call has ended and the screens have taken the outcomes.
  bool idle() {
    const bool done = settle();
    ui.settle();
    return done;
  }
  void answer(const std::string& method, const std::string& path, const std::string& body, int status = 200) {
    server.respond(method, path, status, body, "application/json");
  }
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }
  static std::string tipText() {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip ? tip->text : "";
  }
  static std::optional<appfw::TipKind> tipKind() {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    if (!tip) return std::nullopt;
    return tip->kind;
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<plat::NavigationController> nav;
};
