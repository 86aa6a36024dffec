/*
 * Gives the flower screens their per-user file paths, skin and text lookups, error texts, the
 * cached flower item type and the daily sent record. Every path goes through sandbox, which reads
 * the signed-in uid anew on each call, so the folders change with the user. The process-wide
 * atomics do not; clearValues resets them, and flowerItemTypeId registers it for that.
 */
#include "social/flower/ui/SFUtil.h"

#include <filesystem>

#include "container/KQPSkin.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/files/FileNames.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/ScrollView.h"
#include "rest/VXRErrorText.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

std::atomic<std::uint64_t> SFFlowerItemTypeId{0};
std::atomic<std::int64_t> SFFlowerLeftCount{0};
std::atomic<bool> isForceRequestThankMessage{false};

namespace {

std::string today() {
  return plat::DateFormatter("yyyy-MM-dd").stringFromDate(plat::Date::now());
}

// Gives a non-dictionary value when the file is missing, unreadable or not a property list with a
// dictionary at its root. Callers test isDictionary: the query then answers false, and the save
// starts a new record.
plat::Value readRecord() {
  std::error_code ignored;
  const std::string path = SFUtil::sendFlowerRecordFilePath();
  if (!std::filesystem::exists(path, ignored)) return {};
  const auto bytes = plat::AtomicFile::read(path);
  if (!bytes) return {};
  plat::Error error;
  plat::Value record = plat::Value::fromPropertyList(*bytes, &error);
  return error.empty() && record.isDictionary() ? record : plat::Value();
}

}  // namespace

void SFUtil::clearValues() {
  SFFlowerItemTypeId.store(0);
  SFFlowerLeftCount.store(0);
  isForceRequestThankMessage.store(false);
}

std::uint64_t SFUtil::signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

std::shared_ptr<ZXUSandbox> SFUtil::sandbox() {
  return ZXUSandbox::sandboxWithDomain(std::string(kComponentId), std::to_string(signedInUid()));
}

bool SFUtil::isPlainFileName(const std::string& name) {
  return plat::isPlainFileName(name);
}

std::optional<std::string> SFUtil::directoryPath(const std::string& name) {
  if (!isPlainFileName(name)) return std::nullopt;
  const auto box = sandbox();
  const std::string path = (box ? box->docPath() : std::string()) + "/" + name;
  // A failure to create the folder is ignored here and the path is returned all the same; it
  // surfaces when a file in it is read or written.
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path;
}

std::string SFUtil::audioDirectoryPath() {
  // The dereference holds because "audio" is a plain file name, the one condition under which
  // directoryPath gives a value. The same goes for "plist" below.
  return *directoryPath("audio");
}

std::optional<std::string> SFUtil::wavFilePathByName(const std::string& name) {
  // The bare name is tested before folder and suffix are added, since afterwards an empty name
  // would pass as ".wav".
  if (!isPlainFileName(name)) return std::nullopt;
  return audioDirectoryPath() + "/" + name + ".wav";
}

std::optional<std::string> SFUtil::amrFilePathByName(const std::string& name) {
  if (!isPlainFileName(name)) return std::nullopt;
  return audioDirectoryPath() + "/" + name + ".amr";
}

plat::Image SFUtil::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

std::optional<plat::Color> SFUtil::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kComponentId);
}

std::string SFUtil::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string SFUtil::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

void SFUtil::showLoadFailure(plat::ScrollView& list, const plat::Error& error) {
  // The retry closure is handed to a view shown in the list, so it holds the list weakly; a strong
  // pointer could keep the list alive through its own content. The list must already be owned by a
  // shared_ptr.
  const std::weak_ptr<plat::ScrollView> weak =
      std::static_pointer_cast<plat::ScrollView>(list.plat::Object::shared_from_this());
  showLoadFailure(list, error, [weak] {
    if (const auto shown = weak.lock()) QYV_beginRefreshing(*shown);
  });
}

std::shared_ptr<QYVLoadFailureView> SFUtil::showLoadFailure(plat::View& page, const plat::Error& error,
                                                            std::function<void()> retry) {
  const auto color = colorWithKey("list_no_data");
  return QYVLoadFailureView::showUnder(page, parseError(error), localizedString(kRetryKey), {color, color},
                                       std::move(retry));
}

std::string SFUtil::parseError(const plat::Error& error) {
  // The choice of text is left to vxr_errorText; this supplies the component's part: the lookup in
  // its bundle, its text keys, its out-of-service code and the log line for unknown codes.
  return vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                               kNoNetworkKey,
                               kUnknownErrorKey,
                               {kOutOfServiceCode},
                               [](const std::string& code) { ZXU_LOG_ERROR(kUnknownCodeLine, code); },
                               true});
}

std::uint64_t SFUtil::flowerItemTypeId() {
  // Registered before the cached value is read, so the reset is in place before this function can
  // store an id.
  plat::ResetRegistry::addOnce<&SFUtil::clearValues>();
  if (const std::uint64_t known = SFFlowerItemTypeId.load()) return known;
  const auto types =
      BackpackManager::currentManager()->itemTypeService()->getItemTypeListWithGroupId(kFlowerItemGroupId);
  // Since 0 means not known yet, an empty list or an id of 0 is not stored, and the next call asks
  // again.
  if (!types.empty() && types.front().itemTypeId != 0) SFFlowerItemTypeId.store(types.front().itemTypeId);
  // Read back from the atomic, so an id that another thread stored in the meantime is returned
  // even if this lookup found none.
  return SFFlowerItemTypeId.load();
}

std::string SFUtil::sendFlowerRecordFilePath() {
  return *directoryPath("plist") + "/" + kRecordFileName;
}

bool SFUtil::isSendFlowerCurrentDayWithUid(std::uint64_t uid) {
  // Tested first, so the user's own uid never costs a file read.
  if (uid == signedInUid()) return false;
  const plat::Value record = readRecord();
  if (!record.isDictionary()) return false;
  const std::string* day = record[std::to_string(uid)].asString();
  return day && *day == today();
}

void SFUtil::saveSendFlowerStatusWithUid(std::uint64_t uid) {
  // Taken once, so the day compared and the day stored agree even if midnight passes during the
  // call.
  const std::string day = today();
  const std::string key = std::to_string(uid);
  plat::Value record = readRecord();
  if (record.isDictionary()) {
    const std::string* stored = record[key].asString();
    if (stored && *stored == day) return;
  } else {
    record = plat::Value::dictionary();
  }
  // Replaces only this recipient's day; the entries of other uids are carried over from the record
  // just read.
  record.set(key, day);
  plat::Error error;
  const std::string xml = record.toPropertyList(&error);
  // If the conversion fails, the write is skipped and the existing file stays as it was. The
  // caller learns of neither failure; there is only the log line.
  if (!error.empty() || !plat::AtomicFile::write(sendFlowerRecordFilePath(), xml))
    ZXU_LOG_WARN("the sent-flower record could not be written");
}
