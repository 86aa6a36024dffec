#pragma once
// What every backpack screen shares: the per-user sandbox and audio folder, the component's skin
// images and colours, the texts of its resource bundle and the one conversion of an error into
// the text shown to the user. Any thread may call these.
//
// Audio files are named after ids that come from the service (a voice message's file id), so a
// name is taken only when it is one plain file-name component: no separator, not "." or "..", no
// NUL, not empty. Another name gives no path, and the caller treats the row as without voice.

#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class ZXUSandbox;

class BackpackUtil {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.backpack";
  static constexpr const char* kBundleName = "BackpackComponentBundle";
  static constexpr const char* kNoNetworkKey = "Backpack_Msg_NoNetwork";
  static constexpr const char* kUnknownErrorKey = "Backpack_Msg_UnknownError";
  static constexpr const char* kOutOfServiceCode = "PACK/OUT_OF_SERVICE";
  static constexpr const char* kUnknownCodeLine = "组件名: 背包, 未知错误code: {}";

  // Domain "rar.od.irodov.backpack", the signed-in user's id as user name (0 without one).
  static std::shared_ptr<ZXUSandbox> sandbox();
  // "<Documents>/rar.od.irodov.backpack/<uid>/audio", created with its parents when missing.
  static std::string audioDirectoryPath();
  // "<audio folder>/<name>.wav" and ".amr"; nothing for a name that is not one plain component.
  static std::optional<std::string> wavFilePathByName(const std::string& name);
  static std::optional<std::string> amrFilePathByName(const std::string& name);
  static bool isPlainFileName(const std::string& name);

  static plat::Image imageNamed(const std::string& name);
  static std::optional<plat::Color> colorWithKey(const std::string& key);
  // "BackpackComponentBundle.bundle" in the app's resources, or the resources themselves when
  // there is none; found once.
  static std::string resourceBundle();
  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);

  // The user text of an error; never empty (without a better text, the no-network text).
  static std::string parseError(const plat::Error& error);
};
