#pragma once
// Short messages and busy indicators for every screen, so none builds its own HUD.
//
// Toasts: one process-wide queue of texts shown one at a time on the application window, each
// for kToastDuration or the longer plat::ReadingTime of its text, the next kToastGap after the
// previous one was hidden; texts are never merged or shortened, and one whose words a list's
// failure view in the window says when its turn comes is left out (QYVNotices.h).
// show(animated, text) may be called from any thread; the rest is main-thread only.
//
// The loading view: one busy HUD kept on the window that was the application window when the
// shared instance was made, shown and hidden on demand. HUDs in a view: a text or busy HUD added
// to a given view replaces any HUD already there; a text HUD whose words a list's failure view or
// the window's shared message HUD (QYVMessageHud) says already is not added.
//
// The application window is the key window, else the first window; without any window the window
// operations show nothing.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

class QYVToastHud : public plat::Object {
 public:
  static constexpr double kToastDuration = 2.0;
  static constexpr float kToastGap = 0.3f;
  static constexpr double kToastOffset = 170;
  // On a screen whose current mode is 640 × 1136 pixels.
  static constexpr double kToastOffsetTallScreen = 200;
  static constexpr double kToastMargin = 10;
  static constexpr double kInViewDelay = 1.5;
  static constexpr double kDetailInViewDelay = 2.0;

  QYVToastHud();
  std::string className() const override { return "QYVToastHud"; }

  static std::shared_ptr<QYVToastHud> instance();
  // A fresh shared instance and no toast queue (tests; main thread).
  static void resetInstance();
  static std::shared_ptr<plat::Window> applicationWindow();

  // Queues a toast; an empty text does nothing. `animated` is ignored (toasts always fade).
  void show(bool animated, const std::string& text);
  // The loading view with two empty texts.
  void show(bool animated);
  // show:withLabel:whihDetialsLabel: — sets each text given and different, switches to the busy
  // mode, brings the loading view to the front of its window and shows it.
  void showWithLabel(bool animated, const std::optional<std::string>& label,
                     const std::optional<std::string>& detailsLabel);
  // Hides the loading view when it was shown; nothing otherwise.
  void hide(bool animated);
  // Hides the loading view after the delay when it was shown; it still counts as shown, so a
  // later hide(animated) hides it again and clears that.
  void hide(bool animated, double afterDelay);
  void setLabel(const std::optional<std::string>& text);
  void setDetailsLabel(const std::optional<std::string>& text);

  // A text-only HUD in the view with the text as its details text, hidden (animated) after the
  // delay when it is above 0, else kept until hidden. Any HUD in the view goes first.
  void show(bool animated, const std::string& text, const plat::ViewPtr& view, double delayTime);
  void show(bool animated, const std::string& text, const plat::ViewPtr& view);
  // show:withDetailText:inView:delayTime: (the same) and show:withDetailText:inView: (2 s).
  void showWithDetailText(bool animated, const std::string& text, const plat::ViewPtr& view,
                          double delayTime);
  void showWithDetailText(bool animated, const std::string& text, const plat::ViewPtr& view);
  // show:withLable:withDetailLable:inView: — a busy HUD in the view, never hidden by itself.
  void showWithLable(bool animated, const std::string& label, const std::string& detailLabel,
                     const plat::ViewPtr& view);
  // Hides and removes every HUD that is a direct subview of the view.
  void hide(bool animated, const plat::ViewPtr& view);

  const plat::ProgressHUDPtr& loadingView() const { return loadingView_; }
  bool isLoadingViewShown() const { return shown_; }
  // The toasts on screen (first) and waiting (tests).
  static std::size_t toastQueueSize();

 private:
  void enqueueToast(const std::string& text);

  std::mutex mutex_;
  plat::ProgressHUDPtr loadingView_;
  bool shown_ = false;
};
