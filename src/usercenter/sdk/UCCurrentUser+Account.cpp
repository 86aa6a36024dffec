// The signed-in user's own account operations at the user centre.
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "net/ModelRecords.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/net/URLError.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCManagerState.h"
#include "usercenter/sdk/UCShareObject.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserDao.h"

namespace {

std::string textOf(const plat::Value& value) {
  if (const auto* text = value.asString()) return *text;
  return value.isNumber() ? value.stringValue() : value.description();
}

using Verb = ZXUHTTPRequestOperationPtr (ZXURestRequestOperationManager::*)(
    const std::string&, const plat::Value&, ZXURestRequestOperationManager::BeforeRequestHandler,
    const AnswerDeclaration&, plat::Value*, plat::Error*);

// Whether a request's body holds a password (in any form) or an SMS code.
enum class Carries { Nothing, Credential };

// One synchronous request to the API address + `path`; false with the error when it failed. One
// that carries a credential goes only where the credential rule lets it.
bool send(Verb verb, const std::string& path, const plat::Value& body, AnswerDeclaration modelClass,
          plat::Value* answer, plat::Error* error, Carries carries = Carries::Nothing) {
  std::string api;
  if (!uc_session::apiURL(api, error)) return false;
  plat::Error failure;
  plat::Value object;
  const auto manager = UCShareObject::restDaoManager();
  const auto operation =
      ((*manager).*verb)(api + path, body, carries == Carries::Credential ? uc_carriesCredential() : nullptr,
                         std::move(modelClass), &object, &failure);
  plat::setError(error, failure);
  if (answer) *answer = object;
  return operation && !failure;
}

// A change of the user's own account is done when the service answers in its own form, an
// object. Nothing of it is read, but an answer that is no object (no body, null, a list) is not
// the service's, and the request layer fails the change on it.
const AnswerDeclaration& anObject() {
  static const AnswerDeclaration declared = ModelClass::shape("account change", AnswerRoot::Object);
  return declared;
}

}  // namespace

bool UCCurrentUser::injectCurrentUserAbility(std::shared_ptr<UCCurrentUserAbility> ability) {
  if (!ability) return false;
  auto& s = uc_session::state();
  const std::lock_guard lock(s.mutex);
  if (s.currentUserAbility) {
    ZXU_LOG_ERROR("CurrentUser 能力注入: 已完成注入，无法再次注入");
    return false;
  }
  s.currentUserAbility = std::move(ability);
  return true;
}

bool UCCurrentUser::updateMobile(const std::optional<std::string>& newMobile,
                                 const std::optional<std::string>& smsCode, plat::Error* error) {
  if (!newMobile || !smsCode) return uc_missingArgument(error);
  const auto account = user();
  plat::Value answer;
  return send(&ZXURestRequestOperationManager::PUTSynchronous,
              "/users/" + std::to_string(account ? account->uid() : 0) + "/mobile",
              plat::Value::dictionary({{"new_mobile", *newMobile}, {"mobile_code", *smsCode}}), anObject(),
              &answer, error, Carries::Credential);
}

bool UCCurrentUser::updatePassword(const std::optional<std::string>& oldPassword,
                                   const std::optional<std::string>& newPassword, plat::Error* error) {
  // An empty password is refused with an error rather than silently.
  if (!uc_hasText(oldPassword) || !uc_hasText(newPassword)) return uc_missingArgument(error);
  const auto account = user();
  const plat::Value body = plat::Value::dictionary(
      {{"old_password", stringByEncryptSaltMD5WithPasswordContent(oldPassword).value_or("")},
       {"new_password", stringByEncryptSaltMD5WithPasswordContent(newPassword).value_or("")}});
  plat::Value answer;
  return send(&ZXURestRequestOperationManager::PUTSynchronous,
              "/users/" + std::to_string(account ? account->uid() : 0) + "/password/actions/modify", body,
              anObject(), &answer, error, Carries::Credential);
}

namespace {

// A change of the user's own record: the service answers with the record, an object.
// After a change of the user's own record the user centre's kept copies of user records are
// stale: every later lookup (the next screen, the next sign-in) asks the server again rather than
// answer the record as it was before the change.
void forgetKeptRecords() {
  UCUserDao dao;
  dao.deleteDetailCache();
}

bool changeOwnRecord(const std::shared_ptr<UCUser>& account, const plat::Value& body, plat::Error* error) {
  plat::Value answer;
  const bool changed =
      send(&ZXURestRequestOperationManager::PATCHSynchronous,
           "/users/" + std::to_string(account ? account->uid() : 0), body, anObject(), &answer, error);
  if (changed) forgetKeptRecords();
  return changed;
}

}  // namespace

bool UCCurrentUser::updateUserName(const std::optional<std::string>& userName, plat::Error* error) {
  if (!userName) return uc_missingArgument(error);
  return changeOwnRecord(user(), plat::Value::dictionary({{"user_name", *userName}}), error);
}

bool UCCurrentUser::updateNickName(const std::optional<std::string>& nickName, plat::Error* error) {
  if (!nickName) return uc_missingArgument(error);
  return changeOwnRecord(user(), plat::Value::dictionary({{"nick_name", *nickName}}), error);
}

std::shared_ptr<UCUser> UCCurrentUser::updateUserExInfo(const plat::Value& info,
                                                        const std::optional<std::string>& realm,
                                                        plat::Error* error) {
  if (!info.isDictionary() || info.empty()) {
    plat::setError(error, plat::Error("NSInvalidArgumentException", 0));
    return nullptr;
  }
  static constexpr std::string_view kOrgPrefix = "org.";
  plat::Value orgInfo = plat::Value::dictionary();
  plat::Value realmInfo = plat::Value::dictionary();
  for (const auto& [key, value] : info.dictionaryItems()) {
    if (key.starts_with(kOrgPrefix) && key.size() > kOrgPrefix.size()) {
      orgInfo[key.substr(kOrgPrefix.size())] = textOf(value);
    } else if (uc_hasText(realm)) {
      realmInfo[*realm + "." + key] = textOf(value);
    }
  }
  plat::Value body = plat::Value::dictionary();
  if (!orgInfo.empty()) body["org_exinfo"] = orgInfo;
  if (!realmInfo.empty()) body["realm_exinfo"] = realmInfo;
  const auto account = user();
  plat::Value answer;
  static const auto userClass = ModelClass::of<UCUser>("UCUser");
  if (send(&ZXURestRequestOperationManager::PATCHSynchronous,
           "/users/" + std::to_string(account ? account->uid() : 0), body, userClass, &answer, error))
    forgetKeptRecords();
  return answer.as<UCUser>();
}

std::shared_ptr<UCUser> UCCurrentUser::setCurrentNode(std::uint64_t nodeId, std::uint64_t orgId,
                                                      plat::Error* error) {
  std::shared_ptr<UCCurrentUserAbility> ability;
  {
    auto& s = uc_session::state();
    const std::lock_guard lock(s.mutex);
    ability = s.currentUserAbility;
  }
  if (ability && (ability->injectMethodAvailable() & UCCurrentUserAbility::kSetCurrentNodeMethod))
    return ability->setCurrentNode(nodeId, orgId, error);
  return setCurrentNode(nodeId, error);
}

std::shared_ptr<UCUser> UCCurrentUser::setCurrentNode(std::uint64_t nodeId, plat::Error* error) {
  const auto account = user();
  const plat::Value orgId = account ? account->orgExInfo()["org_id"] : plat::Value();
  const auto id = uc_numberFromatWithObject(orgId);
  // Without an organisation the change would go to organisation 0: refused instead.
  if (!account || !id.isNumber() || id.unsignedLongLongValue() == 0)
    return uc_missingArgument(error), nullptr;
  plat::Value answer;
  plat::Error failure;
  send(&ZXURestRequestOperationManager::PATCHSynchronous,
       "/organizations/" + std::to_string(id.unsignedLongLongValue()) + "/users/" +
           std::to_string(account->uid()) + "/current_node",
       plat::Value::dictionary({{"node_id", static_cast<unsigned long long>(nodeId)}}),
       model_records::of<UCUser>("UCUser", AnswerRoot::Object), &answer, &failure);
  const auto users =
      failure ? std::nullopt : UCUser::getUsersFromJsonDictionaryArray(plat::Value::array({answer}));
  if (!users || users->empty()) {
    plat::setError(error, failure);
    return nullptr;
  }
  const auto updated = users->front();
  setUser(updated);
  return updated;
}
