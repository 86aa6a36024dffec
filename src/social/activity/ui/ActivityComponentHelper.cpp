/*
 * Gathers the helpers the activity screens share. Skin and text lookups pass the component's own
 * id or bundle on, so the screens need not know them. The newest-id record is found through a
 * chain from sandbox() over directoryPath() to maxActivityIdRecordFilePath(), worked out anew on
 * each call, so it follows the signed-in user. Stays are rounded in serviceHours() and put into
 * words in serviceDuration().
 */
#include "social/activity/ui/ActivityComponentHelper.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/TextFormat.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/ViewController.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRErrorText.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ActivityComponentSettings.h"

namespace {

// A missing file, unreadable text and a property list that is not a dictionary all count as no
// record. saveMaxActivityId() then starts a new one over whatever was there.
std::optional<plat::Value> readRecord() {
  const auto text = plat::AtomicFile::read(ActivityComponentHelper::maxActivityIdRecordFilePath());
  if (!text) return std::nullopt;
  plat::Error error;
  plat::Value record = plat::Value::fromPropertyList(*text, &error);
  if (error || !record.isDictionary()) return std::nullopt;
  return record;
}

}  // namespace

std::string activitycomponent_resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(ActivityComponentHelper::kBundleName);
}

// For uid 7, "a/chat/" loses its last slash for the comparison, ends in "chat" and gives
// "a/chat/?id=7&type=1"; "a/user" gives "a/user?uid=7". Query, fragment and trailing slashes are
// cut only from the copy being compared; the parameters are added to the template as given.
std::string ActivityComponentHelper::outsidePageAddress(const std::string& pageTemplate, std::int64_t uid) {
  std::string path = pageTemplate.substr(0, pageTemplate.find_first_of("?#"));
  while (!path.empty() && path.back() == '/')
    path.pop_back();
  // Without a slash the whole path is the last component.
  const std::string last =
      path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const std::string id = std::to_string(uid);
  return last == "chat" ? pageTemplate + "?id=" + id + "&type=1" : pageTemplate + "?uid=" + id;
}

void ActivityComponentHelper::goOutsidePageWithContext(const plat::Value& context, std::int64_t uid) {
  const std::string pageTemplate = ActivityComponentSettings::avatarUrlString();
  const auto source =
      context.isDictionary() ? context[kSourceControllerKey].as<plat::ViewController>() : nullptr;
  if (pageTemplate.empty() || !source || uid <= 0) {
    ZXU_LOG_ERROR("{}", kAvatarInputFault);
    return;
  }
  // The context goes on unchanged, because the component that opens the page finds in it the
  // controller to push from, as ActivityComponent::goPage() does.
  KQPWendel::instance()->goPage(context, outsidePageAddress(pageTemplate, uid));
}

std::optional<plat::Color> ActivityComponentHelper::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kComponentId);
}

plat::Image ActivityComponentHelper::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

std::string ActivityComponentHelper::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, kTable, activitycomponent_resourceBundle(), "");
}

std::string ActivityComponentHelper::parseError(const plat::Error& error) {
  // Without a server error body there is no better text than the no-network one.
  const bool connection =
      error.code == -1009 || error.code == -1005 || error.code == -1004 || error.code == -1003;
  // The listed connection codes go on to vxr_errorText() even without a server error body; any
  // other error without one ends here.
  if (!connection && !vxr_VQJErrorInfo(error)) return localizedString(kNoNetworkKey);
  return vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                               kNoNetworkKey,
                               kUnknownErrorKey,
                               {kOutOfServiceCode},
                               nullptr,
                               true});
}

// The uid is read on each call, so after a change of user the next read or save uses that user's
// folder.
std::shared_ptr<ZXUSandbox> ActivityComponentHelper::sandbox() {
  return ZXUSandbox::sandboxWithDomain(std::string(kComponentId),
                                       std::to_string(ActivityManager::signedInUid()));
}

std::string ActivityComponentHelper::directoryPath(const std::string& name) {
  const auto box = sandbox();
  const std::string path = (box ? box->docPath() : std::string()) + "/" + name;
  // A failed creation is not reported here; the path is returned all the same, and the failure
  // shows when the file is read or written.
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path;
}

std::string ActivityComponentHelper::maxActivityIdRecordFilePath() {
  return directoryPath("plist") + "/max_activity.plist";
}

std::string ActivityComponentHelper::getMaxActivityId() {
  const auto record = readRecord();
  if (!record) return "0";
  return record->contains(kMaxDataKey) ? (*record)[kMaxDataKey].stringValue() : std::string();
}

// Ids are kept as text but compared as numbers: with "120" stored, 99 and 120 change nothing and
// 121 is written. A record without the key counts as 0, so ids of 0 or below are never stored. The
// whole record is read and written back, which keeps its other keys.
void ActivityComponentHelper::saveMaxActivityId(std::int64_t activityId) {
  plat::Value record = readRecord().value_or(plat::Value::dictionary());
  const long long stored = record.contains(kMaxDataKey) ? record[kMaxDataKey].integerValue() : 0;
  if (stored >= activityId) return;
  record.set(kMaxDataKey, std::to_string(activityId));
  plat::Error error;
  const std::string text = record.toPropertyList(&error);
  if (error || !plat::AtomicFile::write(maxActivityIdRecordFilePath(), text, 0644, &error))
    ZXU_LOG_ERROR("the newest activity id was not stored: {}", error.localizedDescription());
}

double ActivityComponentHelper::serviceHours(double seconds) {
  // A stay counts in half hours past its whole hours: the first minute of the next hour adds
  // nothing, the rest of its first half adds half an hour, more adds the hour.
  if (!(seconds > 0)) return 0;
  // 3660 s is 1 hour and a rest of 60, so 1; 3661 gives 1.5, 5400 (rest 1800) still 1.5, and 5401
  // gives 2. The negated test above also turns a NaN into 0.
  const double hours = std::floor(seconds / 3600);
  const double rest = seconds - hours * 3600;
  if (rest <= 60) return hours;
  return rest <= 1800 ? hours + 0.5 : hours + 1;
}

std::string ActivityComponentHelper::serviceDuration(double seconds) {
  char number[32];
  std::snprintf(number, sizeof number, "%.1f", serviceHours(seconds));
  std::string hours = number;
  // serviceHours() yields only whole and half hours, so one decimal is exact: "2.0" is cut to "2",
  // while "2.5" stays.
  if (hours.size() > 2 && hours.compare(hours.size() - 2, 2, ".0") == 0) hours.resize(hours.size() - 2);
  return plat::formatText(localizedString("actMember_join_act_duration"), {hours});
}
