#pragma once
// The square's entry list as last received, per user, in the per-user "microblog_square.plist"
// (an XML property list: uid text -> the list's dictionary). Main thread.

#include <optional>
#include <string>

#include "social/microblog/common/MicroblogSquareCategoryList.h"

class MicroblogSquareStorageManager {
 public:
  static constexpr const char* kSquareFile = "microblog_square.plist";

  static std::string getCacheFilePath();
  static std::optional<MicroblogSquareCategoryList> getMicroblogSquareList();
  static void saveMicroblogSquareList(const MicroblogSquareCategoryList& list);
};
