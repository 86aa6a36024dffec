/*
 * Asks the update service for the newest build and rates it against the running one as no,
 * optional or forced update. Both check methods block: they build the address from stage, client,
 * package and build, fetch and parse the answer, keep it, then compare version numbers. The kept
 * model feeds versionName, downloadPlistUrl and versionMessage, so these speak of the last check.
 * The shared checker and the stage table live under one mutex, and a reset drops the checker and
 * restores the default stages.
 */
#include "rest/VXRCheckUpdate.h"

#include "foundation/ZXUWriteAnswer.h"
#include "foundation/fields/ZXUFieldTable.h"
#include "net/ModelRecords.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URLError.h"

namespace {

const std::map<std::int64_t, std::string>& defaultStageAddresses() {
  static const std::map<std::int64_t, std::string> addresses = {
      {0, "https://appupdate.debug.jw.com/"},
      {1, "https://appupdate.jw.com/"},
      {2, "https://appupdate.dev.jw.com/"},
      {3, "https://appupdate.aws.jw.com/"},
  };
  return addresses;
}

struct Shared {
  std::mutex mutex;
  // A copy of the defaults, so overrides never touch the table a reset restores from.
  std::map<std::int64_t, std::string> stages = defaultStageAddresses();
  std::unique_ptr<VXRCheckUpdate> checker;
};

Shared& shared() {
  static Shared s;
  return s;
}

// Numbers of any kind, booleans included.
const ZXUFieldTable<VXRAppUpdateModel>& updateFields() {
  using U = VXRAppUpdateModel;
  constexpr zxu_field::Number kNumber{true};
  static const auto table = ZXUFieldTable<U>("VXRAppUpdateModel")
                                .field("app_id", &U::appId, kNumber)
                                .field("version_code", &U::versionCode, zxu_field::TextOrNumber{true})
                                .field("version_name", &U::versionName)
                                .field("size", &U::size, kNumber)
                                .field("download_url", &U::downloadUrl)
                                .field("plist_url", &U::plistUrl)
                                .field("is_force_update", &U::isForceUpdate, kNumber)
                                .field("check_sum", &U::checkSum)
                                .field("version_describe", &U::versionDescribe);
  return table;
}

// The leading signed integer of a text, 0 when it does not start with one.
std::int64_t integerOf(const std::string& text) {
  return plat::Value(text).integerValue();
}

}  // namespace

std::shared_ptr<VXRAppUpdateModel> VXRAppUpdateModel::fromJSONDictionary(const plat::Value& json,
                                                                         plat::Error* error) {
  auto model = std::make_shared<VXRAppUpdateModel>();
  if (updateFields().read(json, *model)) return model;
  plat::setError(error,
                 plat::Error::withDescription("ModelJSONAdapterErrorDomain", 3, "Invalid JSON Object"));
  return nullptr;
}

VXRCheckUpdate& VXRCheckUpdate::shareInstance() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  // The constructor runs while the mutex is held, so it must not call parseAPPStage or anything
  // else that takes the same lock: a std::mutex must not be locked again by the thread that holds
  // it.
  if (!s.checker) s.checker = std::make_unique<VXRCheckUpdate>();
  plat::ResetRegistry::addOnce<&VXRCheckUpdate::resetSharedInstance>();
  return *s.checker;
}

// Destroys the checker, so references taken from shareInstance earlier must not be used after
// this; the next shareInstance call makes a new one.
void VXRCheckUpdate::resetSharedInstance() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.checker.reset();
  s.stages = defaultStageAddresses();
}

// Starts with a default model instead of null, so the getters have one to read before the first
// check.
VXRCheckUpdate::VXRCheckUpdate()
    : packageName(plat::Bundle::main().bundleIdentifier()),
      updateMessage_(std::make_shared<VXRAppUpdateModel>()) {}

bool VXRCheckUpdate::isNeedChcekUpdate(const std::optional<plat::Date>&) const {
  return true;
}

int VXRCheckUpdate::checkForUpdate(plat::Error* error) {
  const plat::Date last = checkForceUpdateTime().value_or(plat::Date::now());
  if (!isNeedChcekUpdate(last)) return kNoUpdate;
  // A failed fetch gives null, which compares as kNoUpdate; only `error` tells it from an
  // up-to-date build.
  return confirmUpdateTypeWithVersion(currentVersion(), keep(getLatestVersionFormServer(error)));
}

bool VXRCheckUpdate::syncCheckForUpdate(plat::Error* error) {
  return confirmUpdateTypeWithVersion(currentVersion(), keep(getLatestVersionFormServer(error))) != kNoUpdate;
}

// Null is kept too, so after a failed check the getters answer nothing rather than an older
// version.
std::shared_ptr<VXRAppUpdateModel> VXRCheckUpdate::keep(std::shared_ptr<VXRAppUpdateModel> model) {
  // The answer replaced goes after the lock.
  const auto replaced = updateMessage_.exchange(model);
  return model;
}

std::optional<std::string> VXRCheckUpdate::versionName() const {
  const auto latest = updateMessage();
  if (!latest) return std::nullopt;
  return latest->versionName;
}

std::optional<std::string> VXRCheckUpdate::downloadPlistUrl() const {
  const auto latest = updateMessage();
  // iOS installs over the air only from a manifest served by https, so other addresses count as
  // none. The test is case-sensitive.
  if (!latest || !latest->plistUrl.starts_with("https://")) return std::nullopt;
  return latest->plistUrl;
}

std::optional<std::string> VXRCheckUpdate::versionMessage() const {
  const auto latest = updateMessage();
  if (!latest) return std::nullopt;
  return latest->versionDescribe;
}

std::optional<std::string> VXRCheckUpdate::parseAPPStage(std::int64_t stage) const {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  const auto found = s.stages.find(stage);
  if (found == s.stages.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> VXRCheckUpdate::parseAPPENVClient(std::int64_t client) const {
  // The position is the client number: 1 gives "release", 4 gives "aws" and 5 nothing. Reordering
  // the words changes the address requested.
  static const char* const kWords[] = {"dev", "release", "preproduction", "test", "aws"};
  if (client < 0 || client >= static_cast<std::int64_t>(std::size(kWords))) return std::nullopt;
  return kWords[client];
}

std::optional<std::string> VXRCheckUpdate::latestVersionAddress(plat::Error* error) const {
  const auto base = parseAPPStage(STAGE);
  const auto word = parseAPPENVClient(ENV_CLIENT);
  if (!base || !word) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, plat::kURLErrorBadURL,
                                                "no app-update service for stage " + std::to_string(STAGE) +
                                                    " and client " + std::to_string(ENV_CLIENT)));
    return std::nullopt;
  }
  // The base must end in "/", as none is added. For package "com.example.app", client 1 and build
  // 120 the rest is "v0.2/client/ios/com.example.app/release/120".
  return *base + "v0.2/client/ios/" + packageName + "/" + *word + "/" + std::to_string(currentVersion());
}

std::shared_ptr<VXRAppUpdateModel> VXRCheckUpdate::getLatestVersionFormServer(plat::Error* error) {
  // A local error, so that the steps below see a failure even when the caller passes no error
  // pointer.
  plat::Error failure;
  const auto address = latestVersionAddress(&failure);
  if (!address) {
    plat::setError(error, failure);
    return nullptr;
  }
  ZXUHttpRequestOperationManager manager;
  const auto operation = manager.GETSynchronous(*address, plat::Value(), &failure);
  if (failure || !operation) {
    plat::setError(error, failure);
    return nullptr;
  }
  // The latest version: an object whose "data", when there, is the version's record.
  static const AnswerDeclaration latest =
      ModelClass::shape("VXRAppUpdateModel", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        // Parsed here only to judge the record; the model itself is read from the accepted answer
        // below. Null data passes.
        const plat::Value& data = json["data"];
        return data.isNull() ||
               (data.isDictionary() && VXRAppUpdateModel::fromJSONDictionary(data) != nullptr);
      });
  const plat::Value answer = model_records::answerOf(latest, operation.get(), &failure);
  if (failure) {
    plat::setError(error, failure);
    return nullptr;
  }
  auto model = VXRAppUpdateModel::fromJSONDictionary(answer["data"]);
  // Reached only with an accepted answer, so failed requests leave the earlier time in place.
  setCheckForceUpdateTime(plat::Date::now());
  return model;
}

int VXRCheckUpdate::confirmUpdateTypeWithVersion(std::int64_t current,
                                                 const std::shared_ptr<VXRAppUpdateModel>& latest) const {
  if (!latest) return kNoUpdate;
  // With current 120, a versionCode of "121" gives an update and "120" none. Text without a
  // leading number reads as 0 and so gives none either.
  const std::int64_t newest = integerOf(latest->versionCode);
  if (current >= newest) return kNoUpdate;
  return latest->isForceUpdate == 1 ? kForcedUpdate : kOptionalUpdate;
}

void VXRCheckUpdate::setCheckForceUpdateTime(const plat::Date& date) {
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(date), kCheckTimeKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

std::optional<plat::Date> VXRCheckUpdate::checkForceUpdateTime() {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(kCheckTimeKey);
  if (!stored.isDate()) return std::nullopt;
  return stored.dateValue();
}

std::int64_t VXRCheckUpdate::currentVersion() {
  // A build of "120" gives 120 and "1.2.3" gives 1, so builds that differ only after the first dot
  // compare as equal.
  return integerOf(plat::Bundle::main().build());
}

void VXRCheckUpdate::setStageBaseAddress(std::int64_t stage, std::string address) {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.stages[stage] = std::move(address);
  // An override registers the reset as well, since it may come before any shareInstance call.
  plat::ResetRegistry::addOnce<&VXRCheckUpdate::resetSharedInstance>();
}
