// Sign-in with an outside platform's account, through the injected ability.
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "net/ZXURestRequestOperationManager.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCManagerState.h"
#include "usercenter/sdk/UCShareObject.h"
#include "usercenter/sdk/UCThirdAuthorizationHelper.h"
#include "usercenter/sdk/UCThirdLoginDao.h"
#include "usercenter/sdk/UCThirdPartyLoginAbility.h"

namespace {

plat::Error argumentError(void (*make)(plat::Error*)) {
  plat::Error error;
  make(&error);
  return error;
}

void putIfSet(plat::Value& body, const char* key, const std::optional<std::string>& value) {
  if (value && !zxu_stringIsEmpty(*value)) body[key] = *value;
}

using Exchange = std::function<void(const std::shared_ptr<UCLoginResponse>& response,
                                    UCManager::LoginSuccess success, UCManager::Failure failure)>;

// Posts the exchange and installs the answer through `install`, which answers the caller.
void postExchange(const std::string& url, const plat::Value& body, Exchange install,
                  UCManager::LoginSuccess success, UCManager::Failure failure) {
  // The outside platform's token signs in as well as a password does.
  UCShareObject::restDaoManager()->POST(
      url, body, uc_carriesCredential(), uc_session::loginResponseClass(),
      [install, success, failure](const ZXUHTTPRequestOperationPtr&, const plat::Value& answer) {
        const auto response = answer.as<UCLoginResponse>();
        if (!response || !response->isSignIn()) {
          if (failure) failure(argumentError(response ? uc_loginFailureError : uc_invalidTokenError));
          return;
        }
        install(response, success, failure);
      },
      [failure](const ZXUHTTPRequestOperationPtr&, const plat::Error& error) {
        if (failure) failure(error);
      });
}

}  // namespace

bool UCManager::injectThirdLoginAbility(std::shared_ptr<UCThirdPartyLoginAbility> ability) {
  if (!ability) return false;
  auto& s = uc_session::state();
  const std::lock_guard lock(s.mutex);
  if (s.thirdLoginAbility) {
    ZXU_LOG_ERROR("第三方登录注入: 已完成注入，无法再次注入");
    return false;
  }
  s.thirdLoginAbility = std::move(ability);
  return true;
}

std::shared_ptr<UCThirdPartyLoginAbility> UCManager::thirdLoginer() {
  std::shared_ptr<UCThirdPartyLoginAbility> ability;
  {
    auto& s = uc_session::state();
    const std::lock_guard lock(s.mutex);
    ability = s.thirdLoginAbility;
  }
  if (!ability) ZXU_LOG_ERROR("{}", kNoThirdLoginAbilityLog);
  return ability;
}

bool UCManager::handleOpenURL(const std::string& url) {
  const auto ability = thirdLoginer();
  return ability && ability->handleOpenURL(url);
}

void UCManager::getThirdLoginUserInfo(const UCThirdLoginParam& param,
                                      std::function<void(const plat::Value&)> completion) {
  if (const auto ability = thirdLoginer()) ability->getUserInfo(param, std::move(completion));
}

void UCManager::thirdLogin(const UCThirdLoginParam& param, AuthorizeCompletion authorizeCompletion,
                           LoginSuccess success, Failure failure) {
  // Nothing goes unanswered: argument errors reach the authorise block, or the failure block.
  const auto refuse = [&](const plat::Error& error) {
    if (authorizeCompletion) {
      authorizeCompletion(param.thirdPlatformType, error);
    } else if (failure) {
      failure(error);
    }
  };
  if (zxu_stringIsEmpty(param.appKey)) {
    ZXU_LOG_ERROR("UCSDK：thirdLoginWithEmptyAppKey");
    return refuse(argumentError(uc_requireArgumentError));
  }
  if (!UCThirdAuthorizationHelper::serverDefinition(param.thirdPlatformType))
    return refuse(argumentError(uc_invalidArgumentError));
  const auto ability = thirdLoginer();
  if (!ability)
    return refuse(plat::Error::withDescription(kThirdAuthorizationErrorDomain, 0, kNoThirdLoginAbilityLog));
  ability->authorize(param, [param, authorizeCompletion, success,
                             failure](const UCThirdAuthrizationResult& result) {
    if (!result.isAuthorized) {
      if (authorizeCompletion)
        authorizeCompletion(result.thirdPlatformType, result.authError
                                                          ? result.authError
                                                          : plat::Error(kThirdAuthorizationErrorDomain, 0));
      return;
    }
    // The outside access token is a secret: only the platform and the open id are logged.
    ZXU_LOG_DEBUG("UCSDK：第三方授权成功，平台【{}】，openId【{}】", result.thirdPlatformType, result.openId);
    if (authorizeCompletion) authorizeCompletion(result.thirdPlatformType, plat::Error());
    thirdLogin(param, result, success, failure);
  });
}

void UCManager::thirdLogin(const UCThirdLoginParam& param, const UCThirdAuthrizationResult& result,
                           LoginSuccess success, Failure failure) {
  const auto serverText = UCThirdAuthorizationHelper::serverDefinition(param.thirdPlatformType);
  std::string api;
  plat::Error error;
  if (!serverText || zxu_stringIsEmpty(param.appKey) || !uc_session::apiURL(api, &error)) {
    if (failure) failure(argumentError(serverText ? uc_requireArgumentError : uc_invalidArgumentError));
    return;
  }
  plat::Value body = plat::Value::dictionary({{"open_id", result.openId},
                                              {"app_id", param.appKey},
                                              {"source_plat", *serverText},
                                              {"third_access_token", result.accessToken}});
  putIfSet(body, "org_name", param.organizationName);
  putIfSet(body, "realm", param.realm);
  putIfSet(body, "imei", param.imei);
  putIfSet(body, "device_type", param.deviceType);
  putIfSet(body, "device_desc", param.deviceDesc);
  const auto platform = param.thirdPlatformType;
  const auto asked = uc_session::ask();
  postExchange(
      api + "/third_tokens", body,
      [platform, asked](const std::shared_ptr<UCLoginResponse>& response, LoginSuccess success,
                        Failure failure) {
        handleLoginSuccess(
            response,
            UCThirdAuthorizationHelper::getThirdPlatformAccountNameForUserId(response->userID(), platform),
            UCThirdAuthorizationHelper::accountType(platform), asked, std::move(success), std::move(failure));
      },
      std::move(success), std::move(failure));
}

void UCManager::thirdLoginWithOpenID(const std::optional<std::string>& openID,
                                     const std::optional<std::string>& appID,
                                     const std::optional<std::string>& sourcePlatform,
                                     const std::optional<std::string>& thirdAccessToken, LoginSuccess success,
                                     Failure failure) {
  const std::string serverText = sourcePlatform.value_or("");
  const auto platform = UCThirdAuthorizationHelper::platformTypeOfServerDefinition(serverText);
  if (!platform) {
    if (failure) failure(argumentError(uc_invalidArgumentError));
    return;
  }
  const plat::Value body = plat::Value::dictionary({{"open_id", openID.value_or("")},
                                                    {"app_id", appID.value_or("")},
                                                    {"source_plat", serverText},
                                                    {"third_access_token", thirdAccessToken.value_or("")}});
  const auto dao = std::make_shared<UCThirdLoginDao>();
  dao->setCarriesCredential(uc_credentialHosts());
  const auto asked = uc_session::ask();
  dao->postAsynchronous(
      body, plat::Value::dictionary(), uc_session::loginResponseClass(),
      [dao, serverText, platform, asked, success, failure](const plat::Value& answer) {
        const auto response = answer.as<UCLoginResponse>();
        if (!response || !response->isSignIn()) {
          if (failure) failure(argumentError(response ? uc_loginFailureError : uc_invalidTokenError));
          return;
        }
        handleLoginSuccess(response, UCThirdAuthorizationHelper::accountName(serverText, response->userID()),
                           UCThirdAuthorizationHelper::accountType(*platform), asked, success, failure);
      },
      [dao, failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}
