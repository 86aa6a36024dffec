#pragma once
// What every activity screen shares: the component's skin and texts (table "ActivityLanguage"
// of "ActivityComponentBundle.bundle"), the one conversion of a failed request into the text
// shown, the avatar page opener, the per-user sandbox and the record of the newest activity id
// seen ("<Documents>/rar.od.irodov.activity/<uid>/plist/max_activity.plist").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class ZXUSandbox;

class ActivityComponentHelper {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.activity";
  static constexpr const char* kBundleName = "ActivityComponentBundle";
  static constexpr const char* kTable = "ActivityLanguage";
  static constexpr const char* kNoNetworkKey = "Activity_Msg_NoNetwork";
  static constexpr const char* kUnknownErrorKey = "Activity_Msg_UnknownError";
  static constexpr const char* kOutOfServiceCode = "ACT/OUT_OF_SERVICE";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kAvatarInputFault = "头像跳转传值出错啦";
  static constexpr const char* kMaxDataKey = "max_data";

  // Opens the "onClickActAvatar" page of the uid with the context; with no template, no source
  // page in the context or no uid above 0, logs kAvatarInputFault and opens nothing.
  static void goOutsidePageWithContext(const plat::Value& context, std::int64_t uid);
  // "<template>?id=<uid>&type=1" for a template whose last path component is "chat", else
  // "<template>?uid=<uid>".
  static std::string outsidePageAddress(const std::string& pageTemplate, std::int64_t uid);

  static std::optional<plat::Color> colorWithKey(const std::string& key);
  static plat::Image imageNamed(const std::string& name);
  // The text of the key in "ActivityLanguage"; the key itself when there is none.
  static std::string localizedString(const std::string& key);
  // Never empty: the no-network text for connection failures and for errors without a better
  // text, the server's message for "ACT/OUT_OF_SERVICE", the translation of a server code, or
  // the unknown-error text filled with an untranslated code.
  static std::string parseError(const plat::Error& error);

  // Domain "rar.od.irodov.activity", the signed-in user's uid as user name.
  static std::shared_ptr<ZXUSandbox> sandbox();
  // "<documents>/<name>", created with its parents when missing.
  static std::string directoryPath(const std::string& name);
  static std::string maxActivityIdRecordFilePath();
  // "0" without a readable record, "" for a record without "max_data", else the stored text.
  static std::string getMaxActivityId();
  // Stores the id when it is above the stored one (a new record when there is none).
  static void saveMaxActivityId(std::int64_t activityId);

  // Hours at an activity for a stay of `seconds`: its whole hours, and past them nothing for up
  // to a minute, half an hour for up to half an hour, else the hour (0 for a stay of 0 or less);
  // and that as the text of "actMember_join_act_duration", as a number reads ("2", "2.5"). The
  // sign-out result and the member rows say it the same way.
  static double serviceHours(double seconds);
  static std::string serviceDuration(double seconds);
};

// "ActivityComponentBundle.bundle" in the app's resources, or the resources themselves when
// there is none; found once.
std::string activitycomponent_resourceBundle();
