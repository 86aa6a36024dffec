#pragma once
// The forum component's resource bundle and the one conversion of a failed request into the text
// a forum screen shows. Any thread may call these.

#include <string>

#include "platform/base/Error.h"

// "ForumComponentBundle.bundle" in the app's resources, or the resources themselves when it is
// missing; found once.
std::string forumResourceBundle();

class ForumComponentHelper {
 public:
  static constexpr const char* kBundleName = "ForumComponentBundle";
  static constexpr const char* kNoNetworkKey = "ForumCommon.NoNetWorkTip";
  static constexpr const char* kUnknownErrorKey = "ForumCommon.UnknowError";
  static constexpr const char* kEmptyErrorKey = "MicroBlogEditComponent.networkError";

  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);
  // The no-network text for the connection failures (-1009, -1005, -1004, -1003); the server's
  // own message for the "*/OUT_OF_SERVICE" codes; the text keyed by another server code, or the
  // unknown-error format filled with it; otherwise the error's description. Never empty.
  static std::string parseError(const plat::Error& error);

  static void resetBundle();
};
