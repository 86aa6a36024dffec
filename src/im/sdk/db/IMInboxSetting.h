#pragma once
// Conversations the user marked as deleted, kept in memory and mirrored to
// "<docPath>/db/inboxsetting.plist" (conversation id -> "del"). Loaded once at creation; each
// change writes the whole dictionary atomically. Callable from any thread.

#include <map>
#include <mutex>
#include <string>

class IMInboxSetting {
 public:
  static constexpr const char* kFileName = "inboxsetting.plist";
  static constexpr const char* kDeleted = "del";

  explicit IMInboxSetting(const std::string& docPath);

  const std::string& plistPath() const { return plistPath_; }

  // Marks the conversation and writes the file; nothing when it is marked already (true). False
  // when the write failed: nothing changes, in memory either, and the next call writes again.
  [[nodiscard]] bool saveDeletedConversation(const std::string& conversationId);
  // Unmarks the conversation and writes the file; nothing when it is not marked (true). False
  // when the write failed: the mark stays, in the file and in memory.
  [[nodiscard]] bool removeDeletedConversation(const std::string& conversationId);
  std::map<std::string, std::string> getDeletedConversation() const;
  // Writes the dictionary atomically over the old file; answers the write's success.
  [[nodiscard]] bool synchronize();

 private:
  void initInboxSettings();

  std::string plistPath_;
  mutable std::recursive_mutex mutex_;
  std::map<std::string, std::string> inboxSettings_;
};
