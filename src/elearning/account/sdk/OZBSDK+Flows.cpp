// The steps behind the network operations of OZBSDK: the checks each makes, the service calls it
// chains and how each answer is read.

#include <cmath>

#include "elearning/account/sdk/NSString+Validate.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/WebManager.h"
#include "foundation/ZXULog.h"
#include "net/ModelJSONAdapter.h"
#include "platform/base/Base64.h"
#include "platform/dispatch/Clock.h"
#include "platform/files/Keychain.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLError.h"

namespace {

constexpr const char* kResponseType = "token";

plat::Error sdkError(long long code, const std::string& text) {
  return plat::Error::withDescription(OZBSDK::kErrorDomain, code, text);
}
plat::Error unknownError() {
  return sdkError(OZBSDK::kErrorUnknown, "Unknown Error.");
}
plat::Error noTokenError() {
  return sdkError(OZBSDK::kErrorNoToken, "There have no valid access token.");
}
plat::Error noConnectionError() {
  return sdkError(OZBSDK::kErrorNoConnection, "A connection failure occurred.");
}
plat::Error clientError() {
  return sdkError(OZBSDK::kErrorClientInvalid, "Client id or client secret invalid.");
}
plat::Error emptyError(const std::string& text) {
  return sdkError(OZBSDK::kErrorEmptyArgument, text);
}
plat::Error cannotEncryptError() {
  return sdkError(OZBSDK::kErrorCannotEncrypt, "Password can not be encrypted.");
}

// What a caller hears of a transport's error: an answer of another shape than its call's
// declaration is the SDK's unknown error, the transport's own errors pass unchanged.
plat::Error reported(const plat::Error& error) {
  return error.domain == ModelJSONAdapter::kErrorDomain ? unknownError() : error;
}

std::optional<std::string> textOf(const plat::Value& value) {
  if (const auto* text = value.asString()) return *text;
  return std::nullopt;
}

// The envelope of every answer: "Code" (0 when absent), "Message" ("" when absent or null) and
// "Data" (null when null).
struct Answer {
  long long code = 0;
  std::string message;
  plat::Value data;
};

Answer readAnswer(const plat::Value& answer) {
  Answer read;
  read.code = answer["Code"].integerValue();
  const plat::Value& message = answer["Message"];
  read.message = message.isString() ? *message.asString() : (message.isNumber() ? message.stringValue() : "");
  read.data = answer["Data"];
  return read;
}

// The common answer routine: the answer of Code 0, or the failure reported.
std::optional<Answer> accepted(const plat::Value& answer, const plat::Error& error,
                               const OZBSDK::Failure& failure) {
  if (error) {
    failure(reported(error));
    return std::nullopt;
  }
  if (!answer.isDictionary()) {
    failure(unknownError());
    return std::nullopt;
  }
  Answer read = readAnswer(answer);
  if (read.code != 0) {
    failure(sdkError(read.code, read.message));
    return std::nullopt;
  }
  return read;
}

// The transport bound to the state's base address, or the failure reported (the platform's
// bad-address error) when the address is not absolute.
std::shared_ptr<WebManager> transport(const std::shared_ptr<OZBSDK>& state, const OZBSDK::Failure& failure) {
  auto manager = WebManager::sharedManager(state->isDebug(), state->baseUrlUserApi());
  if (!manager)
    failure(plat::makeURLError(plat::kURLErrorBadURL, state->baseUrlUserApi(), "unsupported URL"));
  return manager;
}

bool registered(const std::shared_ptr<OZBSDK>& state) {
  return isNotBlank(state->appID()) && isNotBlank(state->appSecret());
}

plat::Value storedUserInfo() {
  plat::Value info = plat::Value::dictionary();
  if (auto user = OZBSDK::userInfo()) info.set(OZBSDK::kUserInfoKey, plat::Value(std::move(user)));
  return info;
}

// A verification-code picture from the service's Base64 text, bounded before it is decoded.
std::optional<plat::Image> codeImage(const plat::Value& text) {
  const auto* base64 = text.asString();
  if (base64 == nullptr || !isNotBlank(*base64) || base64->size() > OZBSDK::kMaxCodeImageText)
    return std::nullopt;
  const auto bytes = plat::base64Decode(*base64);
  if (!bytes) return std::nullopt;
  plat::Image image = plat::Image::decodeBounded(*bytes, OZBSDK::kMaxCodeImagePixels);
  if (image.isEmpty()) return std::nullopt;
  return image;
}

// Every callback is called at most once and may be empty.
OZBSDK::Success guarded(OZBSDK::Success success) {
  return [success = std::move(success)](const plat::Value& info) {
    if (success) success(info);
  };
}
OZBSDK::Failure guarded(OZBSDK::Failure failure) {
  return [failure = std::move(failure)](const plat::Error& error) {
    if (failure) failure(error);
  };
}

std::pair<OZBSDK::Success, OZBSDK::Failure> forwardTo(OZBSDK::Delegate delegate, long long responseType) {
  return {[delegate, responseType](const plat::Value& info) {
            if (delegate) delegate->didReceiveSuccessWithResponseType(responseType, info);
          },
          [delegate, responseType](const plat::Error& error) {
            if (delegate) delegate->didReceiveFailWithResponseType(responseType, error);
          }};
}

}  // namespace

struct OZBSDKFlows {
  // Every token that arrives is stored here, and its age counts from its arrival.
  static void storeToken(const OZBTokenObject& token) {
    plat::Error error;
    const auto data = OZBSDK::arrivedTokenData(token);
    if (data && plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService,
                                              OZBSDK::kTokenItemName, *data, &error)) {
      OZBSDK::tokenArrived(token);
      return;
    }
    ZXU_LOG_ERROR("account service: the token could not be stored (code {})", error.code);
  }

  // The user query: stores the user of a Code-0 answer and reports it.
  static void queryUser(const std::string& accessToken, OZBSDK::Success success, OZBSDK::Failure failure) {
    const auto manager = transport(OZBSDK::sharedInstance(), failure);
    if (!manager) return;
    manager->userInfoWithToken(
        accessToken, [success, failure](const plat::Value& answer, const plat::Error& error) {
          const auto read = accepted(answer, error, failure);
          if (!read) return;
          if (!read->data.isDictionary()) return failure(unknownError());
          const auto user = OZBUserObject::fromUserAnswer(read->data);
          if (!OZBSDK::saveUserInfo(*user))
            ZXU_LOG_ERROR("account service: the user record could not be stored");
          success(plat::Value::dictionary({{OZBSDK::kUserInfoKey, plat::Value(user)}}));
        });
  }

  // A Code-0 token answer: store the token, then query the user with it.
  static void tokenAnswered(const Answer& read, const OZBSDK::Success& success,
                            const OZBSDK::Failure& failure) {
    const auto token = OZBTokenObject::fromTokenAnswer(read.data);
    storeToken(token);
    queryUser(token.accessToken.value_or(""), success, failure);
  }

  // The answer of a password or outside-token sign-in.
  static void signInAnswered(const std::shared_ptr<OZBSDK>& state, const plat::Value& answer,
                             const plat::Error& error, const OZBSDK::Success& success,
                             const OZBSDK::Failure& failure) {
    if (error) return failure(reported(error));
    if (!answer.isDictionary()) return failure(unknownError());
    const Answer read = readAnswer(answer);
    if (read.code == 0) {
      if (!read.data.isDictionary()) return failure(unknownError());
      state->setSessionID("");
      return tokenAnswered(read, success, failure);
    }
    plat::Error refusal = sdkError(read.code, read.message);
    if (!read.data.isNull()) {
      plat::Value picture;  // a null value: no code is required, or its picture is unusable
      if (read.data["HasCode"].boolValue()) {
        if (const auto image = codeImage(read.data["Image"])) picture = plat::ImageObject::value(*image);
        state->setSessionID(textOf(read.data["SessionId"]).value_or(""));
      }
      refusal.userInfo.set(OZBSDK::kVerifyCodeImageKey, picture);
    }
    failure(refusal);
  }
};

void OZBSDK::loginWithSuccess(Success success, Failure failure) {
  success = guarded(std::move(success));
  failure = guarded(std::move(failure));
  const auto state = sharedInstance();
  const auto token = ozbTokenObj();
  if (!token || !isNotEmpty(token->accessToken)) return failure(noTokenError());
  if (state->isValid4Server()) return validTokenWithSuccess(std::move(success), std::move(failure));
  const auto manager = transport(state, failure);
  if (!manager) return;
  if (!manager->isConn()) return failure(noConnectionError());
  state->setIsValid4Server(true);
  manager->validToken(
      *token->accessToken, [state, success, failure](const plat::Value& answer, const plat::Error& error) {
        if (error) {
          // Not asked, so the next sign-in asks again.
          state->setIsValid4Server(false);
          return failure(reported(error));
        }
        const auto read = accepted(answer, error, failure);
        if (!read) return;
        if (read->data.isNull()) {
          const auto stored = ozbTokenObj();
          return refreshToken(stored ? stored->refreshToken.value_or("") : "", success, failure);
        }
        if (!read->data.isDictionary()) return failure(unknownError());
        OZBSDKFlows::storeToken(OZBTokenObject::fromTokenAnswer(read->data));
        success(storedUserInfo());
      });
}

void OZBSDK::validTokenWithSuccess(Success success, Failure failure) {
  success = guarded(std::move(success));
  failure = guarded(std::move(failure));
  const auto token = ozbTokenObj();
  if (!token) return failure(noTokenError());
  if (accessTokenHasExpire()) return refreshToken(token->refreshToken.value_or(""), success, failure);
  success(storedUserInfo());
}

void OZBSDK::refreshToken(const std::string& refreshToken, Success success, Failure failure) {
  success = guarded(std::move(success));
  failure = guarded(std::move(failure));
  const auto state = sharedInstance();
  if (!registered(state)) return failure(clientError());
  if (!isNotBlank(refreshToken)) return failure(noTokenError());
  const auto manager = transport(state, failure);
  if (!manager) return;
  manager->refreshToken(refreshToken, "refresh_token", kResponseType, terminalCode(), state->appID(),
                        state->appSecret(),
                        [success, failure](const plat::Value& answer, const plat::Error& error) {
                          const auto read = accepted(answer, error, failure);
                          if (!read) return;
                          if (!read->data.isDictionary()) return failure(unknownError());
                          OZBSDKFlows::tokenAnswered(*read, success, failure);
                        });
}

void OZBSDK::loginWithUserName(const std::string& userName, const std::string& password,
                               const std::string& verifyCode, const std::string& solution, Success success,
                               Failure failure) {
  success = guarded(std::move(success));
  failure = guarded(std::move(failure));
  const auto state = sharedInstance();
  if (!registered(state)) return failure(clientError());
  if (!isNotBlank(userName)) return failure(emptyError("Username must not be empty."));
  if (!isNotBlank(password)) return failure(emptyError("Password must not be empty."));
  const auto manager = transport(state, failure);
  if (!manager) return;
  manager->getServerTime([=](const plat::Value& answer, const plat::Error& error) {
    const auto read = accepted(answer, error, failure);
    if (!read) return;
    const plat::Date now = getLongTimeStr(textOf(read->data["Now"]));
    state->setServerTimeStamp(static_cast<std::int64_t>(now.secondsSince1970) * 1000);
    const auto encrypted = rsaPasswordConvert(password);
    if (!encrypted) return failure(cannotEncryptError());
    const auto sender = transport(state, failure);
    if (!sender) return;
    if (!sender->isConn()) return failure(noConnectionError());
    sender->loginWithUsername(userName, *encrypted, verifyCode, solution, state->sessionID(), "password",
                              kResponseType, terminalCode(), state->appID(), state->appSecret(),
                              [state, success, failure](const plat::Value& answer, const plat::Error& error) {
                                OZBSDKFlows::signInAnswered(state, answer, error, success, failure);
                              });
  });
}

void OZBSDK::loginWithUserName(const std::string& userName, const std::string& password,
                               const std::string& verifyCode, Success success, Failure failure) {
  loginWithUserName(userName, password, verifyCode, std::string(), std::move(success), std::move(failure));
}

void OZBSDK::loginWithThirdToken(const std::string& thirdToken, const std::string& solution, Success success,
                                 Failure failure) {
  success = guarded(std::move(success));
  failure = guarded(std::move(failure));
  const auto state = sharedInstance();
  if (!registered(state)) return failure(clientError());
  if (!isNotBlank(thirdToken)) return failure(emptyError("Third token must not be empty."));
  if (!isNotBlank(solution)) return failure(emptyError("Solution must not be empty."));
  const auto manager = transport(state, failure);
  if (!manager) return;
  if (!manager->isConn()) return failure(noConnectionError());
  manager->loginWithThirdToken(
      thirdToken, solution, "thirdtoken", kResponseType, terminalCode(), state->appID(), state->appSecret(),
      [state, success, failure](const plat::Value& answer, const plat::Error& error) {
        OZBSDKFlows::signInAnswered(state, answer, error, success, failure);
      });
}

void OZBSDK::queryUserInfoWithToken(const std::string& accessToken, Success success, Failure failure) {
  OZBSDKFlows::queryUser(accessToken, guarded(std::move(success)), guarded(std::move(failure)));
}

void OZBSDK::verifycodeWithSuccess(Success success, Failure failure) {
  success = guarded(std::move(success));
  failure = guarded(std::move(failure));
  const auto state = sharedInstance();
  if (!isNotBlank(state->appID())) return failure(sdkError(kErrorClientInvalid, "Client id invalid."));
  const auto manager = transport(state, failure);
  if (!manager) return;
  if (!manager->isConn()) return failure(noConnectionError());
  manager->verifyCodeWithAppID(
      state->appID(), [state, success, failure](const plat::Value& answer, const plat::Error& error) {
        const auto read = accepted(answer, error, failure);
        if (!read) return;
        auto code = std::make_shared<OZBVerifyCodeObject>();
        code->statusCode = 0;
        code->message = textOf(answer["Message"]).value_or("");
        code->hasCode = read->data["HasCode"].boolValue();
        code->sessionID = textOf(read->data["SessionId"]);
        if (isNotBlank(code->sessionID)) state->setSessionID(*code->sessionID);
        if (const auto image = codeImage(read->data["Image"])) code->verifyCodeImage = *image;
        success(plat::Value::dictionary({{kVerifyCodeKey, plat::Value(code)}}));
      });
}

void OZBSDK::changePassword(const std::string& oldPassword, const std::string& newPassword,
                            const std::string& solution, Success success, Failure failure) {
  success = guarded(std::move(success));
  failure = guarded(std::move(failure));
  const auto state = sharedInstance();
  if (!registered(state)) return failure(clientError());
  if (!isNotBlank(oldPassword)) return failure(emptyError("old password must not be empty."));
  if (!isNotBlank(newPassword)) return failure(emptyError("new password must not be empty."));
  const auto token = accessToken();
  if (!isNotEmpty(token)) return failure(noTokenError());
  const auto stamp = static_cast<std::int64_t>(std::trunc(plat::Clock::current().secondsSince1970())) * 1000;
  const auto oldEncrypted = state->encrypt(oldPassword, stamp);
  const auto newEncrypted = state->encrypt(newPassword, stamp);
  if (!oldEncrypted || !newEncrypted) return failure(cannotEncryptError());
  const auto manager = transport(state, failure);
  if (!manager) return;
  if (!manager->isConn()) return failure(noConnectionError());
  manager->changePwdWithToken(*token, *oldEncrypted, *newEncrypted, solution,
                              [success, failure](const plat::Value& answer, const plat::Error& error) {
                                if (error) return failure(reported(error));
                                if (!answer.isDictionary()) return failure(unknownError());
                                plat::Value info = plat::Value::dictionary();
                                if (!answer["Code"].isNull()) info.set(kCodeKey, answer["Code"]);
                                if (!answer["Message"].isNull()) info.set(kMessageKey, answer["Message"]);
                                success(info);
                              });
}

// --- Delegate forms ---

void OZBSDK::loginWithDelegate(Delegate delegate) {
  auto [success, failure] = forwardTo(std::move(delegate), OZBHttpRequestDelegate::kResponseTypeUser);
  loginWithSuccess(std::move(success), std::move(failure));
}

void OZBSDK::refreshToken(const std::string& refreshToken, Delegate delegate) {
  auto [success, failure] = forwardTo(std::move(delegate), OZBHttpRequestDelegate::kResponseTypeUser);
  OZBSDK::refreshToken(refreshToken, std::move(success), std::move(failure));
}

void OZBSDK::loginWithUserName(const std::string& userName, const std::string& password,
                               const std::string& verifyCode, const std::string& solution,
                               Delegate delegate) {
  auto [success, failure] = forwardTo(std::move(delegate), OZBHttpRequestDelegate::kResponseTypeUser);
  loginWithUserName(userName, password, verifyCode, solution, std::move(success), std::move(failure));
}

void OZBSDK::loginWithUserName(const std::string& userName, const std::string& password,
                               const std::string& verifyCode, Delegate delegate) {
  loginWithUserName(userName, password, verifyCode, std::string(), std::move(delegate));
}

void OZBSDK::loginWithThirdToken(const std::string& thirdToken, const std::string& solution,
                                 Delegate delegate) {
  auto [success, failure] = forwardTo(std::move(delegate), OZBHttpRequestDelegate::kResponseTypeUser);
  loginWithThirdToken(thirdToken, solution, std::move(success), std::move(failure));
}

void OZBSDK::queryUserInfoWithToken(const std::string& accessToken, Delegate delegate) {
  auto [success, failure] = forwardTo(std::move(delegate), OZBHttpRequestDelegate::kResponseTypeUser);
  queryUserInfoWithToken(accessToken, std::move(success), std::move(failure));
}

void OZBSDK::verifycode(Delegate delegate) {
  auto [success, failure] = forwardTo(std::move(delegate), OZBHttpRequestDelegate::kResponseTypeVerifyCode);
  verifycodeWithSuccess(std::move(success), std::move(failure));
}

void OZBSDK::changePassword(const std::string& oldPassword, const std::string& newPassword,
                            const std::string& solution, Delegate delegate) {
  auto [success, failure] =
      forwardTo(std::move(delegate), OZBHttpRequestDelegate::kResponseTypeChangePassword);
  changePassword(oldPassword, newPassword, solution, std::move(success), std::move(failure));
}
