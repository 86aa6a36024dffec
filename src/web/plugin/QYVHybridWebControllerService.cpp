/*
 * Sends a REST request described by a page and gives back the parsed answer or an error.
 * parseRequestDescription() turns the page's JSON into address, parameters and method, and
 * execute() takes these, checks them, picks the access object's call for the verb and waits for
 * it. Parameters of reading and deleting requests go through addressWithQuery() into the address,
 * those of writing requests into the body. A caller passes the error to failureDictionary() to get
 * what the page's failure function receives.
 */
#include "web/plugin/QYVHybridWebControllerService.h"

#include <algorithm>
#include <cctype>

#include "rest/NSError+VXRHelper.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

plat::Error invalid(long code, const std::string& description) {
  plat::Error error(QYVHybridWebControllerService::kErrorDomain, code);
  error.userInfo["NSLocalizedDescription"] = description;
  return error;
}

// zxu_safeStringObjectForKey: texts as they are, numbers as their decimal text.
std::optional<std::string> safeString(const plat::Value& value) {
  // Booleans are ruled out by name, so true or false gives no text instead of passing as a number;
  // null, lists and dictionaries give none either.
  if (value.isString()) return *value.asString();
  if (value.isNumber() && !value.isBool()) return value.stringValue();
  return std::nullopt;
}

}  // namespace

std::string QYVHybridWebControllerService::addressWithQuery(const std::string& url, const plat::Value& params,
                                                            plat::Value& binding) {
  std::string address = url;
  bool hasQuery = address.find('?') != std::string::npos;
  std::size_t n = 0;
  for (const auto& [key, value] : params.dictionaryItems()) {
    const auto text = safeString(value);
    // A key that could end its pair or open a placeholder is not a key.
    if (!text || key.empty() || key.find_first_of("&=#?") != std::string::npos ||
        key.find("${") != std::string::npos)
      continue;
    const std::string placeholder = "qyv_hybrid_" + std::to_string(n++);
    address += hasQuery ? "&" : "?";
    hasQuery = true;
    address += key + "=${" + placeholder + "}";
    binding[placeholder] = *text;
  }
  return address;
}

plat::Value QYVHybridWebControllerService::execute(const std::string& url, const plat::Value& params,
                                                   const std::string& method, plat::Error* outError) {
  std::string verb = method;
  // tolower() is undefined for negative values, hence the unsigned char parameter; "GET" and "get"
  // then take the same branch.
  std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return std::tolower(c); });
  auto dao = std::make_shared<QYVHybridExecuteDao>();
  dao->QYVHybridUrl = url;
  // Every failure leaves through here with a null value, so a caller that passes no outError can't
  // tell it from an empty answer.
  const auto fail = [outError](plat::Error error) {
    if (outError) *outError = std::move(error);
    return plat::Value();
  };
  if (url.empty()) return fail(invalid(kErrorInvalidRequest, "no request address"));
  const bool query = verb == "get" || verb == "delete";
  const bool body = verb == "post" || verb == "put" || verb == "patch";
  if (!query && !body) return fail(invalid(kErrorInvalidRequest, "unsupported request method"));
  // The request is signed with the user's credentials: only the app's own services may get it.
  if (!UCDelegateObject::singleton()->isServiceHost(url))
    return fail(invalid(kErrorHostNotAllowed, "the address is not a service host"));
  plat::Value binding = plat::Value::dictionary();
  // For a body verb the address stays as given and the binding stays empty. Parameters of a GET or
  // DELETE that are not a dictionary are dropped.
  if (query && params.isDictionary()) dao->QYVHybridUrl = addressWithQuery(url, params, binding);
  plat::Error error;
  plat::Value answer;
  // The page's own script reads the answer, whatever service it asked: the layer holds it to the
  // JSON a service answers with, an object or a list (for a write, or no body).
  static const AnswerDeclaration read = ModelClass::shape("page request answer", AnswerRoot::ObjectOrList);
  static const AnswerDeclaration written = ModelClass::orNoBody(read);
  if (verb == "get") {
    answer = dao->get(binding, read, &error);
  } else if (verb == "delete") {
    answer = dao->deleteClass(binding, written, &error);
  } else if (verb == "post") {
    answer = dao->post(params, binding, written, &error);
  } else if (verb == "put") {
    answer = dao->put(params, binding, written, &error);
  } else {
    answer = dao->patch(params, binding, written, &error);
  }
  // Code and domain are both tested, so an error with code 0 but a named domain still counts as a
  // failure.
  if (error.code != 0 || !error.domain.empty()) return fail(std::move(error));
  return answer;
}

plat::Value QYVHybridWebControllerService::failureDictionary(const plat::Error& error) {
  const auto info = vxr_VQJErrorInfo(error);
  return plat::Value::dictionary(
      {{"code", info ? info->code : std::string()}, {"msg", info ? info->message : std::string()}});
}

QYVHybridWebControllerService::Request QYVHybridWebControllerService::parseRequestDescription(
    const std::string& json) {
  Request request;
  const plat::Value parsed = plat::Value::fromJSON(json);
  if (!parsed.isArray() || parsed.size() <= 2) return request;
  // A missing address or method becomes an empty text, which execute() then refuses with
  // kErrorInvalidRequest.
  request.url = safeString(parsed[0]["url"]).value_or("");
  const plat::Value& params = parsed[1];
  request.params = params.isString() ? plat::Value::fromJSON(*params.asString()) : params;
  request.method = safeString(parsed[2]["method"]).value_or("");
  return request;
}
