#include "usercenter/sdk/UCThirdAuthorizationHelper.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 5> kServerTexts = {"sinawb", "qq", "weixin", "facebook", "twitter"};
constexpr std::array<std::int64_t, 5> kAccountTypes = {2, 3, 4, 6, 7};

}  // namespace

std::optional<std::string> UCThirdAuthorizationHelper::serverDefinition(std::uint64_t platformType) {
  if (platformType >= kServerTexts.size()) return std::nullopt;
  return std::string(kServerTexts[platformType]);
}

std::string UCThirdAuthorizationHelper::getThirdPlatformServerDefinition(std::uint64_t platformType) {
  return serverDefinition(platformType).value_or(std::string(kServerTexts[0]));
}

std::optional<std::uint64_t> UCThirdAuthorizationHelper::platformTypeOfServerDefinition(
    const std::string& text) {
  for (std::size_t i = 0; i < kServerTexts.size(); ++i)
    if (kServerTexts[i] == text) return i;
  return std::nullopt;
}

std::string UCThirdAuthorizationHelper::getThirdPlatformAccountNameForUserId(std::uint64_t uid,
                                                                             std::uint64_t platformType) {
  return accountName(getThirdPlatformServerDefinition(platformType), uid);
}

std::string UCThirdAuthorizationHelper::accountName(const std::string& serverText, std::uint64_t uid) {
  return std::string(kAccountStartMark) + "_" + serverText + "_" + std::to_string(uid) + "_" +
         kAccountEndMark;
}

bool UCThirdAuthorizationHelper::isThirdLoginAccount(const std::string& account) {
  return account.starts_with(kAccountStartMark) && account.ends_with(kAccountEndMark);
}

std::optional<std::int64_t> UCThirdAuthorizationHelper::accountType(std::uint64_t platformType) {
  if (platformType >= kAccountTypes.size()) return std::nullopt;
  return kAccountTypes[platformType];
}
