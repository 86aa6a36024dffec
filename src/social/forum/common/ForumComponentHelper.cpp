#include "social/forum/common/ForumComponentHelper.h"

#include <mutex>
#include <optional>

#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "rest/VXRErrorText.h"

namespace {

struct BundleState {
  std::mutex mutex;
  std::optional<std::string> folder;
};

BundleState& bundleState() {
  static BundleState state;
  return state;
}

}  // namespace

std::string forumResourceBundle() {
  auto& state = bundleState();
  std::lock_guard lock(state.mutex);
  if (!state.folder) {
    plat::ResetRegistry::addOnce<&ForumComponentHelper::resetBundle>();
    state.folder = plat::Bundle::main().subBundlePath(ForumComponentHelper::kBundleName);
  }
  return *state.folder;
}

void ForumComponentHelper::resetBundle() {
  auto& state = bundleState();
  std::lock_guard lock(state.mutex);
  state.folder.reset();
}

std::string ForumComponentHelper::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", forumResourceBundle(), "");
}

std::string ForumComponentHelper::parseError(const plat::Error& error) {
  std::string text = vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                                           kNoNetworkKey,
                                           kUnknownErrorKey,
                                           {"FORUM/OUT_OF_SERVICE", "INTERACTION/OUT_OF_SERVICE",
                                            "WAF/OUT_OF_SERVICE", "CS/OUT_OF_SERVICE"},
                                           nullptr,
                                           false});
  return text.empty() ? localizedString(kEmptyErrorKey) : text;
}
