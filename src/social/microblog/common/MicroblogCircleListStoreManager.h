#pragma once
// The signed-in user's circle list, kept for about a day in the per-user "plist" folder
// ("microblogUserCircleList.plist": a keyed archive of a dictionary, uid text -> list), so the
// home page can offer the circles before it asks the server again; and the path of the file that
// remembers the last chosen timeline. A list file of an earlier layout in the documents folder
// ("com.jw.socail.weibo.circleList") is read once and deleted. Main thread.

#include <optional>
#include <string>

#include "social/microblog/service/MicroblogServiceInfo.h"

class MicroblogCircleListStoreManager {
 public:
  static constexpr const char* kCircleFile = "microblogUserCircleList.plist";
  static constexpr const char* kLegacyFile = "com.jw.socail.weibo.circleList";
  static constexpr const char* kLastTimeLineFile = "squareTitle.plist";
  static constexpr const char* kPassTimeFormat = "yyyy-MM-dd HH:mm:ss";
  // An archive this large is not one this app wrote.
  static constexpr std::size_t kMaxArchiveBytes = 4 * 1024 * 1024;

  static std::string getCircleFilePath();
  // The stored list while at least one whole hour remains before its pass time; nothing
  // otherwise, and when there is none for the user or the file cannot be read.
  static std::optional<MicroblogServiceInfoList> readCirCleListCode();
  // Stores a copy for the signed-in user, passing 24 hours from now.
  static void writeCicleListCodeWithCircleList(const MicroblogServiceInfoList& list);
  // The name of the stored circle whose scope id is the text; nothing for an empty text (the file
  // is not read then).
  static std::optional<std::string> getCircleNameWithCircleId(const std::string& circleId);
  static std::string getLastTimeLineFilePath();
};
