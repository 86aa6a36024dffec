#include "usercenter/ui/UCComponentHelper.h"

#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Window.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRErrorText.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"

namespace {

bool isBlank(const std::optional<std::string>& text) {
  return !text || zxu_isEmpty(*text);
}

}  // namespace

std::shared_ptr<UCComponent> UCComponentHelper::uccomponent() {
  return std::dynamic_pointer_cast<UCComponent>(KQPWendel::instance()->getComponent(UCCStringComponentIDKey));
}

std::optional<std::string> UCComponentHelper::orgName() {
  const auto component = uccomponent();
  if (!component) return std::nullopt;
  const plat::Value org = component->getProperty(UCCPropertyOrgKey);
  if (!org.isString()) return std::nullopt;
  return org.stringValue();
}

std::string UCComponentHelper::fullLoginName(const std::optional<std::string>& name) {
  if (isBlank(name)) return name.value_or("");
  if (name->find('@') != std::string::npos) return *name;
  const auto org = orgName();
  return isBlank(org) ? *name : *name + "@" + *org;
}

std::string UCComponentHelper::parseError(const plat::Error& error) {
  return vxr_errorText(error, {[](const std::string& key) { return UCCLocalizedString(key); },
                               "UCC_Msg_NoNetwork",
                               "UCC_Msg_UnknownError",
                               {},
                               nullptr});
}

std::string uccomponent_resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce("UCComponentBundle");
}

std::string UCCLocalizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", uccomponent_resourceBundle(), "");
}

std::string ucc_NSStringFromBool(bool value) {
  return value ? "YES" : "NO";
}

std::shared_ptr<plat::ViewController> ucc_getTopMostViewController() {
  constexpr double kNormalLevel = 0;
  auto window = plat::Window::keyWindow();
  if (!window || window->windowLevel() != kNormalLevel) {
    window.reset();
    for (const auto& candidate : plat::Window::windows()) {
      if (candidate->windowLevel() == kNormalLevel) {
        window = candidate;
        break;
      }
    }
  }
  if (!window) return nullptr;
  for (const auto& subview : window->subviews()) {
    auto responder = subview->nextResponder();
    if (responder.get() == window.get() && !subview->subviews().empty())
      responder = subview->subviews().front()->nextResponder();
    if (auto controller = std::dynamic_pointer_cast<plat::ViewController>(responder))
      return ucc_topViewController(controller);
  }
  return nullptr;
}

std::shared_ptr<plat::ViewController> ucc_topViewController(
    std::shared_ptr<plat::ViewController> controller) {
  while (controller) {
    auto presented = controller->presentedViewController();
    if (!presented) break;
    controller = std::move(presented);
  }
  return controller;
}
