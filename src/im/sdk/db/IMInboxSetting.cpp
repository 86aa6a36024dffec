#include "im/sdk/db/IMInboxSetting.h"

#include "im/sdk/db/IMPropertyListFile.h"

IMInboxSetting::IMInboxSetting(const std::string& docPath) : plistPath_(docPath + "/db/" + kFileName) {
  initInboxSettings();
}

void IMInboxSetting::initInboxSettings() {
  inboxSettings_ = IMPropertyListFile::read(plistPath_);
}

// The record is local only, nothing fetches it again: memory takes a change once the file has it,
// so a refused write leaves no mark that a restart would not find, and a repeat call writes.
bool IMInboxSetting::saveDeletedConversation(const std::string& conversationId) {
  std::lock_guard lock(mutex_);
  if (inboxSettings_.contains(conversationId)) return true;
  auto changed = inboxSettings_;
  changed[conversationId] = kDeleted;
  if (!IMPropertyListFile::write(plistPath_, changed)) return false;
  inboxSettings_ = std::move(changed);
  return true;
}

bool IMInboxSetting::removeDeletedConversation(const std::string& conversationId) {
  std::lock_guard lock(mutex_);
  if (!inboxSettings_.contains(conversationId)) return true;
  auto changed = inboxSettings_;
  changed.erase(conversationId);
  if (!IMPropertyListFile::write(plistPath_, changed)) return false;
  inboxSettings_ = std::move(changed);
  return true;
}

std::map<std::string, std::string> IMInboxSetting::getDeletedConversation() const {
  std::lock_guard lock(mutex_);
  return inboxSettings_;
}

bool IMInboxSetting::synchronize() {
  std::lock_guard lock(mutex_);
  return IMPropertyListFile::write(plistPath_, inboxSettings_);
}
