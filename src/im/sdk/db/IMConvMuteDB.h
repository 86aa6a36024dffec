#pragma once
// The user's mute list: for each conversation id whether its notifications are muted, kept in
// memory and mirrored to "<docPath>/db/mutedb.plist". Loaded once at creation; from then on the
// file follows the dictionary (each change writes it whole, atomically). Callable from any thread.

#include <map>
#include <mutex>
#include <string>

#include "platform/base/Value.h"

class IMConvMuteDB {
 public:
  static constexpr const char* kFileName = "mutedb.plist";

  explicit IMConvMuteDB(const std::string& docPath);

  const std::string& plistPath() const { return plistPath_; }

  // The server's list: {"items": [{"convid": ..., "no_disturb": ...}, ...]} replaces the whole
  // dictionary (ids and flags kept as text) and is written over the old file at once, so a
  // failed write leaves the old file whole. False without "items" (nothing changes) or when the
  // write failed (the change stays in memory and goes out with the next write).
  [[nodiscard]] bool saveMuteList(const plat::Value& answer);
  // Writes the dictionary atomically; answers the write's success (the change stays in memory).
  [[nodiscard]] bool synchronize();
  // Deletes the file; the answers keep coming from memory. True when no file is left.
  [[nodiscard]] bool removeAllMuteList();
  std::map<std::string, std::string> getAllMuteList() const;
  // The stored text read as a Boolean; false for an unknown id.
  bool getNoDisturbSetting(const std::string& conversationId) const;
  // Stores "1" or "0" and writes the file; answers the write's success. An empty id changes
  // nothing and answers false.
  [[nodiscard]] bool setNoDisturbSetting(const std::string& conversationId, bool noDisturb);

 private:
  void initConvMuteSettings();

  std::string plistPath_;
  mutable std::recursive_mutex mutex_;
  std::map<std::string, std::string> convMuteSettings_;
};
