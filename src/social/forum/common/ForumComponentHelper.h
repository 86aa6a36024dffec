#pragma once
// The forum component's resource bundle, its skin, the tests of a section's forbidden operations
// and the one conversion of a failed request into the text a forum screen shows. The texts and
// error texts may be asked on any thread; the skin and HUD members on the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

namespace plat {
class View;
class ImageView;
}  // namespace plat

// "ForumComponentBundle.bundle" in the app's resources, or the resources themselves when it is
// missing; found once.
std::string forumResourceBundle();

class ForumComponentHelper {
 public:
  static constexpr const char* kBundleName = "ForumComponentBundle";
  static constexpr const char* kNoNetworkKey = "ForumCommon.NoNetWorkTip";
  static constexpr const char* kUnknownErrorKey = "ForumCommon.UnknowError";
  static constexpr const char* kEmptyErrorKey = "MicroBlogEditComponent.networkError";
  // The component id, which is also the forum's skin id.
  static constexpr const char* kComponentId = "rar.od.irodov.forum";
  static constexpr double kErrorHudDelay = 1.5;

  // The forum skin's colour and image of the key.
  static std::optional<plat::Color> colorWithKey(const std::string& key);
  static plat::Image imageNamed(const std::string& name);
  // An aspect-filling image view that clips: the keyed image on a clear background when the
  // skin has it, else no image on the keyed colour.
  static std::shared_ptr<plat::ImageView> getBgViewImageWithImageKey(const std::string& imageKey,
                                                                     const std::string& colorKey);

  // Whether the section forbids the operation: an entry "<kind>_<operation>[_...]" whose first
  // two parts are the member's; blank entries and entries without "_" never match.
  static bool isPostAddForbid(const std::vector<std::string>& forbidden);
  static bool isPostDeleteForbid(const std::vector<std::string>& forbidden);
  static bool isThreadAddForbid(const std::vector<std::string>& forbidden);
  static bool isThreadDeleteForbid(const std::vector<std::string>& forbidden);
  static bool isCommentAddForbid(const std::vector<std::string>& forbidden);
  static bool isCommentDeleteForbid(const std::vector<std::string>& forbidden);

  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);
  // The no-network text for the connection failures (-1009, -1005, -1004, -1003); the server's
  // own message for the "*/OUT_OF_SERVICE" codes; the text keyed by another server code, or the
  // unknown-error format filled with it; otherwise the error's description. Never empty.
  static std::string parseError(const plat::Error& error);
  // parseError as a text HUD in the view, hidden after 1.5 s; nothing without a view.
  static void showForumError(const plat::Error& error, const std::shared_ptr<plat::View>& view);
};
