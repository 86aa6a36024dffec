#include "elearning/shell/core/ApiRoutine.h"

#include <array>

#include "appframework/TipCenter.h"
#include "elearning/shell/core/ApiAnswerText.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ResponeActiveObject.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Window.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// The outcome's words, from the module's strings table like every other text it shows: a screen
// that puts a failed call's message before a person says it in the person's language.
constexpr const char* kTransportKey = "ls_routine_transport_error";
constexpr const char* kCancelledKey = "ls_routine_cancelled";
constexpr const char* kNoDataKey = "ls_routine_no_data";
constexpr const char* kBadFormatKey = "ls_routine_bad_format";
constexpr const char* kNoClassKey = "ls_routine_no_class";
constexpr const char* kNotSignedInKey = "ls_routine_not_signed_in";
constexpr const char* kSessionEndedKey = "ls_routine_session_ended";
constexpr const char* kStringsTable = "elearning2";
constexpr const char* kAuthorization = "Authorization";

std::string text(const char* key) {
  return plat::LocalizedStrings::lookup(key, kStringsTable,
                                        plat::Bundle::main().subBundlePath(AppConfig::kBundleName));
}

// Callers of these classes read only the state of the call.
constexpr std::array<std::string_view, 4> kUnparsedClasses = {"SubmitCourseModel", "GetUserIdByUidResponse",
                                                              "DeleteTrainModel", "UserEvaluateEntity"};

std::string tracedDictionary(const plat::Value& entries) {
  plat::Value shown = plat::Value::dictionary();
  for (const auto& [key, value] : entries.dictionaryItems())
    if (key != kAuthorization)
      shown[key] = ApiAnswerText::isPersonalDataName(key) ? plat::Value("***") : value;
  return ApiAnswerText::redactSecrets(shown.toJSON(true));
}

// The session that can sign a call now.
std::shared_ptr<UCCurrentUser> signingSession() {
  if (!UCManager::isAuthenticated()) return nullptr;
  return UCManager::getCurrentUser();
}

std::uint64_t uidOf(const std::shared_ptr<UCCurrentUser>& session) {
  const auto user = session ? session->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

std::optional<ApiRoutine::Asker>& ApiRoutine::lastAsker() {
  static std::optional<Asker> last;
  return last;
}

void ApiRoutine::forgetLastPerson() {
  lastAsker().reset();
}

bool ApiRoutine::isPersonsSessionNow() const {
  if (!asker_) return true;
  const auto session = signingSession();
  if (!session) return false;
  if (asker_->session.lock() == session) return true;
  // The same person signed in again (or their token renewed): still theirs.
  return asker_->uid != 0 && uidOf(session) == asker_->uid;
}

std::string ApiRoutine::transportErrorText() {
  return text(kTransportKey);
}

std::shared_ptr<ApiRoutine> ApiRoutine::create(const std::shared_ptr<appfw::MessageResponder>& responder) {
  return std::make_shared<ApiRoutine>(responder);
}

ApiRoutine::ApiRoutine(const std::shared_ptr<appfw::MessageResponder>& responder)
    : Routine(kMessageName, responder), httpBaseUrl_(AppConfig::shareInstance()->httpUrlBase) {}

ApiRoutine* asApiRoutine(appfw::Message& message) {
  return dynamic_cast<ApiRoutine*>(&message);
}

void ApiRoutine::send_url(const std::string& path, const std::optional<std::string>& responeClassName) {
  if (isQueued()) cancel();
  requestUrl_ = path;
  resClassName_ = responeClassName;
  setChildClassName(responeClassName.value_or(""));
  respone_.reset();
  dec_.clear();
  markedByOwnPass_ = false;
  plat::ResetRegistry::addOnce<&ApiRoutine::forgetLastPerson>();
  if (const auto session = signingSession()) {
    asker_ = Asker{session, uidOf(session), BaseModel::lastLoginAccount()};
    lastAsker() = asker_;
  } else {
    // Asked while nobody is signed in: the call of the person whose session just ended.
    asker_ = lastAsker();
  }
  send();
}

void ApiRoutine::cancel_ByClassName(const std::optional<std::string>& name) {
  for (const auto& message : appfw::Message::queuedMessages()) {
    auto* routine = dynamic_cast<ApiRoutine*>(message.get());
    if (!routine || !routine->isQueued()) continue;
    if (!name || routine->childClassName().empty() || routine->childClassName() == *name) routine->cancel();
  }
}

std::string ApiRoutine::toUCString(std::string_view json) {
  return ApiAnswerText::recaseKeys(json);
}

std::string ApiRoutine::getNoNullStr(std::string_view json) {
  return ApiAnswerText::normaliseEmptyTexts(json);
}

bool ApiRoutine::isUnparsedClass() const {
  for (const auto name : kUnparsedClasses)
    if (isResClass(name)) return true;
  return false;
}

void ApiRoutine::commonPart() {
  const auto config = AppConfig::shareInstance();
  const bool hasBody = postBodyString_ && !postBodyString_->empty();
  if (!hasBody && !isResClass(kOrganisationLookupClass) && !config->projectId.empty())
    request_->addParam(config->projectId, "app_id");
  const auto device = plat::Device::current();
  request_->addHeader("application/vqj+json", "Accept");
  request_->addHeader(device.model + "/" + device.systemVersion, "User-Agent");
  if (!device.preferredLanguages.empty())
    request_->addHeader(device.preferredLanguages.front(), "Accept-Language");
  setMethod(requestMode_);
  setUrl(fullAddress());
  params() = request_->dictParam();
  headers() = request_->dictHeader();
}

std::optional<std::string> ApiRoutine::getMac() {
  commonPart();
  std::string mac = UCManager::generateMACContentWithRequest(buildRequest(), 0);
  if (mac.empty()) return std::nullopt;
  return mac;
}

void ApiRoutine::willStartTransfer(plat::URLRequest& request) {
  // Signed over what really goes out: the same address, query order and encoding.
  if (!UCManager::isAuthenticated() || !isPersonsSessionNow()) return;
  const std::string mac = UCManager::generateMACContentWithRequest(request, 0);
  if (!mac.empty()) request.setValue(mac, kAuthorization);
}

void ApiRoutine::runPass(appfw::MessageState state) {
  commonPart();
  switch (state) {
    case appfw::MessageState::Sending:
      sendingPass();
      break;
    case appfw::MessageState::Succeed:
      successPass();
      break;
    case appfw::MessageState::Failed:
      failurePass();
      break;
    case appfw::MessageState::Cancelled:
      errorMsgCode_ = kCodeCancelled;
      errorMessage_ = text(kCancelledKey);
      Routine::runPass(state);
      break;
    case appfw::MessageState::Created:
      break;
  }
}

void ApiRoutine::sendingPass() {
  errorMsgCode_ = kCodeTransport;
  errorMessage_ = text(kTransportKey);
  clearBody();
  if (refusal_) {
    markFailed(kCodeRefused, *refusal_);
    return;
  }
  if (!isPersonsSessionNow()) {
    // Unsigned or under another's signature it would be refused, or worse, taken as theirs.
    markFailed(kCodeNotSignedIn, text(kNotSignedInKey));
    return;
  }
  if (postBodyString_) {
    const auto body = ApiAnswerText::prepareBody(*postBodyString_);
    if (!body) {
      // Sending an empty or broken body would be reported as the server's fault.
      markFailed(kCodeBadFormat, text(kBadFormatKey));
      return;
    }
    setBody(plat::Data(body->begin(), body->end()), "application/json; charset=utf-8");
  }
  Routine::runPass(appfw::MessageState::Sending);
}

void ApiRoutine::markFailed(std::int32_t code, std::string message) {
  errorMsgCode_ = code;
  errorMessage_ = std::move(message);
  markedByOwnPass_ = true;
  setFailed(true);
}

void ApiRoutine::successPass() {
  writeTrace();
  if (!isPersonsSessionNow()) {
    // The person who asked has gone: what the answer says is not the later person's.
    markFailed(kCodeSessionEnded, text(kSessionEndedKey));
    return;
  }
  const auto config = AppConfig::shareInstance();
  const bool recase = !httpBaseUrl_.empty() &&
                      (httpBaseUrl_ == config->httpUrlBase || httpBaseUrl_ == config->httpUrlBaseDocument);
  if (isUnparsedClass() && responseString().find_first_not_of(" \t\r\n") == std::string::npos) {
    // A write whose answer nobody reads is done when the service answers it with no body (a 200
    // without one, a 204): the choice or deletion was kept.
    return;
  }
  std::optional<plat::Value> answer = ApiAnswerText::readAnswer(responseString(), recase);
  // The body as the service sent it (a wrapped answer holds it as "Data").
  const plat::Value* body = !answer ? nullptr : recase ? &(*answer)["Data"] : &*answer;
  if (!body || !(body->isDictionary() || body->isArray())) {
    markFailed(kCodeBadFormat, text(kBadFormatKey));
    return;
  }
  if (isUnparsedClass()) {
    // Nothing of these answers is read, but a body that is there is the service's own form, an
    // object.
    if (!body->isDictionary()) markFailed(kCodeBadFormat, text(kBadFormatKey));
    return;
  }
  if (!resClassName_) {
    markFailed(kCodeNoClass, text(kNoClassKey));
    return;
  }
  const plat::Value object = answer->isArray()
                                 ? answer->arrayItems().empty() ? plat::Value() : answer->arrayItems().front()
                                 : *answer;
  // A list answer is mapped from its first element, but it is a list of the class's records only
  // when every element is one: a list of anything else is an answer of another shape.
  if (answer->isArray()) {
    const auto* cls = appfw::ActiveClassRegistry::shared().find(*resClassName_);
    std::string where;
    for (std::size_t i = 0; cls && i < answer->size(); ++i) {
      if (cls->conforms((*answer)[i], &where)) continue;
      writeDebugTrace("ApiRoutine . the answer's element " + std::to_string(i) + " \"" + where +
                      "\" is not of its kind");
      markFailed(kCodeBadFormat, text(kBadFormatKey));
      return;
    }
  }
  errorMsgCode_ = 0;
  errorMessage_.clear();
  respone_ = appfw::ActiveObject::fromDictionary(*resClassName_, object);
  // An answer of another shape than its class (a member of another type, a list where an object
  // is due, a number past its range) is not taken: the mapping would quietly leave those members
  // empty and the call would pass for done.
  std::string where;
  const auto* response = dynamic_cast<const ResponeActiveObject*>(respone_.get());
  if (response && answer->isArray() && !response->takesAList()) where = "the answer";
  if (respone_ && (!where.empty() || !respone_->objectClass().conforms(object, &where) ||
                   (response && !response->membersConform(&where)))) {
    writeDebugTrace("ApiRoutine . the answer's \"" + where + "\" is not of its kind");
    respone_.reset();
    markFailed(kCodeBadFormat, text(kBadFormatKey));
    return;
  }
  if (isResClass(kJobResponseClass)) dec_ = object["zuqdescription"].stringValue();
  const bool valid = respone_ && (!response || response->validate());
  if (valid) return;
  std::int32_t code = kCodeNoData;
  std::string message = text(kNoDataKey);
  if (response) {
    code = static_cast<std::int32_t>(response->invalidCode());
    message = response->invalidMessage();
    if (code == kCodeShownAsTip)
      appfw::TipCenter::shared().presentMessageTips(message, plat::Window::keyWindow());
  }
  markFailed(code, std::move(message));
}

void ApiRoutine::failurePass() {
  writeTrace();
  if (markedByOwnPass_) return;
  errorMsgCode_ = kCodeTransport;
  const std::string& body = responseString();
  if (body.empty()) return;
  plat::Error error;
  const plat::Value parsed = plat::Value::fromJSON(body, &error);
  errorMessage_ = !error && parsed.isDictionary() ? parsed["message"].stringValue() : std::string();
}

void ApiRoutine::writeTrace() const {
  writeDebugTrace("ApiRoutine . ClassLevel1 = " + resClassName_.value_or("(null)") + " ");
  writeDebugTrace(ApiAnswerText::redactAddress(fullAddress()));
  writeDebugTrace("HEADER:\n " + tracedDictionary(request_->dictHeader()));
  writeDebugTrace("PARAM:\n " + tracedDictionary(request_->dictParam()));
  writeDebugTrace(ApiAnswerText::redactSecrets(responseString()));
}
