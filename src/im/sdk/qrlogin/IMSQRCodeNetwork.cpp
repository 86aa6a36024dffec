#include "im/sdk/qrlogin/IMSQRCodeNetwork.h"

#include <charconv>
#include <mutex>

#include "foundation/ZXULog.h"
#include "foundation/ZXULogMasking.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/qrlogin/IMSQRCodeGetAppinfoDao.h"
#include "im/sdk/qrlogin/IMSQRCodeTokenCloneDao.h"
#include "im/sdk/qrlogin/IMSQRCodeUri.h"
#include "net/ModelRecords.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"
#include "platform/files/Keychain.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLRequest.h"
#include "rest/NSURL+VXRHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::mutex clientMutex;
std::shared_ptr<ZXUHttpRequestOperationManager> client;

plat::Error codeError(const char* code) {
  return HTTPOperationHelper::errorWithCode(code);
}

plat::HTTPHeaderFields jsonHeaders(const plat::HTTPHeaderFields& headers) {
  plat::HTTPHeaderFields fields = headers;
  fields["Content-Type"] = "application/json";
  fields["Accept"] = "application/json";
  return fields;
}

// A failed PATCH: the server's own code when its answer is a JSON object carrying one.
plat::Error patchError(const ZXUHTTPRequestOperationPtr& operation) {
  if (operation) {
    const plat::Value body = plat::Value::fromJSON(operation->responseString());
    const plat::Value& code = body["code"];
    if (body.isDictionary() && code.isString() && !code.asString()->empty())
      return HTTPOperationHelper::errorWithCode(*code.asString());
  }
  return codeError(IMSQRCodeNetwork::kRequestErrorCode);
}

void patchChannel(const std::string& address, const plat::Value& body, bool logAnswers,
                  IMSQRCodeNetwork::Completion completion) {
  auto shared = std::make_shared<IMSQRCodeNetwork::Completion>(std::move(completion));
  // The confirmation hands the channel the token clone: the patches go to the QR service only, on
  // every hop.
  IMSQRCodeNetwork::httpClient()->PATCH(
      address, body,
      ZXUHttpRequestOperationManager::CarriesCredential{{IMSQRCodeUri::qrBase()}, &jsonHeaders},
      [shared, logAnswers](const ZXUHTTPRequestOperationPtr& operation, const plat::Value& answer) {
        if (logAnswers) ZXU_LOG_INFO("JSON: {}", zxu_maskedValue(answer).description());
        // Nothing of the answer is read, but only no body or an object is the channel's own.
        plat::Error bad;
        model_records::answerOf(ModelClass::notRead(), operation.get(), &bad);
        if (*shared)
          (*shared)(bad ? std::optional<plat::Error>(codeError(IMSQRCodeNetwork::kRequestErrorCode))
                        : std::nullopt);
      },
      [shared, logAnswers](const ZXUHTTPRequestOperationPtr& operation, const plat::Error&) {
        if (logAnswers)
          ZXU_LOG_ERROR("Error: {}", operation ? zxu_maskedBody(operation->responseString()) : std::string());
        if (*shared) (*shared)(patchError(operation));
      });
}

std::shared_ptr<UCMacToken> signedInToken() {
  const auto user = UCManager::getCurrentUser();
  auto token = user ? user->macToken() : nullptr;
  return token && !token->accessToken().empty() ? token : nullptr;
}

void keep(plat::Keychain& keychain, const char* item, const std::string& value) {
  if (value.empty())
    ZXU_LOG_IF_NOT_WRITTEN(keychain.remove(IMSQRCodeNetwork::kKeychainService, item),
                           "the keychain keeps its earlier value");
  else
    ZXU_LOG_IF_NOT_WRITTEN(keychain.setString(IMSQRCodeNetwork::kKeychainService, item, value),
                           "the keychain keeps its earlier value");
}

void keepClone(const IMSQRCodeTokenClone& clone) {
  auto keychain = plat::Keychain::shared();
  keep(*keychain, IMSQRCodeNetwork::kUIDKey,
       clone.user_id == 0 ? std::string() : std::to_string(clone.user_id));
  keep(*keychain, IMSQRCodeNetwork::kAccessTokenKey, clone.access_token);
  keep(*keychain, IMSQRCodeNetwork::kExpiresAtKey, clone.expires_at);
  keep(*keychain, IMSQRCodeNetwork::kMacKeyKey, clone.mac_key);
  keep(*keychain, IMSQRCodeNetwork::kRefreshTokenKey, clone.refresh_token);
}

}  // namespace

bool IMSQRCodeNetwork::isValidChannelId(std::string_view channelId) {
  if (channelId.empty() || channelId.size() > kMaxChannelIdLength) return false;
  for (const char c : channelId) {
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

std::optional<std::string> IMSQRCodeNetwork::channelAddress(std::string_view channelId, plat::Error* error) {
  const auto refuse = [error](const char* code) -> std::optional<std::string> {
    if (error) *error = codeError(code);
    return std::nullopt;
  };
  if (!isValidChannelId(channelId)) return refuse(kInvalidChannelCode);
  // The channel is handed the token clone: the credential rule decides, with the configured
  // QR service as the one host.
  const std::string base = IMSQRCodeUri::qrBase();
  if (!plat::CredentialPolicy::mayCarryCredentials(base, {base})) {
    ZXU_LOG_ERROR("the QR transfer service is not an https address; nothing is sent");
    return refuse(kInsecureServiceCode);
  }
  return base + "/api/channels/" + plat::percentEscapePathSegment(channelId);
}

std::shared_ptr<ZXUHttpRequestOperationManager> IMSQRCodeNetwork::httpClient() {
  std::lock_guard lock(clientMutex);
  if (!client) {
    client = std::make_shared<ZXUHttpRequestOperationManager>();
    plat::ResetRegistry::addOnce<&IMSQRCodeNetwork::resetHttpClient>();
    client->requestSerializer()->setTimeoutInterval(kTimeoutInterval);
  }
  return client;
}

void IMSQRCodeNetwork::resetHttpClient() {
  std::lock_guard lock(clientMutex);
  client.reset();
}

std::optional<IMSQRCodeTokenClone> IMSQRCodeNetwork::storedTokenClone() {
  const auto keychain = plat::Keychain::shared();
  const auto text = [&](const char* item) {
    return keychain->getString(kKeychainService, item).value_or("");
  };
  IMSQRCodeTokenClone clone;
  clone.access_token = text(kAccessTokenKey);
  if (clone.access_token.empty()) return std::nullopt;
  const std::string uid = text(kUIDKey);
  std::from_chars(uid.data(), uid.data() + uid.size(), clone.user_id);
  clone.expires_at = text(kExpiresAtKey);
  clone.mac_key = text(kMacKeyKey);
  clone.refresh_token = text(kRefreshTokenKey);
  return clone;
}

void IMSQRCodeNetwork::patchUserinfo(const std::string& channelId, Completion completion) const {
  plat::Error error;
  const auto address = channelAddress(channelId, &error);
  const auto user = UCManager::getCurrentUser();
  const auto profile = user ? user->user() : nullptr;
  if (!address || !profile) {
    if (completion) completion(address ? codeError(kRequestErrorCode) : error);
    return;
  }
  const plat::Value body = plat::Value::dictionary(
      {{"nick_name", profile->nickName()}, {"user_id", std::to_string(profile->uid())}});
  patchChannel(*address, body, true, std::move(completion));
}

void IMSQRCodeNetwork::patchConfirm(const std::string& channelId, Completion completion) const {
  plat::Error error;
  const auto address = channelAddress(channelId, &error);
  const auto clone = address ? storedTokenClone() : std::nullopt;
  if (!address || !clone) {
    if (completion) completion(address ? codeError(kRequestErrorCode) : error);
    return;
  }
  const plat::Value body = plat::Value::dictionary({{"mac_key", clone->mac_key},
                                                    {"access_token", clone->access_token},
                                                    {"user_id", clone->user_id},
                                                    {"refresh_token", clone->refresh_token},
                                                    {"expires_at", clone->expires_at}});
  patchChannel(*address, body, false, std::move(completion));
}

void IMSQRCodeNetwork::getGroupQRCodeASync(std::uint64_t groupId, const std::optional<std::string>& size,
                                           ImageBlock block) const {
  const std::string address = IMSQRCodeUri::groupBase() + "/groups/" + std::to_string(groupId) + "/qrcode";
  const std::string sizeText = size && !size->empty() ? *size : kDefaultQRCodeSize;
  auto shared = std::make_shared<ImageBlock>(std::move(block));
  httpClient()->DOWNLOAD(
      address, plat::Value::dictionary({{"size", sizeText}}), nullptr,
      [shared](const ZXUHTTPRequestOperationPtr&, const plat::Value& answer) {
        if (!*shared) return;
        if (!answer.isData() || answer.asData()->empty()) return (*shared)(std::nullopt, false);
        plat::Error decodeError;
        plat::Image image = plat::Image::decode(*answer.asData(), 1, &decodeError);
        (*shared)(decodeError ? std::nullopt : std::optional<plat::Image>(std::move(image)), true);
      },
      [shared](const ZXUHTTPRequestOperationPtr&, const plat::Error&) {
        if (*shared) (*shared)(std::nullopt, false);
      });
}

namespace {

// An application's information: one record, or a list whose first record is it; every record
// read by the information's fields.
const ims_answer::Declaration& appinfoAnswer() {
  static const ims_answer::Declaration declared(ModelClass::shape(
      "IMSQRCodeAppinfo", AnswerRoot::ObjectOrList,
      [](const plat::Value& json, plat::Error*) { return IMSQRCodeAppinfo::fromJSON(json).has_value(); }));
  return declared;
}

}  // namespace

void IMSQRCodeNetwork::getAppinfo(const std::string& channelId,
                                  std::function<void(const IMSQRCodeAppinfo&)> success,
                                  Failure failure) const {
  plat::Error error;
  if (!channelAddress(channelId, &error)) {
    if (failure) failure(error);
    return;
  }
  auto dao = std::make_shared<IMSQRCodeGetAppinfoDao>();
  dao->getAsynchronous(
      plat::Value::dictionary({{"channel_id", channelId}}), appinfoAnswer(),
      [dao, success = std::move(success), failure](const plat::Value& answer) {
        ZXU_LOG_INFO("appinfo responseObject:{}", zxu_maskedValue(answer).description());
        const plat::Value& entry = answer.isArray() && !answer.asArray()->empty() ? answer[0] : answer;
        const auto info = IMSQRCodeAppinfo::fromJSON(entry);
        if (!info) {
          if (failure) failure(codeError(kRequestErrorCode));
          return;
        }
        if (success) success(*info);
      },
      [dao, failure](const plat::Error& restError) {
        if (failure) failure(restError);
      });
}

void IMSQRCodeNetwork::postTokenCloneSuccessBlock(std::function<void(const IMSQRCodeTokenClone&)> success,
                                                  Failure failure) const {
  const auto token = signedInToken();
  if (!token) {
    ZXU_LOG_ERROR("no signed-in user's token to clone");
    if (failure) failure(codeError(kRequestErrorCode));
    return;
  }
  const std::string accessToken = token->accessToken();
  // The clone request carries the access token in its address and its signature in the body.
  const std::string base = IMSQRCodeUri::userCenterBase();
  if (!plat::CredentialPolicy::mayCarryCredentials(base, {base})) {
    ZXU_LOG_ERROR("the user centre for the token clone is not an https address; nothing is sent");
    if (failure) failure(codeError(kInsecureServiceCode));
    return;
  }
  // Only signed, never sent: the user centre checks the signature of this request.
  const plat::URLRequest signing(
      base + "/tokens/" + plat::percentEscapePathSegment(accessToken) + "/actions/clone", "POST");
  const plat::Value mac = plat::Value::fromJSON(UCManager::generateMACContentWithRequest(signing, 1));
  const auto text = [&mac](const char* key) {
    const plat::Value& member = mac[key];
    return member.isString() ? *member.asString() : std::string();
  };
  const plat::Value body = plat::Value::dictionary({{"mac", text("mac")},
                                                    {"nonce", text("nonce")},
                                                    {"http_method", "POST"},
                                                    {"request_uri", vxr_resourceURI(signing.url)},
                                                    {"host", vxr_resourceHost(signing.url)}});
  auto dao = std::make_shared<IMSQRCodeTokenCloneDao>();
  dao->postAsynchronous(
      body, plat::Value::dictionary({{"access_token", accessToken}}),
      ims_answer::record<IMSQRCodeTokenClone>("IMSQRCodeTokenClone"),
      [dao, success = std::move(success), failure](const plat::Value& answer) {
        // The answer is a credential: it is not logged.
        const auto clone = IMSQRCodeTokenClone::fromJSON(answer);
        if (!clone) {
          if (failure) failure(codeError(kRequestErrorCode));
          return;
        }
        keepClone(*clone);
        if (success) success(*clone);
      },
      [dao, failure](const plat::Error& restError) {
        if (failure) failure(restError);
      });
}
