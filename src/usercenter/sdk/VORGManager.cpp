#include "usercenter/sdk/VORGManager.h"

#include "foundation/ZXULog.h"
#include "net/ModelRecords.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLRequest.h"
#include "rest/NSURL+VXRHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGEnvironment.h"
#include "usercenter/sdk/VORGServiceDao.h"

namespace {

std::mutex currentMutex;
std::shared_ptr<VORGManager> current;

bool hasText(const std::optional<std::string>& text) {
  return text && text->find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

plat::Error argumentError() {
  plat::Error error;
  uc_requireArgumentError(&error);
  return error;
}

std::string digest(const std::string& password) {
  return stringByEncryptSaltMD5WithPasswordContent(password).value_or("");
}

// A user as the service sends it: one row (or a list of them) read by the user's field table.
const AnswerDeclaration& userRecord() {
  static const AnswerDeclaration declared = model_records::of<UCUser>("UCUser", AnswerRoot::ObjectOrList);
  return declared;
}

// A sign-in or a token's validation: the login answer's field table.
const AnswerDeclaration& loginClass() {
  static const AnswerDeclaration declared =
      model_records::of<UCLoginResponse>("UCLoginResponse", AnswerRoot::Object);
  return declared;
}

std::shared_ptr<UCUser> firstUser(const plat::Value& answer) {
  const plat::Value rows = answer.isArray() ? answer : plat::Value::array({answer});
  const auto users = UCUser::getUsersFromJsonDictionaryArray(rows);
  return users && !users->empty() ? users->front() : nullptr;
}

std::vector<std::string> serviceAddresses() {
  std::vector<std::string> addresses;
  for (const auto& address : {UCEnvironment::currentAPIURL(), UCEnvironment::currentCSsessionURL(),
                              UCEnvironment::currentAvatarURL(), UCEnvironment::currentAvatarCDNURL(),
                              VORGEnvironment::currentAPIURL()})
    if (address && !address->empty()) addresses.push_back(*address);
  return addresses;
}

}  // namespace

std::shared_ptr<VORGManager> VORGManager::initWithName(const std::string& name, std::uint64_t currentUid) {
  std::shared_ptr<VORGManager> manager(new VORGManager(name, currentUid));
  ZXUHTTPRequestHandlePool::sharedPool().addHandler(manager);
  return manager;
}

VORGManager::VORGManager(std::string name, std::uint64_t currentUid)
    : name_(std::move(name)), currentUid_(currentUid) {}

VORGManager::~VORGManager() = default;

std::shared_ptr<VORGManager> VORGManager::currentManager() {
  std::lock_guard lock(currentMutex);
  return current;
}

void VORGManager::setCurrentManager(std::shared_ptr<VORGManager> manager) {
  if (manager) UCManager::enableOrganizationIncrement(false);
  std::lock_guard lock(currentMutex);
  current = std::move(manager);
}

void VORGManager::resetForTesting() {
  std::lock_guard lock(currentMutex);
  current.reset();
}

std::uint64_t VORGManager::currentUid() const {
  return currentUid_.load();
}

void VORGManager::setCurrentUid(std::uint64_t uid) {
  currentUid_.store(uid);
}

std::uint64_t VORGManager::vorganizationId(plat::Error* error) {
  std::lock_guard lock(lock_);
  if (vorganizationId_ == 0) {
    plat::Error failure;
    vorganizationId_ = UCOrganization::getOrgIDWithName(name_, &failure);
    if (failure) {
      ZXU_LOG_DEBUG("{}", failure.localizedDescription());
      plat::setError(error, failure);
    }
  }
  return vorganizationId_;
}

std::optional<plat::Value> VORGManager::arguments(plat::Error* error, const plat::Value& more) {
  const std::uint64_t id = vorganizationId(error);
  // Without the id the request would name no organisation; the caller hears the lookup's error.
  if (id == 0) return std::nullopt;
  plat::Value args = more.isDictionary() ? more : plat::Value::dictionary();
  args[kVOrgIDKey] = static_cast<unsigned long long>(id);
  return args;
}

// ---- sign-in and tokens

void VORGManager::login(const std::string& loginName, const std::string& password,
                        const std::optional<std::string>& orgName, JSONSuccess success, Failure failure) {
  loginWithUsername(loginName, password, orgName, std::nullopt, std::nullopt, std::nullopt,
                    std::move(success), std::move(failure));
}

void VORGManager::loginWithUsername(const std::optional<std::string>& userName,
                                    const std::optional<std::string>& password,
                                    const std::optional<std::string>& orgName,
                                    const std::optional<std::string>& IMEI,
                                    const std::optional<std::string>& deviceType,
                                    const std::optional<std::string>& deviceDescription, JSONSuccess success,
                                    Failure failure) {
  if (!hasText(userName) || !password || password->empty()) {
    if (failure) failure(argumentError());
    return;
  }
  std::weak_ptr<VORGManager> weak = weak_from_this();
  plat::DispatchQueue::global()->async(
      [weak, userName, password, orgName, IMEI, deviceType, deviceDescription, success, failure] {
        const auto self = weak.lock();
        if (!self) return;
        const std::string hashed = digest(*password);
        plat::Error error;
        const auto args = self->arguments(&error);
        plat::dispatchMainAsync(
            [args, error, hashed, userName, orgName, IMEI, deviceType, deviceDescription, success, failure] {
              if (!args) {
                if (failure) failure(error);
                return;
              }
              plat::Value body = plat::Value::dictionary({{"login_name", *userName}, {"password", hashed}});
              if (orgName) body["org_name"] = *orgName;
              if (IMEI) body["imei"] = *IMEI;
              if (deviceType) body["device_type"] = *deviceType;
              if (deviceDescription) body["device_desc"] = *deviceDescription;
              const auto dao = std::make_shared<VORGServiceDao>(vorg_paths::kLogin);
              // A password in any form goes to the organisation's service only where the
              // credential rule lets it.
              dao->setCarriesCredential(serviceAddresses());
              dao->postAsynchronous(
                  body, *args, loginClass(),
                  [dao, success](const plat::Value& answer) {
                    if (success) success(answer);
                  },
                  [dao, failure](const plat::Error& e) {
                    if (failure) failure(e);
                  });
            });
      });
}

plat::Value VORGManager::validateToken(const std::string& accessToken, plat::Error* error) {
  if (accessToken.empty()) return plat::setError(error, argumentError()), plat::Value();
  const auto args = arguments(error, plat::Value::dictionary({{"access_token", accessToken}}));
  if (!args) return {};
  const auto api = VORGEnvironment::currentAPIURL();
  if (!api) return plat::setError(error, argumentError()), plat::Value();
  const std::string url = *api + "/virtual_organizations/" +
                          plat::percentEscapePathSegment((*args)[kVOrgIDKey].stringValue()) + "/tokens/" +
                          plat::percentEscapePathSegment(accessToken) + "/actions/valid";
  const plat::URLRequest request(url, "POST");
  const plat::Value mac = plat::Value::fromJSON(UCManager::generateMACContentWithRequest(request, 1));
  const auto text = [&mac](const char* key) {
    return mac[key].isString() ? mac[key].stringValue() : std::string();
  };
  const plat::Value body = plat::Value::dictionary({{"mac", text("mac")},
                                                    {"nonce", text("nonce")},
                                                    {"http_method", request.httpMethod},
                                                    {"request_uri", vxr_resourceURI(url)},
                                                    {"host", vxr_resourceHost(url)}});
  VORGServiceDao dao(vorg_paths::kTokenValid);
  dao.setCarriesCredential(serviceAddresses());  // the token in its address, the MAC in its body
  plat::Error failure;
  plat::Value answer = dao.post(body, *args, loginClass(), &failure);
  if (failure) return plat::setError(error, failure), plat::Value();
  return answer;
}

bool VORGManager::validateToken(plat::Error* error) {
  const auto user = UCManager::getCurrentUser();
  const auto token = user ? user->macToken() : nullptr;
  plat::Error failure;
  validateToken(token ? token->accessToken() : std::string(), &failure);
  plat::setError(error, failure);
  return !failure;
}

// ---- users and nodes

std::shared_ptr<UCUser> VORGManager::getUserById(std::uint64_t uid, const std::string& realm,
                                                 plat::Error* error) {
  return getUserByID(uid, realm, false, error);
}

std::shared_ptr<UCUser> VORGManager::getUserByID(std::uint64_t uid, const std::string& realm, bool,
                                                 plat::Error* error) {
  if (uid == 0) return plat::setError(error, argumentError()), nullptr;
  const auto args = arguments(
      error, plat::Value::dictionary({{kUserIDKey, static_cast<unsigned long long>(uid)}, {kRealmKey, ""}}));
  if (!args) return nullptr;
  VORGServiceDao dao(vorg_paths::kUserDetail);
  plat::Error failure;
  const auto user = firstUser(dao.get(*args, userRecord(), &failure));
  if (!user) {
    if (!failure) failure = argumentError();
    return plat::setError(error, failure), nullptr;
  }
  if (hasText(realm)) {
    plat::Value inRealm = *args;
    inRealm[kRealmKey] = realm;
    plat::Error ignored;
    if (const auto realmUser = firstUser(dao.get(inRealm, userRecord(), &ignored)))
      user->setRealmExInfo(realmUser->realmExInfo());
  }
  return user;
}

std::shared_ptr<UCUser> VORGManager::setCurrentNode(std::uint64_t nodeId, std::uint64_t orgId,
                                                    plat::Error* error) {
  const auto args = arguments(
      error, plat::Value::dictionary({{kOrgIDKey, static_cast<unsigned long long>(orgId)},
                                      {kUserIDKey, static_cast<unsigned long long>(currentUid())}}));
  if (!args) return nullptr;
  VORGServiceDao dao(vorg_paths::kSetCurrentNode);
  plat::Error failure;
  const plat::Value answer =
      dao.patch(plat::Value::dictionary({{kNodeIDKey, static_cast<unsigned long long>(nodeId)}}), *args,
                userRecord(), &failure);
  if (failure) return plat::setError(error, failure), nullptr;
  return firstUser(answer);
}

// ---- account operations

bool VORGManager::sendSMSCodeToUser(const std::string& mobile, std::int64_t operationType,
                                    const std::optional<std::string>& orgName, plat::Error* error) {
  if (mobile.empty()) return plat::setError(error, argumentError()), false;
  const auto args = arguments(error);
  if (!args) return false;
  plat::Value body =
      plat::Value::dictionary({{"mobile", mobile}, {"op_type", static_cast<long long>(operationType)}});
  if (orgName && !orgName->empty()) body["org_name"] = *orgName;
  VORGServiceDao dao(vorg_paths::kSendSMSCode);
  plat::Error failure;
  dao.post(body, *args, ModelClass::notRead(), &failure);
  plat::setError(error, failure);
  return !failure;
}

bool VORGManager::resetPassword(const std::string& newPassword, const std::string& mobile,
                                const std::string& smsCode, const std::optional<std::string>& orgName,
                                plat::Error* error) {
  if (newPassword.empty() || mobile.empty() || smsCode.empty())
    return plat::setError(error, argumentError()), false;
  const auto args = arguments(error);
  if (!args) return false;
  plat::Value body = plat::Value::dictionary(
      {{"mobile", mobile}, {"mobile_code", smsCode}, {"new_password", digest(newPassword)}});
  if (orgName) body["org_name"] = *orgName;
  VORGServiceDao dao(vorg_paths::kResetPassword);
  dao.setCarriesCredential(serviceAddresses());
  plat::Error failure;
  dao.put(body, *args, ModelClass::notRead(), &failure);
  plat::setError(error, failure);
  return !failure;
}

// ---- the request hook

bool VORGManager::isServiceHost(const std::string& url) {
  return plat::CredentialPolicy::mayCarryCredentials(url, serviceAddresses());
}

void VORGManager::HandleBeforeRequest(plat::URLRequest& request) {
  // The header names the organisation to its own services only.
  if (name_.empty() || !isServiceHost(request.url)) return;
  plat::HTTPHeaderFields fields = request.headers;
  fields[kHeaderName] = name_;
  request.headers = std::move(fields);
}
