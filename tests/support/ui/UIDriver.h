#pragma once
// Drives a window as a person would, for screen tests: taps, presses, pans, typing, picking rows,
// pressing alert buttons, and letting animations finish on the manual clock. Each gesture goes
// through the window's real touch delivery (hit testing, gesture recognisers, controls), so a
// view that is hidden, covered, disabled or not interactive does not react, and the call answers
// false with the reason in lastFailure(). After each gesture queued main-queue work runs and the
// window is laid out.
//
//   class MyScreenTest : public ScreenTest {};
//   TEST_F(MyScreenTest, PushesTheDetailPage) {
//     auto nav = ui.showInNavigation(std::make_shared<ListController>());
//     ASSERT_TRUE(ui.selectRow(list->table(), 0, 1)) << ui.describe();
//     ui.runAnimations();
//     EXPECT_EQ(nav->topViewController()->title(), "Detail");
//   }

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"
#include "support/ManualClockFixture.h"

// Makes every process-wide piece of the UI fresh: windows, keyboard, animations, hooks, the
// application, its delegate and the device facts, the screen, the default notification centre,
// localised tables, the pasteboard.
void resetUIState();

class UIDriver {
 public:
  struct AlertInfo {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
  };

  explicit UIDriver(std::shared_ptr<plat::Window> window);

  plat::Window& window() const { return *window_; }
  // Makes the controller the window's root; answers it.
  template <class T>
  std::shared_ptr<T> show(std::shared_ptr<T> controller) {
    showRoot(controller);
    return controller;
  }
  // Shows the controller as the root of a navigation controller; answers that.
  std::shared_ptr<plat::NavigationController> showInNavigation(plat::ViewControllerPtr root);

  bool tap(const plat::ViewPtr& view, int taps = 1);
  bool tap(const plat::BarButtonItemPtr& item);
  bool doubleTap(const plat::ViewPtr& view) { return tap(view, 2); }
  // Holds a finger on the view for `seconds` on the clock.
  bool longPress(const plat::ViewPtr& view, double seconds = 0.6);
  // Puts a finger on the view's centre (or `from`, in the view's coordinates), moves it by
  // `translation` in `steps` moves of 16 ms each, and lifts it.
  bool pan(const plat::ViewPtr& view, plat::Point translation, int steps = 10,
           std::optional<plat::Point> from = std::nullopt);
  bool swipe(const plat::ViewPtr& view, unsigned direction);
  bool pinch(const plat::ViewPtr& view, double scale);
  bool rotate(const plat::ViewPtr& view, double radians);
  // A pan from the window's left edge (the navigation controller's back gesture).
  bool edgePan(plat::Point translation, int steps = 10);
  // One finger driven step by step, for gestures that mix holding and moving (a long press that
  // then drags): press() puts it on the view's centre (or `at`, in the view's coordinates),
  // hold() lets the clock run with the finger still, moveFinger() moves it to a point of the
  // window (in one move), lift() ends the touch and settles. A second press() lifts the first.
  bool press(const plat::ViewPtr& view, std::optional<plat::Point> at = std::nullopt);
  void hold(double seconds);
  void moveFinger(plat::Point windowPoint);
  // The finger's place in the window.
  plat::Point fingerLocation() const;
  void lift();
  // Scrolls the row into view and taps it.
  bool selectRow(const std::shared_ptr<plat::TableView>& table, long section, long row);
  // Makes the input first responder when it is not, then types the text character by character
  // through its delegate ("\n" is the return key).
  bool type(const std::shared_ptr<plat::TextInput>& input, const std::string& text);
  bool pressReturn(const std::shared_ptr<plat::TextInput>& input) { return type(input, "\n"); }

  // The alert on top: a presented alert controller, else the last alert view shown.
  std::optional<AlertInfo> currentAlert() const;
  bool pressAlertButton(std::size_t index);
  bool pressAlertButton(const std::string& title);

  // Lets every pending animation, transition and deceleration finish on the manual clock
  // (chained ones too).
  void runAnimations();
  // Runs queued main-queue work and lays the window out.
  void settle();
  // Waits (bounded in real time) until nothing is left to run: the main queue, the background
  // work it handed out, the timers already due and the layout they caused; with the animations
  // as well, their time passing on the manual clock, in settleAnimated. False when the bound ran
  // out first.
  [[nodiscard]] bool settleQueued();
  [[nodiscard]] bool settleAnimated();

  // Whether a tap could reach the view (the reason when not).
  bool canTap(const plat::ViewPtr& view, std::string* why = nullptr) const;
  const std::string& lastFailure() const { return failure_; }
  // The controllers and the visible views with frames and texts.
  std::string describe() const;

 private:
  void showRoot(plat::ViewControllerPtr controller);
  bool fail(std::string why);
  // Where a finger on the view lands, in the window: its centre, or `at` (in the view's
  // coordinates); none when the view cannot take it there.
  std::optional<plat::Point> tapPoint(const plat::ViewPtr& view, std::string* why,
                                      std::optional<plat::Point> at = std::nullopt) const;
  void touch(plat::TouchPhase phase, const plat::TouchSet& touches);
  plat::TouchPtr newTouch(plat::Point at, int taps = 1);
  void moveAll(const plat::TouchSet& touches, const std::vector<plat::Point>& to);
  void step();

  std::shared_ptr<plat::Window> window_;
  plat::TouchPtr finger_;
  std::string failure_;
  int nextTouch_ = 1;
};

// A fixture for screen tests: a fresh UI on a manual clock and a visible key window of the main
// screen's size, driven by `ui`. Failing expectations can print ui.describe().
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();
  ~ScreenTest() override;

  ManualClockScope time;
  std::shared_ptr<plat::Window> window;
  UIDriver ui;
};
