#pragma once
// Views bound to a person by uid: image views and buttons show the avatar, labels the display
// name or the signature. A view remembers the uid it was last given and accepts a late answer
// only while it still shows that uid, so a reused cell never shows the previous person. A uid of
// 0 shows the placeholder and asks for nothing. An image view given again the uid and size it
// shows (loading or loaded, not failed, and the picture still kept), with no callbacks, keeps its
// picture and asks nothing.
// Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"

namespace plat {
class Button;
class ImageView;
class Label;
class View;
}  // namespace plat
class UCUser;

class UCUserInterface {
 public:
  static constexpr const char* kPlaceholderImageName = "UCExtend_Avatar_Placeholder.png";
  static constexpr std::uint64_t kDefaultAvatarSize = 80;
  enum TextStyle : long { kTextStyleDisplayName = 0, kTextStyleSignature = 1 };

  using ImageSuccess = std::function<void(std::uint64_t uid, const plat::Image& image)>;
  using ImageFailure = std::function<void(std::uint64_t uid, const plat::Error& error)>;
  using ButtonFailure = std::function<void(const plat::Error& error)>;
  using TextCompleted = std::function<void(const std::shared_ptr<UCUser>& user, const plat::Error& error)>;

  // The uid a view shows; 0 when never set. Setting 0 withdraws the claim.
  static std::uint64_t uid(const plat::View& view);
  static void setUid(const plat::View& view, std::uint64_t uid);
  static plat::Image defaultPlaceholder();

  // ---- image views
  static void setAvatarWithUid(const std::shared_ptr<plat::ImageView>& view, std::uint64_t uid,
                               std::optional<plat::Image> placeholder = std::nullopt,
                               std::uint64_t size = kDefaultAvatarSize, ImageSuccess success = nullptr,
                               ImageFailure failure = nullptr);
  static void cancelCurrentUidAvatarLoad(const std::shared_ptr<plat::ImageView>& view);

  // ---- buttons, one person per control state and kind (image or background)
  static std::string UCEUidKey(unsigned state, bool isBackground);
  static void setAvatarForState(const std::shared_ptr<plat::Button>& button, unsigned state,
                                std::uint64_t uid, std::optional<plat::Image> placeholder = std::nullopt,
                                std::uint64_t size = kDefaultAvatarSize, ImageSuccess success = nullptr,
                                ButtonFailure failure = nullptr);
  static void setBackgroundAvatarForState(const std::shared_ptr<plat::Button>& button, unsigned state,
                                          std::uint64_t uid,
                                          std::optional<plat::Image> placeholder = std::nullopt,
                                          std::uint64_t size = kDefaultAvatarSize,
                                          ImageSuccess success = nullptr, ButtonFailure failure = nullptr);
  static void cancelAvatarRequestOperationForState(const plat::Button& button, unsigned state);
  static void cancelBackgroundAvatarRequestOperationForState(const plat::Button& button, unsigned state);
  static std::uint64_t getAvatarUidForState(const plat::Button& button, unsigned state);
  static std::uint64_t getBackgroundAvatarUidForState(const plat::Button& button, unsigned state);
  static void saveUid(const plat::Button& button, std::uint64_t uid, unsigned state, bool isBackground);
  static void removeUidForState(const plat::Button& button, unsigned state, bool isBackground);
  static std::uint64_t getUidForState(const plat::Button& button, unsigned state, bool isBackground);

  // ---- labels
  static long textStyle(const plat::Label& label);
  static void setTextStyle(const plat::Label& label, long style);
  static std::string uce_placeholderString(const plat::Label& label, std::uint64_t uid);
  static std::string uce_textFromUserInfo(const plat::Label& label, const UCUser& user);
  // The placeholder until the user arrives; no placeholder uses uce_placeholderString. A user
  // whose text is empty leaves the placeholder; `completed` is called in every case.
  static void setTextWithUid(const std::shared_ptr<plat::Label>& label, std::uint64_t uid,
                             std::optional<std::string> placeholder = std::nullopt,
                             TextCompleted completed = nullptr);
  static void cancelCurrentTextLoad(const plat::Label& label);
  // A newer record of the user was kept: every label that follows that uid shows its text now,
  // without asking again. Main thread.
  static void userInfoUpdated(const UCUser& user);

  // Tests start from no bindings.
  static void resetForTesting();
};
