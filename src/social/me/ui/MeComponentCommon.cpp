/*
 * Resolves texts, skins, error messages and per-user file paths for the Me screens, and holds the
 * component's settings in one guarded State. Skin lookups use the component id stored there, which
 * MeComponent sets at start-up; until then the defaults apply. File paths are built from the
 * signed-in uid on each call, through sandbox, directoryPath and qrcodeImageFilePath in turn.
 */
#include "social/me/ui/MeComponentCommon.h"

#include <filesystem>

#include "container/KQPSkin.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRErrorText.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/me/sdk/MeUserDataSaveService.h"

namespace {

// The initial values here are also what reset restores, so a new setting needs its default in this
// struct.
struct State {
  std::string componentId = MeComponentCommon::kComponentId;
  bool headViewCouldClick = false;
  std::optional<std::string> pageHeaderURL;
  std::vector<std::string> itemEvents;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  // Registers reset on first use, so the registry can put the defaults back without knowing this
  // class in advance.
  plat::ResetRegistry::addOnce<&MeComponentCommon::reset>();
  return s;
}

}  // namespace

void MeComponentCommon::reset() {
  state().set(State{});
}

std::string MeComponentCommon::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string MeComponentCommon::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

std::string MeComponentCommon::parseError(const plat::Error& error) {
  // The checks run from the most specific to the most general: the server's own message, then the
  // shared error text, then the replacement for a generic description.
  const auto body = vxr_VQJErrorInfo(error);
  // A code whose text is the WAF's out-of-service mark shows the server's own message.
  if (body && localizedString(body->code) == kWafOutOfServiceText) return body->message;
  // The shared conversion gets this component's text lookup and keys, so its results come from the
  // Me bundle.
  std::string text = vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                                           kNetErrorKey,
                                           kUnknownErrorKey,
                                           {kOutOfServiceCode},
                                           nullptr,
                                           false});
  // Applies only when the error carries no service details; otherwise the same wording is left as
  // it is.
  if (!body && text == kRequestFailedDescription) return localizedString(kRequestFailedKey);
  return text;
}

plat::Image MeComponentCommon::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, ME_COMPONENT_ID());
}

std::optional<plat::Color> MeComponentCommon::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, ME_COMPONENT_ID());
}

std::shared_ptr<ZXUSandbox> MeComponentCommon::sandbox() {
  // Uses the fixed kComponentId, not the stored id, so a component configured with another id
  // changes its skins but keeps its folder.
  return ZXUSandbox::sandboxWithDomain(kComponentId, std::to_string(MeUserDataSaveService::currentUid()));
}

std::string MeComponentCommon::directoryPath(const std::string& name) {
  const auto box = sandbox();
  const std::string path = (box ? box->docPath() : std::string()) + "/" + name;
  std::error_code error;
  // The error_code form does not throw, and an existing folder is no error. On failure the path is
  // still returned, so the caller notices only when it reads or writes there.
  std::filesystem::create_directories(path, error);
  if (error) ZXU_LOG_ERROR("create me folder failed: {}", error.message());
  return path;
}

std::string MeComponentCommon::qrcodeImageFilePath() {
  return directoryPath(kImageFolder) + "/" + kQRImageName;
}

bool MeComponentCommon::saveQRcodeImageWithImage(const std::optional<plat::Image>& image) {
  if (!image) return false;
  plat::Error error;
  // Encoding comes first, so a failure here leaves the previously saved file untouched.
  const plat::Data png = image->encodePNG(&error);
  if (error) {
    ZXU_LOG_ERROR("encode qrcode image failed: {}", error.localizedDescription());
    return false;
  }
  const std::string bytes(png.begin(), png.end());
  // The path is worked out at this moment, so the file goes to the user signed in now, even if the
  // image was made for another one.
  if (!plat::AtomicFile::write(qrcodeImageFilePath(), bytes, 0644, &error)) {
    ZXU_LOG_ERROR("write qrcode image failed: {}", error.localizedDescription());
    return false;
  }
  return true;
}

std::string MeComponentCommon::ME_COMPONENT_ID() {
  // The getters return copies, so a value already fetched does not change when a setter runs
  // later.
  return state().get(&State::componentId);
}
void MeComponentCommon::setME_COMPONENT_ID(std::string componentId) {
  state().set(&State::componentId, std::move(componentId));
}
bool MeComponentCommon::PROPERTY_ME_HEADVIEW_COULD_CLICK() {
  return state().get(&State::headViewCouldClick);
}
void MeComponentCommon::setPROPERTY_ME_HEADVIEW_COULD_CLICK(bool couldClick) {
  state().set(&State::headViewCouldClick, couldClick);
}
std::optional<std::string> MeComponentCommon::PROPERTY_ME_PAGE_HEADER_URL() {
  return state().get(&State::pageHeaderURL);
}
void MeComponentCommon::setPROPERTY_ME_PAGE_HEADER_URL(std::optional<std::string> url) {
  state().set(&State::pageHeaderURL, std::move(url));
}
std::vector<std::string> MeComponentCommon::PROPERTY_ME_ITEM_EVENTS() {
  return state().get(&State::itemEvents);
}
void MeComponentCommon::setPROPERTY_ME_ITEM_EVENTS(std::vector<std::string> events) {
  state().set(&State::itemEvents, std::move(events));
}
