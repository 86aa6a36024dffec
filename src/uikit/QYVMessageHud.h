#pragma once
// Messages on one shared HUD of the application window: the first HUD among the window's direct
// subviews, whoever put it there (the toast kit's loading view, a toast on screen), else a new
// text-only HUD added to the window that stays there when hidden. A text the window shows already
// elsewhere is not said again (QYVNotices.h). Main thread only; without a window nothing happens.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/ProgressHUD.h"

class QYVMessageHud : public plat::Object {
 public:
  static constexpr double kDetailFontSize = 14;

  std::string className() const override { return "QYVMessageHud"; }
  static std::shared_ptr<QYVMessageHud> instance();

  // Text only; the message as label, no details; shown animated, hidden after the delay when
  // it is above 0.
  void showMsg(const std::string& message, double autoHideDelay);
  // Text only; no label, the message as details in the bold system font of 14.
  void showDetailMsg(const std::string& message, double autoHideDelay);
  // Busy when `withIndicator`, else text only; touches pass through the HUD.
  void showMsg(const std::string& message, bool withIndicator, double autoHideDelay);
  void hide(bool animated);
  void hide(bool animated, double delay);
  // The window HUD (found or made); null without a window.
  plat::ProgressHUDPtr findHud();
  // Whether the last message shown says `text` and is still on show.
  bool says(const std::string& text) const;

 private:
  void present(const plat::ProgressHUDPtr& hud, double autoHideDelay);

  std::weak_ptr<plat::ProgressHUD> shown_;
};
