#include "im/sdk/db/IMInboxSetting.h"

#include "im/sdk/db/IMPropertyListFile.h"

IMInboxSetting::IMInboxSetting(const std::string& docPath) : plistPath_(docPath + "/db/" + kFileName) {
  initInboxSettings();
}

void IMInboxSetting::initInboxSettings() {
  inboxSettings_ = IMPropertyListFile::read(plistPath_);
}

bool IMInboxSetting::saveDeletedConversation(const std::string& conversationId) {
  std::lock_guard lock(mutex_);
  if (inboxSettings_.contains(conversationId)) return true;
  inboxSettings_[conversationId] = kDeleted;
  return synchronize();
}

bool IMInboxSetting::removeDeletedConversation(const std::string& conversationId) {
  std::lock_guard lock(mutex_);
  if (inboxSettings_.erase(conversationId) == 0) return true;
  return synchronize();
}

std::map<std::string, std::string> IMInboxSetting::getDeletedConversation() const {
  std::lock_guard lock(mutex_);
  return inboxSettings_;
}

bool IMInboxSetting::synchronize() {
  std::lock_guard lock(mutex_);
  return IMPropertyListFile::write(plistPath_, inboxSettings_);
}
