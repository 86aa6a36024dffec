#include "im/sdk/db/IMConvMuteDB.h"

#include <filesystem>
#include <system_error>

#include "im/sdk/db/IMPropertyListFile.h"

IMConvMuteDB::IMConvMuteDB(const std::string& docPath) : plistPath_(docPath + "/db/" + kFileName) {
  initConvMuteSettings();
}

void IMConvMuteDB::initConvMuteSettings() {
  for (auto& [key, value] : IMPropertyListFile::read(plistPath_))
    convMuteSettings_[key] = std::move(value);
}

void IMConvMuteDB::saveMuteList(const plat::Value& answer) {
  std::lock_guard lock(mutex_);
  if (!answer.contains("items")) return;
  convMuteSettings_.clear();
  for (const auto& item : answer["items"].arrayItems())
    convMuteSettings_[item["convid"].stringValue()] = item["no_disturb"].stringValue();
  synchronize();
}

void IMConvMuteDB::synchronize() {
  std::lock_guard lock(mutex_);
  IMPropertyListFile::write(plistPath_, convMuteSettings_);
}

void IMConvMuteDB::removeAllMuteList() {
  std::lock_guard lock(mutex_);
  std::error_code error;
  std::filesystem::remove(plistPath_, error);
}

std::map<std::string, std::string> IMConvMuteDB::getAllMuteList() const {
  std::lock_guard lock(mutex_);
  return convMuteSettings_;
}

bool IMConvMuteDB::getNoDisturbSetting(const std::string& conversationId) const {
  std::lock_guard lock(mutex_);
  const auto it = convMuteSettings_.find(conversationId);
  return it != convMuteSettings_.end() && plat::Value(it->second).boolValue();
}

void IMConvMuteDB::setNoDisturbSetting(const std::string& conversationId, bool noDisturb) {
  if (conversationId.empty()) return;
  std::lock_guard lock(mutex_);
  // One character assigned, not a literal: GCC 12 at -O2 reports a false overlap for the latter.
  convMuteSettings_[conversationId].assign(1, noDisturb ? '1' : '0');
  synchronize();
}
