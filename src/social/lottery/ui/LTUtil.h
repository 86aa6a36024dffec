#pragma once
// What every lottery screen shares: the texts of the component's resource bundle, its skin images
// and colours, images that differ by language, the texts of prize ranks and winner counts, and
// the one conversion of an error into the text shown to the user. Any thread may call these.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class LTUtil {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.lottery";
  static constexpr const char* kBundleName = "LotteryComponentBundle";
  static constexpr const char* kNoNetworkKey = "Lottery_Msg_NoNetwork";
  static constexpr const char* kUnknownErrorKey = "Lottery_Msg_UnknownError";
  static constexpr const char* kUnknownCodeLine = "组件名: 抽奖, 未知错误code: {}";

  // "LotteryComponentBundle.bundle" in the app's resources, or the resources themselves when
  // there is none; found once.
  static std::string resourceBundle();
  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);

  static plat::Image imageNamed(const std::string& name);
  static std::optional<plat::Color> colorWithKey(const std::string& key);
  // "LotteryComponentBundle.bundle/<language folder>/<name>": the language folder is the one the
  // bundle's "Localizable" table is read from.
  static std::string localizedImageName(const std::string& name);
  static plat::Image localizedImageNamed(const std::string& name);

  // 0 the special prize, 1-10 the first to the tenth, anything else the memento prize.
  static std::string decodeRankToString(std::uint64_t rank);
  // None, "some" with the count (below 100), or "more than ninety-nine".
  static std::string decodePersonCountToString(std::uint64_t count);

  // The user text of an error; never empty (without a better text, the no-network text).
  static std::string parseError(const plat::Error& error);
  static std::string parseError(const std::optional<plat::Error>& error);
};
