#include "im/sdk/db/IMInboxSetting.h"

#include "im/sdk/db/IMPropertyListFile.h"

IMInboxSetting::IMInboxSetting(const std::string& docPath) : plistPath_(docPath + "/db/" + kFileName) {
  initInboxSettings();
}

void IMInboxSetting::initInboxSettings() {
  inboxSettings_ = IMPropertyListFile::read(plistPath_);
}

void IMInboxSetting::saveDeletedConversation(const std::string& conversationId) {
  std::lock_guard lock(mutex_);
  if (inboxSettings_.contains(conversationId)) return;
  inboxSettings_[conversationId] = kDeleted;
  synchronize();
}

void IMInboxSetting::removeDeletedConversation(const std::string& conversationId) {
  std::lock_guard lock(mutex_);
  if (inboxSettings_.erase(conversationId) == 0) return;
  synchronize();
}

std::map<std::string, std::string> IMInboxSetting::getDeletedConversation() const {
  std::lock_guard lock(mutex_);
  return inboxSettings_;
}

void IMInboxSetting::synchronize() {
  std::lock_guard lock(mutex_);
  IMPropertyListFile::write(plistPath_, inboxSettings_);
}
