/*
 * Gives the backpack screens their files, skin resources, texts and error messages, each bound to
 * this component's id or bundle. File paths are built in steps: the signed-in user's id selects
 * the sandbox, the sandbox gives the audio folder, and a checked name gives the file. Nothing is
 * kept between calls, so paths follow a change of user and should be asked for again after
 * sign-in.
 */
#include "social/backpack/ui/BackpackUtil.h"

#include <filesystem>

#include "container/KQPSkin.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Bundle.h"
#include "platform/files/FileNames.h"
#include "platform/ui/LocalizedStrings.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRErrorText.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

std::shared_ptr<ZXUSandbox> BackpackUtil::sandbox() {
  return ZXUSandbox::sandboxWithDomain(std::string(kComponentId), std::to_string(signedInUid()));
}

std::string BackpackUtil::audioDirectoryPath() {
  const auto box = sandbox();
  const std::string path = (box ? box->docPath() : std::string()) + "/audio";
  // With an error code, a failed creation does not throw: the path is returned all the same, and
  // the failure shows when a file there is opened. An existing folder is no error.
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path;
}

bool BackpackUtil::isPlainFileName(const std::string& name) {
  return plat::isPlainFileName(name);
}

std::optional<std::string> BackpackUtil::wavFilePathByName(const std::string& name) {
  // Checked before joining, so the path stays inside the audio folder: "12" gives
  // ".../audio/12.wav", "../12" gives nothing. Whether the file exists is not tested.
  if (!isPlainFileName(name)) return std::nullopt;
  return audioDirectoryPath() + "/" + name + ".wav";
}

std::optional<std::string> BackpackUtil::amrFilePathByName(const std::string& name) {
  if (!isPlainFileName(name)) return std::nullopt;
  return audioDirectoryPath() + "/" + name + ".amr";
}

plat::Image BackpackUtil::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

std::optional<plat::Color> BackpackUtil::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kComponentId);
}

std::string BackpackUtil::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string BackpackUtil::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

std::string BackpackUtil::parseError(const plat::Error& error) {
  // Passing localizedString in makes the shared conversion take its texts from this component's
  // bundle.
  return vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                               kNoNetworkKey,
                               kUnknownErrorKey,
                               {kOutOfServiceCode},
                               [](const std::string& code) { ZXU_LOG_ERROR(kUnknownCodeLine, code); },
                               true});
}
