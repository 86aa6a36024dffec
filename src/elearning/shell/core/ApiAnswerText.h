#pragma once
// The text work of the request routine on answers, bodies and trace lines. Every rule works on
// the parsed JSON (member order kept), never on the raw text, so text inside values is never
// touched by a rule meant for keys or for the JSON syntax.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

class ApiAnswerText {
 public:
  // Every object key recased: the first letter of each word upper case and its other letters
  // lower case, words being separated by every character that is not a letter, then every "_"
  // removed ("user_id" -> "UserId", "userName" -> "Username"). Bytes of non-ASCII characters
  // count as letters without case. Text that is no JSON object or array comes back unchanged.
  static std::string recaseKeys(std::string_view json);
  static std::string recaseKey(std::string_view key);

  // Empty texts that end an object, and empty array elements, become null; an empty text
  // followed by another member stays. Keys are kept. Text that is no JSON comes back unchanged.
  static std::string normaliseEmptyTexts(std::string_view json);

  // The answer as the response classes take it: keys "description" renamed "zuqdescription",
  // empty texts normalised and, for the services whose answers are recased, keys recased and
  // the whole wrapped as {"Data": ...}. Nothing when the body is no JSON at all (a bare scalar
  // is JSON).
  static std::optional<plat::Value> readAnswer(std::string_view body, bool recaseAndWrap);

  // A request body as it is sent: raw line feeds inside string literals escaped as "\n" (the
  // escaped text is stored back into `body`), then parsed and written again pretty-printed.
  // Nothing when the escaped text is no JSON.
  static std::optional<std::string> prepareBody(std::string& body);

  // For trace lines: the values of secret members (client secrets, tokens, passwords, MAC keys,
  // whatever their spelling of case and "_") and of personal-data members replaced by "***". Text that is no
  // JSON (an answer cut short) has the value after every secret-looking name masked, as the log does.
  static std::string redactSecrets(std::string_view json);
  // An address with the values of secret query items left out ("accessToken=").
  static std::string redactAddress(std::string_view address);
  // The app's one list of credential names (zxu_isSecretName).
  static bool isSecretName(std::string_view name);
  // Members and parameters that carry a learner's personal details (the enrolment form's
  // "EnrollModel.*" parameters and the details and custom answers of an enrolment): trace lines
  // show "***" in their place, as for secrets.
  static bool isPersonalDataName(std::string_view name);
};
