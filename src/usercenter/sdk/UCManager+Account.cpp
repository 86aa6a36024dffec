// Account operations of the session: SMS codes, registration, password reset and user queries.
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "net/ZXURestRequestOperationManager.h"
#include "usercenter/sdk/UCCachedDao.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCManagerState.h"
#include "usercenter/sdk/UCShareObject.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserDao.h"

namespace {

std::shared_ptr<UCManagerProtocol> managerWith(std::uint64_t method) {
  const auto manager = uc_session::handler();
  return manager && (manager->injectMethodAvailable() & method) ? manager : nullptr;
}

std::string digest(const std::optional<std::string>& password) {
  return stringByEncryptSaltMD5WithPasswordContent(password).value_or("");
}

using Verb = ZXUHTTPRequestOperationPtr (ZXURestRequestOperationManager::*)(
    const std::string&, const plat::Value&, ZXURestRequestOperationManager::BeforeRequestHandler,
    const AnswerDeclaration&, plat::Value*, plat::Error*);

struct Answer {
  plat::Value object;
  int status = 0;
  bool ok = false;
};

// Whether a request's parameters hold a password (in any form) or an SMS code.
enum class Carries { Nothing, Credential };

// One synchronous request through the user centre's REST manager to the API address + `path`; one
// that carries a credential goes only where the credential rule lets it.
Answer send(Verb verb, const std::string& path, const plat::Value& parameters, AnswerDeclaration modelClass,
            plat::Error* error, Carries carries = Carries::Nothing) {
  Answer answer;
  std::string api;
  if (!uc_session::apiURL(api, error)) return answer;
  plat::Error failure;
  const auto manager = UCShareObject::restDaoManager();
  const auto operation = ((*manager).*verb)(api + path, parameters,
                                            carries == Carries::Credential ? uc_carriesCredential() : nullptr,
                                            std::move(modelClass), &answer.object, &failure);
  if (operation && operation->response()) answer.status = operation->response()->statusCode;
  plat::setError(error, failure);
  answer.ok = operation && !failure;
  return answer;
}

}  // namespace

bool UCManager::sendSMSCodeToUser(const std::optional<std::string>& mobile, std::int64_t operationType,
                                  const std::optional<std::string>& orgName, plat::Error* error) {
  if (!mobile) return uc_missingArgument(error);
  if (const auto manager = managerWith(UCManagerProtocol::kSendSMSCodeMethod))
    return manager->sendSMSCodeToUser(*mobile, operationType, orgName, error);
  plat::Value body = plat::Value::dictionary({{"mobile", *mobile}, {"op_type", operationType}});
  if (uc_hasText(orgName)) body["org_name"] = *orgName;
  // Done only on the service's own answer: a 201 whose body the declaration took.
  const Answer answer =
      send(&ZXURestRequestOperationManager::POSTSynchronous, "/smses", body, ModelClass::notRead(), error);
  return answer.ok && answer.status == 201;
}

bool UCManager::sendSMSCodeToUser(const std::optional<std::string>& mobile, std::int64_t operationType,
                                  plat::Error* error) {
  return sendSMSCodeToUser(mobile, operationType, std::nullopt, error);
}

bool UCManager::commitSMSCodeForMobile(const std::optional<std::string>& mobile,
                                       const std::optional<std::string>& smsCode, std::int64_t operationType,
                                       plat::Error* error) {
  if (!mobile || !smsCode) return uc_missingArgument(error);
  const plat::Value body =
      plat::Value::dictionary({{"mobile", *mobile}, {"mobile_code", *smsCode}, {"op_type", operationType}});
  // Done only on the service's own answer: a 201 whose body the declaration took.
  const Answer answer = send(&ZXURestRequestOperationManager::POSTSynchronous, "/third_smses", body,
                             ModelClass::notRead(), error, Carries::Credential);
  return answer.ok && answer.status == 201;
}

std::shared_ptr<UCUser> UCManager::registerUser(
    const std::optional<std::string>& mobile, const std::optional<std::string>& password,
    const std::optional<std::string>& smsCode, const std::optional<std::string>& orgName,
    const std::optional<std::string>& realm, const std::optional<std::string>& userName,
    const std::optional<std::string>& nickName, std::int64_t nodeId, plat::Error* error) {
  if (!mobile || !password || !smsCode) return uc_missingArgument(error), nullptr;
  plat::Value body = plat::Value::dictionary({{"mobile", *mobile},
                                              {"password", digest(password)},
                                              {"mobile_code", *smsCode},
                                              {"realm", realm.value_or("")}});
  if (uc_hasText(orgName)) body["org_name"] = *orgName;
  if (uc_hasText(userName)) body["user_name"] = *userName;
  if (uc_hasText(nickName)) body["nick_name"] = *nickName;
  if (nodeId > 0) body["node_id"] = nodeId;
  return send(&ZXURestRequestOperationManager::POSTSynchronous, "/users", body, uc_session::userClass(),
              error, Carries::Credential)
      .object.as<UCUser>();
}

std::shared_ptr<UCUser> UCManager::registerUser(const std::optional<std::string>& mobile,
                                                const std::optional<std::string>& password,
                                                const std::optional<std::string>& smsCode,
                                                const std::optional<std::string>& orgName,
                                                const std::optional<std::string>& realm, plat::Error* error) {
  return registerUser(mobile, password, smsCode, orgName, realm, std::nullopt, std::nullopt, 0, error);
}

std::shared_ptr<UCUser> UCManager::registerUser(const std::optional<std::string>& mobile,
                                                const std::optional<std::string>& password,
                                                const std::optional<std::string>& smsCode,
                                                plat::Error* error) {
  return registerUser(mobile, password, smsCode, std::nullopt, std::nullopt, error);
}

bool UCManager::resetPassword(const std::optional<std::string>& newPassword,
                              const std::optional<std::string>& mobile,
                              const std::optional<std::string>& smsCode,
                              const std::optional<std::string>& orgName, plat::Error* error) {
  if (!newPassword || !mobile || !smsCode) return uc_missingArgument(error);
  if (const auto manager = managerWith(UCManagerProtocol::kResetPasswordMethod))
    return manager->resetPassword(*newPassword, *mobile, *smsCode, orgName, error);
  plat::Value body = plat::Value::dictionary(
      {{"mobile", *mobile}, {"mobile_code", *smsCode}, {"new_password", digest(newPassword)}});
  if (uc_hasText(orgName)) body["org_name"] = *orgName;
  return send(&ZXURestRequestOperationManager::PUTSynchronous, "/users/password/actions/reset", body,
              ModelClass::notRead(), error, Carries::Credential)
      .ok;
}

bool UCManager::resetPassword(const std::optional<std::string>& newPassword,
                              const std::optional<std::string>& mobile,
                              const std::optional<std::string>& smsCode, plat::Error* error) {
  return resetPassword(newPassword, mobile, smsCode, std::nullopt, error);
}

plat::Value UCManager::searchUser(const std::optional<std::string>& key, std::int64_t size,
                                  std::int64_t pageNumber, plat::Error* error) {
  if (!key) return uc_missingArgument(error), plat::Value();
  // The server reads "$offset" as the page number itself.
  const plat::Value parameters =
      plat::Value::dictionary({{"$key", *key}, {"$offset", pageNumber}, {"$limit", size}});
  return send(&ZXURestRequestOperationManager::GETSynchronous, "/users", parameters, uc_session::userClass(),
              error)
      .object;
}

plat::Value UCManager::searchUser(const std::vector<UCUserExinfoProperty>& properties,
                                  const std::optional<UserExinfoSearchModel>& searchModel,
                                  plat::Error* error) {
  if (properties.empty() || !searchModel) return uc_missingArgument(error), plat::Value();
  return send(&ZXURestRequestOperationManager::POSTSynchronous, "/users/extend/actions/search",
              uc_userExinfoSearchBody(*searchModel, properties), uc_session::userClass(), error)
      .object;
}

std::shared_ptr<UCUser> UCManager::getUserByID(std::uint64_t uid, const std::optional<std::string>& realm,
                                               bool usingCache, plat::Error* error) {
  if (uid == 0) return uc_missingArgument(error), nullptr;
  if (const auto manager = managerWith(UCManagerProtocol::kGetUserByIdMethod))
    return manager->getUserByID(uid, realm.value_or(""), usingCache, error);
  const auto fetch = [&](const std::string& realmText, plat::Error* failure) {
    const plat::Value arguments = UCCachedDao::argumentsWithBinding(
        plat::Value::dictionary({{"user_id", static_cast<unsigned long long>(uid)}, {"realm", realmText}}));
    // Without the cache the server is asked, and its answer replaces what the cache held: a
    // lookup "from the network" that answered a record kept for an hour would show a name the
    // user changed since.
    UCUserDao dao;
    return dao.get(arguments, uc_session::userClass(), failure, !usingCache).as<UCUser>();
  };
  plat::Error failure;
  const auto user = fetch("", &failure);
  // A failed first lookup answers its own error: a later success must not hide it.
  if (!user) {
    if (!failure) uc_requireArgumentError(&failure);
    plat::setError(error, failure);
    return nullptr;
  }
  if (uc_hasText(realm)) {
    if (const auto inRealm = fetch(*realm, &failure)) user->setRealmExInfo(inRealm->realmExInfo());
  }
  plat::setError(error, failure);
  return user;
}

std::shared_ptr<UCUser> UCManager::getUserByID(std::uint64_t uid, const std::optional<std::string>& realm,
                                               plat::Error* error) {
  return getUserByID(uid, realm, true, error);
}

std::shared_ptr<UCUser> UCManager::getUserFromNetworkByID(std::uint64_t uid,
                                                          const std::optional<std::string>& realm,
                                                          plat::Error* error) {
  return getUserByID(uid, realm, false, error);
}

plat::Value UCManager::getUserInfo(const std::optional<std::vector<std::uint64_t>>& uids,
                                   const std::optional<std::string>& realm, plat::Error* error) {
  if (!uids) return uc_missingArgument(error), plat::Value::array();
  std::string path = "/users/actions/query";
  if (uc_hasText(realm)) path += "?realm=" + zxu_URLEncodedString(*realm);
  plat::Value body = plat::Value::array();
  for (const auto uid : *uids)
    body.push_back(plat::Value::dictionary({{"user_id", std::to_string(uid)}}));
  plat::Error failure;
  Answer answer =
      send(&ZXURestRequestOperationManager::POSTSynchronous, path, body, uc_session::userClass(), &failure);
  // The answer is a list of users ("[]" for none); anything else, no answer included, is no
  // list of them.
  if (!failure && !answer.object.isArray()) uc_requireArgumentError(&failure);
  if (failure) {
    plat::setError(error, failure);
    return plat::Value();
  }
  return std::move(answer.object);
}
