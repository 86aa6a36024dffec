/*
 * Keeps the current progress HUD in hud_ and takes the old one down before each show. The window's
 * HUD gets a completion block that leads back to hudWasHidden, while a HUD inside a view is told
 * to leave that view by itself. The shared instance is made on first use and dropped on a registry
 * reset.
 */
#include "elearning/shell/share/JWHudUtility.h"

#include "platform/base/ResetRegistry.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<JWHudUtility>& shared() {
  static std::shared_ptr<JWHudUtility> instance;
  return instance;
}

}  // namespace

std::shared_ptr<JWHudUtility> JWHudUtility::sharedInstance() {
  auto& instance = shared();
  if (!instance) {
    instance = std::make_shared<JWHudUtility>();
    plat::ResetRegistry::addOnce<&JWHudUtility::resetShared>();
  }
  return instance;
}

void JWHudUtility::resetShared() {
  if (auto& instance = shared()) {
    instance->removeCurrent();
    instance.reset();
  }
}

void JWHudUtility::removeCurrent() {
  if (!hud_) return;
  // hud_ is emptied before the calls below, so anything they set off that comes back here finds
  // nothing to remove.
  const auto old = std::move(hud_);
  hud_.reset();
  // A removed HUD never reports a hide any more.
  old->setCompletionBlock(nullptr);
  old->removeFromSuperview();
}

void JWHudUtility::showGlobalProgressHUDWithTitle(const std::string& title) {
  removeCurrent();
  const auto window = plat::Window::keyWindow();
  if (!window) return;
  auto hud = std::make_shared<plat::ProgressHUD>(*window);
  window->addSubview(hud);
  // The HUD keeps this block, so a strong capture would make the HUD hold itself alive.
  const std::weak_ptr<plat::ProgressHUD> weakHud = hud;
  hud->setCompletionBlock([weakHud] {
    const auto hidden = weakHud.lock();
    // Read through shared() and not sharedInstance(), so a late hide does not create a new
    // instance.
    const auto& instance = shared();
    if (hidden && instance) instance->hudWasHidden(*hidden);
  });
  hud->setDetailsLabelText(title);
  window->bringSubviewToFront(hud);
  hud->show(true);
  hud_ = std::move(hud);
}

void JWHudUtility::dismissGlobalHUD() {
  removeCurrent();
}

void JWHudUtility::showIndicatorWithText(const std::string& text, const std::shared_ptr<plat::View>& view) {
  removeCurrent();
  if (!view) return;
  auto hud = plat::ProgressHUD::showHUDAddedTo(view, true);
  view->bringSubviewToFront(hud);
  hud->setDetailsLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  hud_ = std::move(hud);
}

void JWHudUtility::hudWasHidden(const plat::ProgressHUD& hud) {
  if (hud_.get() == &hud) removeCurrent();
}
