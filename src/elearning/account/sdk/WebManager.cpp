#include "elearning/account/sdk/WebManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "elearning/account/sdk/NSString+Validate.h"
#include "elearning/account/sdk/OZBAnswerShapes.h"
#include "foundation/ZXULog.h"
#include "platform/app/Device.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/files/Bundle.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/HTTPOperationQueue.h"
#include "platform/net/HTTPRequestOperation.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLError.h"
#include "platform/notify/Reachability.h"

namespace {

constexpr const char* kTokenPath = "/v1/oauth/token";

std::string acceptLanguage() {
  const auto languages = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  std::string header;
  for (std::size_t i = 0; i < languages.size() && i < 6; ++i) {
    if (!header.empty()) header += ", ";
    char quality[8];
    std::snprintf(quality, sizeof quality, "%.1g", 1.0 - 0.1 * static_cast<double>(i));
    header += languages[i] + ";q=" + quality;
  }
  return header;
}

std::string userAgent() {
  const auto& bundle = plat::Bundle::main();
  const auto device = plat::Device::current();
  std::string version = bundle.shortVersion();
  if (version.empty()) version = bundle.build();
  char scale[16];
  std::snprintf(scale, sizeof scale, "%0.2f", device.screenScale);
  return bundle.bundleIdentifier() + "/" + version + " (" + device.model + "; " + device.systemName + " " +
         device.systemVersion + "; Scale/" + scale + ")";
}

std::shared_ptr<plat::HTTPResponseSerializer> answerSerializer() {
  auto serializer = std::make_shared<plat::JSONResponseSerializer>();
  auto types = serializer->acceptableContentTypes().value_or(std::set<std::string>{});
  types.insert("text/plain");
  types.insert("text/html");
  serializer->setAcceptableContentTypes(std::move(types));
  return serializer;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

struct WebManager::Impl {
  struct Pending {
    std::string method;
    std::string path;
    std::shared_ptr<plat::HTTPRequestOperation> operation;
    Completion block;
    plat::TimerHandle timeout;
  };

  std::string baseURL;
  plat::URL base;
  plat::HTTPOperationQueue queue;
  std::mutex mutex;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, Pending> pending;

  explicit Impl(plat::URL url) : baseURL(url.absoluteString()), base(std::move(url)) {}

  // Ends the request once: the first outcome wins, later ones (a cancellation after the time-out)
  // find nothing.
  void finish(std::uint64_t id, const plat::Value& answer, const plat::Error& error) {
    Pending ended;
    {
      std::lock_guard lock(mutex);
      const auto it = pending.find(id);
      if (it == pending.end()) return;
      ended = std::move(it->second);
      pending.erase(it);
    }
    ended.timeout.cancel();
    if (ended.block) ended.block(answer, error);
  }

  void timedOut(std::uint64_t id, const std::string& url) {
    std::shared_ptr<plat::HTTPRequestOperation> operation;
    {
      std::lock_guard lock(mutex);
      if (const auto it = pending.find(id); it != pending.end()) operation = it->second.operation;
    }
    if (!operation) return;
    finish(id, plat::Value(), plat::makeURLError(plat::kURLErrorTimedOut, url, "The request timed out."));
    operation->cancel();
  }

  std::vector<std::shared_ptr<plat::HTTPRequestOperation>> operationsFor(const std::string& method,
                                                                         const std::string* path) {
    std::vector<std::shared_ptr<plat::HTTPRequestOperation>> found;
    std::lock_guard lock(mutex);
    for (const auto& [id, request] : pending)
      if (request.method == method && (path == nullptr || request.path == *path))
        found.push_back(request.operation);
    return found;
  }
};

std::shared_ptr<WebManager> WebManager::sharedManager(bool /*debug*/, const std::string& baseUrl) {
  return plat::SharedInstance<WebManager>::get([&] { return initWithBaseURL(baseUrl); });
}

std::shared_ptr<WebManager> WebManager::existingManager() {
  return plat::SharedInstance<WebManager>::peek();
}

std::shared_ptr<WebManager> WebManager::initWithBaseURL(const std::string& baseUrl) {
  auto url = plat::URL::parse(baseUrl);
  if (!url || url->host().empty()) return nullptr;
  return std::make_shared<WebManager>(PassKey{}, std::make_shared<Impl>(std::move(*url)));
}

WebManager::WebManager(PassKey, std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebManager::~WebManager() = default;

const std::string& WebManager::baseURL() const {
  return impl_->baseURL;
}

bool WebManager::isConn() const {
  return plat::Reachability::shared()->isReachable();
}

std::string WebManager::formEncoded(const plat::Value& params) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& [name, value] : params.dictionaryItems())
    if (!value.isNull()) pairs.emplace_back(name, plat::queryText(value));
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return lessIgnoringCase(a.first, b.first); });
  std::string out;
  for (const auto& [name, text] : pairs) {
    if (!out.empty()) out += '&';
    out += plat::percentEscapeQueryKey(name) + "=" + plat::percentEscapeQueryValue(text);
  }
  return out;
}

void WebManager::send(const std::string& method, const std::string& path, const plat::Value& params,
                      AnswerDeclaration declared, Completion block) {
  const auto refuse = [&block](plat::Error error) {
    plat::DispatchQueue::main()->async([block = std::move(block), error = std::move(error)] {
      if (block) block(plat::Value(), error);
    });
  };
  const auto resolved = plat::URL::resolve(path, impl_->base);
  if (!resolved) return refuse(plat::makeURLError(plat::kURLErrorBadURL, path, "unsupported URL"));
  std::string url = resolved->absoluteString();
  // Tokens, passwords and the app secret travel in these requests.
  if (!plat::CredentialPolicy::isAcceptableTransport(url)) {
    ZXU_LOG_WARN("account service: refused to send to a plain-http address");
    return refuse(plat::Error::withDescription(
        plat::kNSURLErrorDomain, kErrorInsecureAddress,
        "The resource could not be loaded because a secure connection is required."));
  }

  const std::string form = formEncoded(params);
  plat::URLRequest request;
  request.httpMethod = method;
  if (method == "GET") {
    request.url = form.empty() ? url : url + "?" + form;
  } else {
    request.url = url;
    request.body.assign(form.begin(), form.end());
    request.setValue("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
    ZXU_LOG_INFO("account service request: POST {}", url);
  }
  request.timeoutInterval = kTimeoutSeconds;
  request.maximumBodyLength = plat::URLRequest::defaultMaximumJSONBodyLength();
  request.setValue(acceptLanguage(), "Accept-Language");
  request.setValue(userAgent(), "User-Agent");

  auto operation = std::make_shared<plat::HTTPRequestOperation>(std::move(request));
  operation->setResponseSerializer(answerSerializer());
  operation->setShouldUseCredentialStorage(false);

  std::uint64_t id = 0;
  {
    std::lock_guard lock(impl_->mutex);
    id = impl_->nextId++;
    impl_->pending[id] = Impl::Pending{method, path, operation, std::move(block), {}};
  }
  const std::weak_ptr<Impl> weak = impl_;
  operation->setCompletionBlockWithSuccess(
      [weak, id, declared = std::move(declared)](const auto& done, const plat::Value& answer) {
        const auto impl = weak.lock();
        if (!impl) return;
        const std::string& text = done->responseString();
        const bool nothing = text.find_first_not_of(" \t\r\n") == std::string::npos;
        plat::Error refused;
        const plat::Value checked = ModelJSONAdapter::answerOfClass(declared, answer, nothing, &refused);
        impl->finish(id, refused ? plat::Value() : checked, refused);
      },
      [weak, id](const auto&, const plat::Error& error) {
        if (const auto impl = weak.lock()) impl->finish(id, plat::Value(), error);
      });
  auto timeout = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kTimeoutSeconds)),
      [weak, id, url] {
        if (const auto impl = weak.lock()) impl->timedOut(id, url);
      });
  {
    std::lock_guard lock(impl_->mutex);
    if (const auto it = impl_->pending.find(id); it != impl_->pending.end())
      it->second.timeout = std::move(timeout);
  }
  impl_->queue.addOperation(operation);
}

void WebManager::request4PostAction(const std::string& path, const plat::Value& params,
                                    AnswerDeclaration declared, Completion block) {
  send("POST", path, params, std::move(declared), std::move(block));
}

void WebManager::request4GetAction(const std::string& path, const plat::Value& params,
                                   AnswerDeclaration declared, Completion block) {
  send("GET", path, params, std::move(declared), std::move(block));
}

void WebManager::cancelAllHttpOperations() {
  impl_->queue.cancelAllOperations();
}

void WebManager::cancelHttpOperationWithPath(const std::string& path) {
  for (const auto& operation : impl_->operationsFor("POST", &path))
    operation->cancel();
  for (const auto& operation : impl_->operationsFor("GET", &path))
    operation->cancel();
}

void WebManager::loginWithUsername(const std::string& username, const std::string& password,
                                   const std::string& verifyCode, const std::string& solution,
                                   const std::string& sessionID, const std::string& grantType,
                                   const std::string& responseType, const std::string& terminalCode,
                                   const std::string& appID, const std::string& appSecret, Completion block) {
  plat::Value params = plat::Value::dictionary({{"grant_type", grantType},
                                                {"username", username},
                                                {"password", password},
                                                {"response_type", responseType},
                                                {"client_id", appID},
                                                {"client_secret", appSecret},
                                                {"terminal_code", terminalCode}});
  if (isNotBlank(solution)) params.set("solution", solution);
  if (isNotBlank(verifyCode)) {
    params.set("session_id", sessionID);
    params.set("verifycode", verifyCode);
  }
  request4PostAction(kTokenPath, params, ozb_answer::token(), std::move(block));
}

void WebManager::loginWithThirdToken(const std::string& thirdToken, const std::string& solution,
                                     const std::string& grantType, const std::string& responseType,
                                     const std::string& terminalCode, const std::string& appID,
                                     const std::string& appSecret, Completion block) {
  request4PostAction(kTokenPath,
                     plat::Value::dictionary({{"grant_type", grantType},
                                              {"third_token", thirdToken},
                                              {"solution", solution},
                                              {"response_type", responseType},
                                              {"client_id", appID},
                                              {"client_secret", appSecret},
                                              {"terminal_code", terminalCode}}),
                     ozb_answer::token(), std::move(block));
}

void WebManager::refreshToken(const std::string& refreshToken, const std::string& grantType,
                              const std::string& responseType, const std::string& terminalCode,
                              const std::string& appID, const std::string& appSecret, Completion block) {
  request4PostAction(kTokenPath,
                     plat::Value::dictionary({{"grant_type", grantType},
                                              {"refresh_token", refreshToken},
                                              {"response_type", responseType},
                                              {"client_id", appID},
                                              {"client_secret", appSecret},
                                              {"terminal_code", terminalCode}}),
                     ozb_answer::token(), std::move(block));
}

void WebManager::userInfoWithToken(const std::string& accessToken, Completion block) {
  request4GetAction("/v1/user/me", plat::Value::dictionary({{"access_token", accessToken}}),
                    ozb_answer::user(), std::move(block));
}

void WebManager::validToken(const std::string& accessToken, Completion block) {
  request4GetAction("/v1/oauth/valid", plat::Value::dictionary({{"accessToken", accessToken}}),
                    ozb_answer::validation(), std::move(block));
}

void WebManager::verifyCodeWithAppID(const std::string& appID, Completion block) {
  request4GetAction("/v1/oauth/token/verifycode", plat::Value::dictionary({{"appId", appID}}),
                    ozb_answer::verifyCode(), std::move(block));
}

void WebManager::changePwdWithToken(const std::string& accessToken, const std::string& oldPwd,
                                    const std::string& newPwd, const std::string& solution,
                                    Completion block) {
  const std::string path =
      solution.empty() ? "/v1/user/ozbpassword/edit" : "/v1/user/solution/custom/password/edit";
  request4PostAction(path,
                     plat::Value::dictionary({{"access_token", accessToken},
                                              {"password", oldPwd},
                                              {"newPassword", newPwd},
                                              {"solution", solution}}),
                     ozb_answer::passwordChange(), std::move(block));
}

void WebManager::getServerTime(Completion block) {
  request4GetAction("/v1/oauth/servertime", plat::Value::dictionary(), ozb_answer::serverTime(),
                    std::move(block));
}
