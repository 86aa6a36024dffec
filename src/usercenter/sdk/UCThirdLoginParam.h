#pragma once
// What an outside-platform sign-in asks for, and what the outside platform's authorisation
// answered. The app secret and the outside access token are secrets: never logged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"

// The outside platforms: 0 Sina Weibo, 1 QQ, 2 WeChat, 3 Facebook, 4 Twitter.
enum UCThirdPlatformType : std::uint64_t {
  UCThirdPlatformTypeSinaWeibo = 0,
  UCThirdPlatformTypeQQ = 1,
  UCThirdPlatformTypeWeixin = 2,
  UCThirdPlatformTypeFacebook = 3,
  UCThirdPlatformTypeTwitter = 4,
};

struct UCThirdLoginParam {
  std::string appKey;  // sent as "app_id"; required
  std::string appSecret;
  std::string redirectURL;
  std::vector<std::string> permissions;
  std::uint64_t thirdPlatformType = UCThirdPlatformTypeSinaWeibo;  // sent as its server text
  std::optional<std::string> organizationName;                     // "org_name"
  std::optional<std::string> realm;                                // "realm"
  std::optional<std::string> imei;                                 // "imei"
  std::optional<std::string> deviceType;                           // "device_type"
  std::optional<std::string> deviceDesc;                           // "device_desc"
};

struct UCThirdAuthrizationResult {
  bool isAuthorized = false;
  std::uint64_t thirdPlatformType = UCThirdPlatformTypeSinaWeibo;
  std::string openId;
  std::string accessToken;
  plat::Error authError;
};
