#pragma once
// Server texts of the outside platforms, and the marked account names their sign-ins are filed
// under in the token store ("$#*!!!_<server text>_<uid>_!!!*#$"), so the login page never offers
// them as the last login name.

#include <cstdint>
#include <optional>
#include <string>

class UCThirdAuthorizationHelper {
 public:
  static constexpr const char* kAccountStartMark = "$#*!!!";
  static constexpr const char* kAccountEndMark = "!!!*#$";

  // "sinawb", "qq", "weixin", "facebook", "twitter"; nothing for a platform not in the list.
  static std::optional<std::string> serverDefinition(std::uint64_t platformType);
  // As serverDefinition, but "sinawb" for an unknown platform (the form stored names use).
  static std::string getThirdPlatformServerDefinition(std::uint64_t platformType);
  // The platform of a server text.
  static std::optional<std::uint64_t> platformTypeOfServerDefinition(const std::string& text);
  static std::string getThirdPlatformAccountNameForUserId(std::uint64_t uid, std::uint64_t platformType);
  // The marked name of a server text and uid.
  static std::string accountName(const std::string& serverText, std::uint64_t uid);
  static bool isThirdLoginAccount(const std::string& account);
  // The last account type a sign-in through the platform records: 2, 3, 4 for Sina Weibo, QQ
  // and WeChat, 6 and 7 for Facebook and Twitter; nothing for an unknown platform.
  static std::optional<std::int64_t> accountType(std::uint64_t platformType);
};
