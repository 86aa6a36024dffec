#pragma once
// The signed-in user's advertisement lists by name, in "<plist folder>/microblog_adlist.plist"
// (an XML property list: name -> the list's cached form). A list is served only until its
// deadline; an expired list (or one without a readable deadline) removes the whole file, so
// every name is asked of the server again. No state and no lock: callers stay on one thread.

#include <optional>
#include <string>

#include "social/microblog/square/MicroblogADList.h"

class MicroblogAdCacheManager {
 public:
  static constexpr const char* kFileName = "microblog_adlist.plist";
  static constexpr const char* kSaveFailedLog = "Microblog ADList 缓存失败";

  static void saveMicroblogADListWithADList(const std::optional<MicroblogADList>& list,
                                            const std::string& name);
  static std::optional<MicroblogADList> getAdListWithName(const std::string& name);
  // True when the ISO-8601 deadline lies before now (platform clock); a missing or unreadable
  // deadline counts as expired.
  static bool isOutOfTimeWithPassTime(const std::string& deadline);
  static std::string getFilePath();
};
