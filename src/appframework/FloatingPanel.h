#pragma once
// The one floating panel of the application: it shows a content screen, inside a navigation
// controller of its own (so the screen has its navigation bar), in a window above the key window,
// which becomes key while the panel is shown and is given back when it goes.
//
// dismiss takes the panel away with a 0.3-second fade (at once when not animated; the window
// behind is key again from the start of the fade) and clears the recall mark; dismissForRecall
// takes it away at once and sets the mark, so the screen that recalled it knows, when it comes
// back, that the panel is to be shown again. Main thread only.

#include <memory>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace appfw {

class FloatingPanel {
 public:
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kWindowLevel = 1000;

  static std::shared_ptr<FloatingPanel> shared();

  // Shows the screen (replacing one already shown); animated, it fades in.
  void present(const std::shared_ptr<plat::ViewController>& content, bool animated);
  void dismiss(bool animated);
  void dismissForRecall();

  bool isShown() const { return window_ != nullptr; }
  bool isRecalled() const { return recalled_; }
  void clearRecalled() { recalled_ = false; }
  // The screen shown, or nothing.
  std::shared_ptr<plat::ViewController> content() const { return content_; }
  const std::shared_ptr<plat::Window>& window() const { return window_; }

 private:
  void removeWindow();
  void giveKeyBack();

  std::shared_ptr<plat::ViewController> content_;
  std::shared_ptr<plat::NavigationController> navigation_;
  std::shared_ptr<plat::Window> window_;
  std::weak_ptr<plat::Window> previousKey_;
  plat::TimerHandle fade_;
  bool recalled_ = false;
};

}  // namespace appfw
