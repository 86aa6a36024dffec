/*
 * Serves the photo browser through static helpers: strings and images are resolved against one
 * resource bundle, and skin lookups go straight to KQPSkin. showHUD defers its work to a block on
 * the main queue, which asks topWindow for a host and does nothing without one. A mutex is held
 * while that block builds the toast.
 */
#include "uikit/media/browser/QYVMultiPhotoLogic.h"

#include <mutex>

#include "container/KQPSkin.h"
#include "foundation/ZXUDispatch.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/ProgressHUD.h"

namespace {
std::mutex hudMutex;
}  // namespace

std::string QYVMultiPhotoLogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string QYVMultiPhotoLogic::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle());
}

plat::Image QYVMultiPhotoLogic::imageNamed(const std::string& name) {
  return plat::Image::named(std::string(kBundleName) + ".bundle/" + name);
}

std::shared_ptr<plat::Window> QYVMultiPhotoLogic::topWindow() {
  auto key = plat::Window::keyWindow();
  if (key && key->windowLevel() == 0) return key;
  for (const auto& window : plat::Window::windows())
    if (window->windowLevel() == 0) return window;
  return key;
}

// The animation flag is ignored: the toast is shown and hidden with animation either way.
void QYVMultiPhotoLogic::showHUD(bool /*animated*/, const std::string& text) {
  if (text.empty()) return;
  zxu_dispatch_async(plat::DispatchQueue::main(), [text] {
    std::lock_guard lock(hudMutex);
    // Looked up when the block runs, so a window that became key after the call is the one used.
    auto window = topWindow();
    if (!window) return;
    auto hud = std::make_shared<plat::ProgressHUD>(window->bounds());
    hud->setMode(plat::ProgressHUD::Mode::Text);
    hud->setMargin(kHUDMargin);
    // The window keeps the toast after this block returns, so hiding must also detach it.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setAnimationType(plat::ProgressHUD::Animation::Fade);
    hud->setUserInteractionEnabled(false);
    hud->setLabelText(text);
    window->addSubview(hud);
    hud->show(true);
    hud->hide(true, kHUDDelay);
  });
}

std::optional<plat::Color> QYVMultiPhotoLogicSkinLogic::colorCommonWithKey(const std::string& key) {
  return KQPSkin::colorWithKey(key);
}

plat::Image QYVMultiPhotoLogicSkinLogic::imageCommonWithKey(const std::string& key) {
  return KQPSkin::imageNamed(key);
}
