#pragma once
// The activity component's process-wide settings, filled once from its properties when it
// starts (ActivityComponent::onInit) and read by the screens. Any thread may read them.

#include <cstdint>
#include <optional>
#include <string>

class ActivityComponentSettings {
 public:
  static constexpr const char* kActivityListName = "actList";
  static constexpr const char* kActivityDetailsName = "actDetail";
  static constexpr const char* kActivityMyActivityName = "actMyList";

  // The area the activity list starts from ("areaCode"), 0 without one.
  static std::int64_t actAreaCode();
  static void setActAreaCode(std::int64_t code);
  // The page address template opened when an avatar is tapped ("onClickActAvatar").
  static std::string avatarUrlString();
  static void setAvatarUrlString(std::string address);
  // Whether the list offers and applies the area choice ("showAreaConfig", on by default).
  static bool showAreaConfig();
  static void setShowAreaConfig(bool show);
  // The map-service key ("mapApiKey"); none when not configured.
  static std::optional<std::string> mapKey();
  static void setMapKey(std::optional<std::string> key);

  static void reset();
};
