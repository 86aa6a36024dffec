#pragma once
// A window: the root of a view hierarchy shown on the screen. It holds the root controller, the
// first responder (and with it the keyboard), the alerts shown on it, and delivers touches:
// each new touch goes to the view it hits, after the gesture recognisers of that view and its
// ancestors have seen it.
//
// Windows are hidden until made visible; the application's windows are those made key or
// visible, in that order; the key window is the last made key.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace plat {

class AlertView;
class GestureRecognizer;
class ViewController;

class Window : public View {
 public:
  explicit Window(Rect frame = Screen::main().bounds());
  ~Window() override;
  std::string className() const override { return "Window"; }

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  // The root controller's view fills the window; when the window is visible the old root
  // disappears and the new one appears.
  void setRootViewController(std::shared_ptr<ViewController> controller);

  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;
  static std::shared_ptr<Window> keyWindow();
  static std::vector<std::shared_ptr<Window>> windows();
  // Forgets every window (tests).
  static void resetAll();
  double windowLevel() const { return level_; }
  void setWindowLevel(double level) { level_ = level; }
  // Shows or hides the window; a root controller appears or disappears with it.
  void setVisible(bool visible);

  // The controller on top: the root's last presented controller, or the root.
  std::shared_ptr<ViewController> topViewController() const;

  std::shared_ptr<Responder> firstResponder() const { return firstResponder_.lock(); }
  // Sets the first responder without asking anyone (the responders ask first); the keyboard
  // shows for a text input and hides otherwise, once the outermost change is done.
  void setFirstResponder(std::shared_ptr<Responder> responder);
  // Groups responder changes so the keyboard moves once.
  class ResponderChange {
   public:
    explicit ResponderChange(Window& window);
    ~ResponderChange();
    ResponderChange(const ResponderChange&) = delete;
    ResponderChange& operator=(const ResponderChange&) = delete;

   private:
    std::shared_ptr<View> window_;
  };

  // Alerts and action sheets shown on this window, oldest first.
  const std::vector<std::shared_ptr<AlertView>>& shownAlerts() const { return alerts_; }
  // An alert or a sheet coming over the page: the keyboard of a text input outside it would lie
  // over its buttons and take their taps, so that input resigns (forced when it refuses). `owned`
  // answers for the alert's own fields, which keep it.
  void putKeyboardAwayOutside(const std::function<bool(const Responder&)>& owned);

  // Touches: a new touch (phase Began) is hit-tested; the others continue. Locations are in the
  // window's coordinates.
  void sendTouches(TouchPhase phase, const TouchSet& touches);
  // The recognisers that see the current touch sequence.
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureArena() const { return arena_; }
  // The recognisers a touch beginning on `hit` is offered to, from `hit` up: a view that takes
  // single taps itself (an enabled control, an editable text view) keeps them from the tap
  // recognisers of its ancestors.
  std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(View* hit, Touch& touch) const;

  // Lays out and displays every marked view now.
  void layoutPass();

  // The pixels the window was last drawn into, kept for its next frame as a screen keeps a
  // window's backing store (the screen's renderer fills it; it goes with the window).
  std::shared_ptr<std::vector<std::uint8_t>>& backingStore() { return backingStore_; }

 protected:
  void boundsSizeDidChange(Size oldSize) override;

 private:
  friend class AlertView;
  friend class GestureRecognizer;
  friend class View;
  void registerWindow();
  void scheduleLayoutPass();
  void updateKeyboard();
  void addAlert(std::shared_ptr<AlertView> alert);
  void removeAlert(const AlertView* alert);
  void gestureRecognized(GestureRecognizer& recognizer);
  void gestureFailed(GestureRecognizer& recognizer);
  void addWaitingGesture(std::shared_ptr<GestureRecognizer> recognizer);
  void deliverToViews(TouchPhase phase, const TouchSet& touches, const Event& event);

  std::shared_ptr<ViewController> root_;
  std::weak_ptr<Responder> firstResponder_;
  std::vector<std::shared_ptr<AlertView>> alerts_;
  std::vector<std::shared_ptr<GestureRecognizer>> arena_;
  std::vector<std::weak_ptr<GestureRecognizer>> waiting_;
  TouchSet activeTouches_;
  TouchSet cancelledTouches_;  // taken from the views by a recogniser
  double level_ = 0;
  int responderChanges_ = 0;
  bool layoutScheduled_ = false;
  std::shared_ptr<std::vector<std::uint8_t>> backingStore_;
};

}  // namespace plat
