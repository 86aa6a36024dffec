/*
 * Holds the app box's process-wide settings and gives its pages their texts, colours, images and
 * short notices. The settings sit in one guarded state that the component fills at start; texts
 * come from the app box's own resource bundle, while colours and images are asked from the
 * container's skin under the component's id.
 */
#include "social/appbox/AppBoxUtil.h"

#include "container/KQPSkin.h"
#include "platform/app/Application.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

// The member defaults are also what reset restores, so a new setting needs its default here. An
// unset bundle means the folder has not been looked up yet.
struct State {
  std::optional<std::string> bundle;
  std::string title;
  std::string externPage;
  bool showSearchBar = true;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  plat::ResetRegistry::addOnce<&AppBoxUtil::reset>();
  return s;
}

}  // namespace

void AppBoxUtil::reset() {
  state().set(State{});
}

std::string AppBoxUtil::resourceBundle() {
  // The folder is looked up once and then remembered until reset, whatever the lookup returned.
  if (auto bundle = state().get(&State::bundle)) return *bundle;
  std::string folder = plat::Bundle::main().subBundlePath(kBundleName);
  state().set(&State::bundle, folder);
  return folder;
}

std::string AppBoxUtil::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

bool AppBoxUtil::hasLocalizedString(const std::string& key) {
  // Relies on the lookup handing back the key itself when there is no text, so a text identical to
  // its key counts as missing.
  return !key.empty() && localizedString(key) != key;
}

std::optional<plat::Color> AppBoxUtil::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kComponentId);
}

plat::Image AppBoxUtil::imageName(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

plat::ProgressHUDPtr AppBoxUtil::showNotice(const plat::ViewPtr& view, const std::string& text,
                                            const std::string& details, double delay) {
  // Without a view there is nothing to attach to, and the caller gets null.
  if (!view) return nullptr;
  auto hud = plat::ProgressHUD::showHUDAddedTo(view, true);
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setLabelText(text);
  hud->setDetailsLabelText(details);
  // Makes the notice leave the view once hidden; otherwise each call would leave another invisible
  // one behind.
  hud->setRemoveFromSuperViewOnHide(true);
  // Only schedules the hiding, so the returned notice is still showing.
  hud->hide(true, delay);
  return hud;
}

std::string ABAppListTitile() {
  // Returns a copy taken under the guard, so a later change does not affect it.
  return state().get(&State::title);
}
void setABAppListTitile(std::string title) {
  state().set(&State::title, std::move(title));
}
std::string ABExternWebViewPage() {
  return state().get(&State::externPage);
}
void setABExternWebViewPage(std::string page) {
  state().set(&State::externPage, std::move(page));
}
bool ABIsShowSearchBar() {
  return state().get(&State::showSearchBar);
}
void setABIsShowSearchBar(bool shows) {
  state().set(&State::showSearchBar, shows);
}

std::optional<std::string> ABUtil::getVersionByAppIdentifier(const std::string& identifier) {
  return plat::Application::shared().installedApplicationVersion(identifier);
}
