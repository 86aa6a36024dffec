#pragma once
// One entry of the square's strip, converted from the "squarepage" configuration and kept per
// user in its stored form. Its "addition" JSON says whether a guest must sign in ("need_login":
// only the number 0 lifts it) and where its news count is asked ("msg_url", http or https only).
// A message address may carry "${event}" placeholders; each is filled with the "max_data" the
// synchronous container event of that name answers (percent-encoded as one query value). Only
// the components' "…_get_max_data" events may be named: the address comes from the server, and
// anything else is filled with nothing without raising an event.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

struct MeMypageItemInfo;

struct MicroblogSquareCategoryItemInfo {
  static constexpr const char* kMicroblogMaxDataEvent = "microblog_get_max_data";
  static constexpr const char* kForumMaxDataEvent = "forum_get_max_data";
  static constexpr const char* kActivityMaxDataEvent = "active_get_max_data";

  bool isNeedLogin = false;
  std::string uuid;
  std::string squareItemName;
  std::string squareAdressString;
  std::string squareIconPath;  // a content-service id, or a skin image for built-in entries
  std::string addition;
  std::int64_t type = 0;  // 1: web address, 2: component page
  std::int64_t version = 0;
  std::int64_t jumpStatu = 0;
  std::string remarkString;
  std::string result;
  std::int64_t count = 0;
  std::int64_t hasTip = 0;
  std::string lastMsgString;
  std::optional<std::string> requestUrlString;
  std::uint64_t msgUserID = 0;
  std::string msgUserName;

  MicroblogSquareCategoryItemInfo() = default;
  // Evaluates the message address, which raises its placeholders' events on this thread.
  explicit MicroblogSquareCategoryItemInfo(const MeMypageItemInfo& info);

  bool showsNews() const { return hasTip == 1 || count > 0; }

  static bool isNeedLoginWith(const std::string& addition);
  static std::optional<std::string> getRequestUrlString(const std::string& addition);
  static bool isAllowedPlaceholderEvent(const std::string& name);

  static plat::Value dictionaryWithItemInfo(const MicroblogSquareCategoryItemInfo& info);
  // Every field from its key except `jumpStatu`, which reads back as 0.
  static MicroblogSquareCategoryItemInfo itemInfoWithDic(const plat::Value& dictionary);

  friend bool operator==(const MicroblogSquareCategoryItemInfo&,
                         const MicroblogSquareCategoryItemInfo&) = default;
};
