#pragma once
// The e-learning module's shared state: login flags, the last training target and the course to
// continue of the current account, the mobile-network download switch and a few derived checks.
// Part of it lives in memory for the run, part in the standard user defaults:
//   "userLogin"            Boolean, shared by all accounts
//   "kDownloadNoWifi_Key"  1 = play and download on mobile networks too, shared
//   "FirstRunApp"          holds a value once the first run is over, shared
//   MD5("<account>&lastUserTrain")           the account's last training target
//   object store, class ContinueStudyInfo,
//     key MD5("ContinueStudyInfo&<account>") the account's course to continue
// <account> is the user-defaults value "lastLoginAccount", or "(null)" while there is none; MD5 is
// the digest of the UTF-8 text as 32 upper-case hexadecimal digits.
//
// sharedInstance is safe from any thread; the fields are used from the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "elearning/shell/core/ContinueStudyInfo.h"
#include "platform/base/Value.h"

struct OZBUserObject;

class CommonData {
 public:
  static constexpr const char* kUserLoginKey = "userLogin";
  static constexpr const char* kDownloadNoWifiKey = "kDownloadNoWifi_Key";
  static constexpr const char* kFirstRunAppKey = "FirstRunApp";
  // What stands for the account in key texts while no account is known.
  static constexpr const char* kNoAccountText = "(null)";

  // The one instance, made on first use (it then reads the current account's course to
  // continue); tests get a fresh one through plat::ResetRegistry.
  static std::shared_ptr<CommonData> sharedInstance();
  CommonData();

  bool hasUserLogin() const;
  bool isDownloadInAllNetwork() const;
  void setIsDownloadInAllNetwork(bool allNetworks);
  // Whether the first run is not over yet (the key holds no value).
  bool isFirstRunApp() const;
  void setNoFirstRunApp();
  // The target being studied: the course page's while one is open (studyTargetWhile), else the
  // account's chosen training target as stored (any value; null when none).
  plat::Value getLastStudyTargetId() const;
  // The account's chosen training target as stored, whatever course page is open.
  plat::Value getChosenTargetId() const;
  // Stores the learner's choice for the current account; null removes it.
  void setLastStudyTargetId(const plat::Value& targetId);
  // A course page's target, the target of what is studied while `open` answers true. It is never
  // stored: an open course studied on the way does not become the learner's chosen train.
  void studyTargetWhile(const plat::Value& targetId, std::function<bool()> open);

  std::string getSaveUserContinueStudyInfoKey() const;
  std::string getLastStudyTargetIdKey() const;

  // Reads the current account's stored course into continueStudyInfo and returns it (nullptr
  // when none).
  std::shared_ptr<ContinueStudyInfo> getUserContinueStudyInfo();
  // Keeps it in memory and stores it for the current account; nullptr empties the field only.
  void setUserContinueStudyInfo(std::shared_ptr<ContinueStudyInfo> info);

  // The account client's stored user, or nullptr.
  std::shared_ptr<OZBUserObject> getUserInfo() const;
  // The signed-in learner's user id: the account client's stored user's, else (nobody signed in
  // to the account client, as when the user centre's session serves the e-learning services)
  // the user centre's signed-in user's; 0 when nobody is signed in.
  static std::int64_t signedInUserID();

  // An avatar address for the question-and-answer screens: an "http:" or "https:" address as it
  // is, anything else the configured userLogoUrlBase followed by its last path component.
  std::string getFullQAUserLogo(const std::string& logo) const;

  // Whether this run already reported a login of the current account.
  bool isUserAddLoginLogSuccess() const;
  // Notes the report for the current account; nothing while no account is known.
  void saveUserAddLoginLogSuccess();

  // Whether the configured project id, blanks and line breaks around it removed, is one of the
  // configured customer project ids (an unconfigured, empty customer id matches nothing).
  bool isCustomOr3rdPartAcount() const;

  // The host platform's user id (thirdUid), nothing at creation.
  void setLastLoginUserId(std::optional<std::string> userId) { thirdUid = std::move(userId); }
  const std::optional<std::string>& getLastLoginUserId() const { return thirdUid; }

  // The user-defaults value "lastLoginAccount", or nothing when none is stored.
  static std::optional<std::string> lastLoginAccount();

  std::shared_ptr<ContinueStudyInfo> continueStudyInfo;
  bool isShowContinueStudyInfo = true;
  std::optional<std::string> thirdUid;
  // Accounts whose login report succeeded during this run (never stored).
  std::map<std::string, bool> addUserLoginLogDic;
  bool m_HaveNewVersion = false;

 private:
  static std::string accountText();
  plat::Value studiedTarget_;
  std::function<bool()> studying_;
};
