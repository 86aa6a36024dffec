#pragma once
// The framework's update check: asks the app-update service of the chosen deployment stage
// whether a newer build of this app exists and classifies the answer (0 none, 1 optional,
// 2 forced). One shared checker; its caller sets STAGE and ENV_CLIENT, runs a check off the main
// thread and reads the newest build's version, description and install address from it.
//
// The request goes to <stage base>v0.2/client/ios/<bundle id>/<client word>/<build number>; a
// stage without base address fails before anything is sent. The time of the last request that
// ended without error is kept in the standard user defaults under "CheckforceUpdateTime",
// shared with the upgrade component's checker.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

// The service's description of the newest build.
struct VXRAppUpdateModel : plat::Object {
  std::int64_t appId = 0;
  std::string versionCode;  // a build number, compared as a signed 64-bit integer
  std::string versionName;
  std::int64_t size = 0;
  std::string downloadUrl;
  std::string plistUrl;
  std::int64_t isForceUpdate = 0;  // 1: forced
  std::string checkSum;
  std::string versionDescribe;

  std::string className() const override { return "VXRAppUpdateModel"; }
  // The JSON members are the field table's (VXRCheckUpdate.cpp). An absent member keeps its
  // default; one of the wrong type fails the record ("version_code" may also come as a number).
  static std::shared_ptr<VXRAppUpdateModel> fromJSONDictionary(const plat::Value& json,
                                                               plat::Error* error = nullptr);
};

class VXRCheckUpdate {
 public:
  static constexpr const char* kCheckTimeKey = "CheckforceUpdateTime";
  static constexpr const char* kErrorDomain = "VXRCheckUpdateErrorDomain";
  enum UpdateType : int { kNoUpdate = 0, kOptionalUpdate = 1, kForcedUpdate = 2 };

  static VXRCheckUpdate& shareInstance();
  // A fresh shared checker and the default service addresses (tests).
  static void resetSharedInstance();
  VXRCheckUpdate();
  virtual ~VXRCheckUpdate() = default;

  // Whether a check is due after the last one: always, whatever the date.
  bool isNeedChcekUpdate(const std::optional<plat::Date>& lastCheck) const;
  // Fetches the newest build into updateMessage() and answers its update type.
  // (A checker of another client table, or a stand-in for the service, overrides the three
  // virtual operations.)
  virtual int checkForUpdate(plat::Error* error);
  // The same without consulting the stored check time: whether any update exists.
  virtual bool syncCheckForUpdate(plat::Error* error);

  // The last check's answer (nothing after a failed one). Checks may run on several threads at
  // once (the automatic one and the settings page's): each answer replaces the last under a lock.
  std::shared_ptr<VXRAppUpdateModel> updateMessage() const { return updateMessage_.get(); }

  // From the last check's answer.
  std::optional<std::string> versionName() const;
  // The install manifest's address, only when it is https: nothing else is handed to the
  // installer.
  std::optional<std::string> downloadPlistUrl() const;
  std::optional<std::string> versionMessage() const;

  // The base address of a stage (0 debug, 1 production, 2 development, 3 overseas cloud), or
  // nothing for another stage.
  std::optional<std::string> parseAPPStage(std::int64_t stage) const;
  // "dev", "release", "preproduction", "test", "aws" for 0 to 4, nothing otherwise.
  virtual std::optional<std::string> parseAPPENVClient(std::int64_t client) const;
  // The address the check asks; nothing (with the error) for an unknown stage or client.
  std::optional<std::string> latestVersionAddress(plat::Error* error = nullptr) const;
  // The newest build, or nothing: after a failed request (the error set) or an answer without
  // a readable "data" member (no error). Stores the check time after every request without error.
  std::shared_ptr<VXRAppUpdateModel> getLatestVersionFormServer(plat::Error* error);
  // 2 when forced and current < latest, 1 when current < latest, else 0 (also without a model);
  // a version code that is not a number counts as 0.
  int confirmUpdateTypeWithVersion(std::int64_t current,
                                   const std::shared_ptr<VXRAppUpdateModel>& latest) const;

  static void setCheckForceUpdateTime(const plat::Date& date);
  static std::optional<plat::Date> checkForceUpdateTime();
  // The integer value of the main bundle's "CFBundleVersion".
  static std::int64_t currentVersion();

  // The service's base address per stage: configuration, each ending with "/".
  static void setStageBaseAddress(std::int64_t stage, std::string address);

  std::string packageName;
  bool showUpdatingProgress = false;
  std::int64_t STAGE = 0;
  std::int64_t ENV_CLIENT = 0;
  std::int64_t checkUpdateTimeout = 0;  // set by callers; the check does not apply it

 protected:
  // Keeps the check's model as the last answer, and answers it.
  std::shared_ptr<VXRAppUpdateModel> keep(std::shared_ptr<VXRAppUpdateModel> model);

 private:
  plat::Guarded<std::shared_ptr<VXRAppUpdateModel>> updateMessage_;
};
