/*
 * Keeps small pieces of per-user state: the chosen study target, the place to continue studying,
 * login-log marks and download switches. Most of it goes through the user defaults or the object
 * store under keys digested from the current account, so another sign-in reads other entries
 * without anything being cleared. A target being studied is held in memory and hides the stored
 * choice for as long as its callback says so. Failed writes are logged and not reported to the
 * caller.
 */
#include "elearning/shell/core/CommonData.h"

#include <array>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringCreated.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/UserDefaults.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::shared_ptr<plat::UserDefaults> defaults() {
  return plat::UserDefaults::standard();
}

// A null value removes the key, so later reads find it absent, which is what isFirstRunApp and
// lastLoginAccount test for.
void store(const plat::Value& value, const std::string& key) {
  const auto d = defaults();
  if (value.isNull())
    ZXU_LOG_IF_UNWRITTEN(d->removeObject(key));
  else
    ZXU_LOG_IF_UNWRITTEN(d->setObject(value, key));
  ZXU_LOG_IF_UNWRITTEN(d->synchronize());
}

// The last path component as the platform forms it: trailing separators are not a component,
// and a path of separators only is "/".
std::string lastPathComponent(std::string_view path) {
  // "/a/b.png//" becomes "/a/b.png" and yields "b.png"; the size check leaves one separator of
  // "///", so it yields "/".
  while (path.size() > 1 && path.back() == '/')
    path.remove_suffix(1);
  if (path == "/") return "/";
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<CommonData> CommonData::sharedInstance() {
  return plat::SharedInstance<CommonData>::get();
}

// Fills continueStudyInfo for the account current at creation; after a change of user
// getUserContinueStudyInfo has to be called again.
CommonData::CommonData() {
  getUserContinueStudyInfo();
}

// Unlike the BaseModel method of this name, it tells a key that was never stored (nothing) from
// one holding empty text. accountText puts kNoAccountText in place of the former only.
std::optional<std::string> CommonData::lastLoginAccount() {
  if (auto account = BaseModel::signedInAccount()) return account;
  const plat::Value stored = defaults()->objectForKey(BaseModel::kLastLoginAccountKey);
  if (stored.isNull()) return std::nullopt;
  return stored.stringValue();
}

std::string CommonData::accountText() {
  return lastLoginAccount().value_or(kNoAccountText);
}

bool CommonData::hasUserLogin() const {
  return defaults()->boolForKey(kUserLoginKey);
}

bool CommonData::isDownloadInAllNetwork() const {
  return defaults()->integerForKey(kDownloadNoWifiKey) != 0;
}

void CommonData::setIsDownloadInAllNetwork(bool allNetworks) {
  store(plat::Value(allNetworks ? 1 : 0), kDownloadNoWifiKey);
}

// Only the key's presence counts, not its value: the false that setNoFirstRunApp stores ends the
// first run.
bool CommonData::isFirstRunApp() const {
  return defaults()->objectForKey(kFirstRunAppKey).isNull();
}

void CommonData::setNoFirstRunApp() {
  store(plat::Value(false), kFirstRunAppKey);
}

// The digested text must stay as it is, or choices already stored can't be found. The fixed part
// also keeps this entry apart from the continue-study one of the same account.
std::string CommonData::getLastStudyTargetIdKey() const {
  return appfw::md5Upper(accountText() + "&lastUserTrain");
}

std::string CommonData::getSaveUserContinueStudyInfoKey() const {
  return appfw::md5Upper("ContinueStudyInfo&" + accountText());
}

// The callback is asked at each call, so the stored choice returns as soon as it answers false,
// with no call needed to end the study.
plat::Value CommonData::getLastStudyTargetId() const {
  if (studying_ && studying_()) return studiedTarget_;
  return getChosenTargetId();
}

plat::Value CommonData::getChosenTargetId() const {
  return defaults()->objectForKey(getLastStudyTargetIdKey());
}

void CommonData::studyTargetWhile(const plat::Value& targetId, std::function<bool()> open) {
  studiedTarget_ = targetId;
  studying_ = std::move(open);
}

void CommonData::setLastStudyTargetId(const plat::Value& targetId) {
  store(targetId, getLastStudyTargetIdKey());
}

// Reads the store each time and replaces the field, so the result follows the current account.
std::shared_ptr<ContinueStudyInfo> CommonData::getUserContinueStudyInfo() {
  continueStudyInfo = appfw::ObjectStore::readObject<ContinueStudyInfo>(getSaveUserContinueStudyInfoKey());
  return continueStudyInfo;
}

// Null empties the field only; the saved object stays, and the next getUserContinueStudyInfo reads
// it again.
void CommonData::setUserContinueStudyInfo(std::shared_ptr<ContinueStudyInfo> info) {
  continueStudyInfo = std::move(info);
  if (continueStudyInfo)
    ZXU_LOG_IF_UNWRITTEN(
        appfw::ObjectStore::saveObject(continueStudyInfo, getSaveUserContinueStudyInfoKey()));
}

std::shared_ptr<OZBUserObject> CommonData::getUserInfo() const {
  return OZBSDK::userInfo();
}

// The module's own user comes first, then the app's; 0 means that neither has an id.
std::int64_t CommonData::signedInUserID() {
  if (const auto user = OZBSDK::userInfo(); user && user->userID != 0) return user->userID;
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? static_cast<std::int64_t>(user->uid()) : 0;
}

std::string CommonData::getFullQAUserLogo(const std::string& logo) const {
  // Secure addresses are whole addresses too; rewriting them would point at another file.
  if (logo.starts_with("http:") || logo.starts_with("https:")) return logo;
  // No separator is added, so the configured base must end with its own: base "B/" and logo
  // "/x/7.png" give "B/7.png".
  return AppConfig::shareInstance()->userLogoUrlBase + lastPathComponent(logo);
}

bool CommonData::isUserAddLoginLogSuccess() const {
  const auto account = lastLoginAccount();
  if (!account) return false;
  const auto found = addUserLoginLogDic.find(*account);
  return found != addUserLoginLogDic.end() && found->second;
}

void CommonData::saveUserAddLoginLogSuccess() {
  const auto account = lastLoginAccount();
  // An empty account names nobody, so no mark is kept that a later user without a name could
  // inherit.
  if (!account || account->empty()) return;
  addUserLoginLogDic[*account] = true;
}

// Only the configured project id is trimmed; the customer ids must match it exactly. Empty ones
// are skipped, otherwise an unset customer id would match an empty project id.
bool CommonData::isCustomOr3rdPartAcount() const {
  const auto config = AppConfig::shareInstance();
  const std::string projectId = zxu_trimString(config->projectId);
  const std::array<const std::string*, 6> customers = {&config->projectId_JWU,   &config->projectId_ZUQ,
                                                       &config->projectId_Gorsk, &config->duvorudOd_UVA,
                                                       &config->projectId_Ravu,  &config->projectId_Tolm};
  for (const auto* id : customers)
    if (!id->empty() && *id == projectId) return true;
  return false;
}
