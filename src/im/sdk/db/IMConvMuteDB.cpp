/*
 * Keeps a map from conversation id to a mute flag held as text, and mirrors it to a property list
 * file. The constructor fills the map from the file, lookups are answered from the map alone, and
 * both setters change the map first and then write it out through synchronize. The mutex is
 * recursive because the setters still hold it when synchronize locks it again.
 */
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

bool IMConvMuteDB::saveMuteList(const plat::Value& answer) {
  std::lock_guard lock(mutex_);
  if (!answer.contains("items")) return false;
  convMuteSettings_.clear();
  // An id listed twice keeps the flag of its last entry.
  for (const auto& item : answer["items"].arrayItems())
    convMuteSettings_[item["convid"].stringValue()] = item["no_disturb"].stringValue();
  return synchronize();
}

bool IMConvMuteDB::synchronize() {
  std::lock_guard lock(mutex_);
  return IMPropertyListFile::write(plistPath_, convMuteSettings_);
}

bool IMConvMuteDB::removeAllMuteList() {
  std::lock_guard lock(mutex_);
  std::error_code error;
  // Removing a file that does not exist sets no error, so a repeated call also answers true.
  std::filesystem::remove(plistPath_, error);
  return !error;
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

bool IMConvMuteDB::setNoDisturbSetting(const std::string& conversationId, bool noDisturb) {
  if (conversationId.empty()) return false;
  std::lock_guard lock(mutex_);
  // One character assigned, not a literal: GCC 12 at -O2 reports a false overlap for the latter.
  convMuteSettings_[conversationId].assign(1, noDisturb ? '1' : '0');
  return synchronize();
}
