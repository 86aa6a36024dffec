#pragma once
// One progress HUD at a time, over the whole key window or inside a given view; showing one
// always removes the one before. The window's HUD stays until dismissGlobalHUD or until it hides
// itself (then hudWasHidden forgets it); a HUD inside a view removes itself from the view when
// it hides and stays referenced until the next show or dismissGlobalHUD. Main thread only.

#include <memory>
#include <string>

namespace plat {
class ProgressHUD;
class View;
}  // namespace plat

class JWHudUtility {
 public:
  static std::shared_ptr<JWHudUtility> sharedInstance();

  // Nothing is shown while there is no key window.
  void showGlobalProgressHUDWithTitle(const std::string& title);
  void dismissGlobalHUD();
  void showIndicatorWithText(const std::string& text, const std::shared_ptr<plat::View>& view);
  // The window's HUD hid itself. A HUD that is no longer the current one leaves the current one
  // alone.
  void hudWasHidden(const plat::ProgressHUD& hud);

  const std::shared_ptr<plat::ProgressHUD>& hud() const { return hud_; }

 private:
  static void resetShared();
  void removeCurrent();

  std::shared_ptr<plat::ProgressHUD> hud_;
};
