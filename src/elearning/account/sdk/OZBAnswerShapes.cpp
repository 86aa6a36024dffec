/*
 * Declares the shape that answers of the account service must have. Each declaration puts its own
 * rule for Data inside a shared check of Code and Message, is built on the first call and is
 * returned by reference from then on.
 */
#include "elearning/account/sdk/OZBAnswerShapes.h"

#include <functional>

#include "elearning/account/sdk/NSString+Validate.h"
#include "elearning/account/sdk/OZBTokenObject.h"

namespace {

using DataRule = std::function<bool(const plat::Value& data)>;

bool textOrAbsent(const plat::Value& value) {
  return value.isNull() || value.isString();
}

// The envelope, with the rule its Data must meet when the answer is not a refusal.
AnswerDeclaration envelope(const char* name, DataRule accepted) {
  return ModelClass::shape(
      name, AnswerRoot::Object, [accepted = std::move(accepted)](const plat::Value& answer, plat::Error*) {
        const plat::Value& code = answer["Code"];
        const plat::Value& message = answer["Message"];
        // A missing Code is allowed and treated like 0, so the rule for Data then applies.
        if (!code.isNull() && !code.isInteger()) return false;
        // Message may be a number as well as text, but not a boolean.
        if (!message.isNull() && !message.isString() && !(message.isNumber() && !message.isBool()))
          return false;
        const plat::Value& data = answer["Data"];
        // A refusal skips the accepted rule: Code 5 without Data passes even where a token is
        // otherwise required, while a list as Data fails.
        if (!code.isNull() && code.integerValue() != 0) return data.isNull() || data.isDictionary();
        return accepted(data);
      });
}

// Both tokens must hold more than white space, so an answer with only one of them fails.
bool isToken(const plat::Value& data) {
  const auto token = OZBTokenObject::fields().fromJSON(data);
  return token && isNotBlank(token->accessToken) && isNotBlank(token->refreshToken);
}

}  // namespace

namespace ozb_answer {

const AnswerDeclaration& token() {
  static const AnswerDeclaration declared = envelope("OZBTokenObject", isToken);
  return declared;
}

const AnswerDeclaration& validation() {
  static const AnswerDeclaration declared =
      envelope("token validation", [](const plat::Value& data) { return data.isNull() || isToken(data); });
  return declared;
}

const AnswerDeclaration& user() {
  static const AnswerDeclaration declared = envelope("OZBUserObject", [](const plat::Value& data) {
    const plat::Value& id = data["UserId"];
    // An id of 0 or below is turned down; a missing name is not.
    return data.isDictionary() && id.isInteger() && id.integerValue() > 0 && textOrAbsent(data["UserName"]);
  });
  return declared;
}

const AnswerDeclaration& serverTime() {
  static const AnswerDeclaration declared = envelope("server time", [](const plat::Value& data) {
    return data.isNull() || (data.isDictionary() && textOrAbsent(data["Now"]));
  });
  return declared;
}

const AnswerDeclaration& verifyCode() {
  static const AnswerDeclaration declared = envelope("OZBVerifyCodeObject", [](const plat::Value& data) {
    return data.isDictionary() && textOrAbsent(data["SessionId"]) && textOrAbsent(data["Image"]);
  });
  return declared;
}

const AnswerDeclaration& passwordChange() {
  // When the call is accepted any Data will do, so only the envelope's own checks count.
  static const AnswerDeclaration declared =
      envelope("password change", [](const plat::Value&) { return true; });
  return declared;
}

}  // namespace ozb_answer
