// The screen page's input requests as a browser (or any local page) may send them: one request
// a line, its first character choosing the path ('t' /tap, 'o' /touch, 's' /scroll, 'k' /key,
// 'a' /action, anything else another path) and the rest of the line its body. Each request that
// reads runs on a window with a button that pushes a screen with a text field, a button that
// presents an alert with a field, and a scroll view, on a manual clock; the window's state is
// described at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/screenpage/ScreenInput.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using namespace plat;

class Detail : public ViewController {
 public:
  void viewDidLoad() override { view()->addSubview(std::make_shared<TextField>(Rect{20, 100, 200, 30})); }
};

class Home : public ViewController {
 public:
  void viewDidLoad() override {
    auto next = std::make_shared<Button>(Rect{20, 100, 120, 44});
    next->setTitle("Next");
    next->addTarget(
        [this](Control&) { navigationController()->pushViewController(std::make_shared<Detail>(), true); },
        kTouchUpInside);
    view()->addSubview(next);
    auto ask = std::make_shared<Button>(Rect{20, 160, 120, 44});
    ask->setTitle("Ask");
    ask->addTarget(
        [this](Control&) {
          auto alert = std::make_shared<AlertController>("Name", "Who?");
          alert->addTextField();
          alert->addAction({"Cancel", AlertAction::Style::Cancel, nullptr});
          alert->addAction({"OK", AlertAction::Style::Default, nullptr});
          presentViewController(alert, true);
        },
        kTouchUpInside);
    view()->addSubview(ask);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 220, 320, 200});
    scroll->setContentSize({320, 2000});
    scroll->addSubview(std::make_shared<TextField>(Rect{10, 10, 200, 30}));
    view()->addSubview(scroll);
  }
};

const char* pathFor(char c) {
  switch (c) {
    case 't':
      return "/tap";
    case 'o':
      return "/touch";
    case 's':
      return "/scroll";
    case 'k':
      return "/key";
    case 'a':
      return "/action";
    default:
      return "/elsewhere";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto clock = std::make_shared<ManualClock>();
  Clock::install(clock);
  {
    const auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(std::make_shared<NavigationController>(std::make_shared<Home>()));
    RunLoop::runUntilIdle();
    window->layoutPass();
    ScreenInput input([w = std::weak_ptr<Window>(window)] { return w.lock(); });
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    int requests = 0;
    while (!rest.empty() && requests++ < 64) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (line.empty()) continue;
      auto request = ScreenInput::readRequest(pathFor(line.front()), line.substr(1));
      if (auto* run = std::get_if<ScreenInput::Request>(&request)) (void)(*run)(input);
      RunLoop::runUntilIdle();
    }
    (void)input.state();
    window->setRootViewController(nullptr);
    RunLoop::runUntilIdle();
    Window::resetAll();
  }
  clock->settle();
  Clock::install(nullptr);
  return 0;
}
