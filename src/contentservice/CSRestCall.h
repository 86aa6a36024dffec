#pragma once
// The steps every content-service REST call shares: a fresh access object whose completion hook
// writes an exception record for a failed exchange, the synchronous verb, and the mapping of
// list answers.

#include <memory>
#include <optional>
#include <string>

#include "contentservice/CSDentry.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "rest/VXRRestDao.h"

namespace cs_rest {

enum class Verb { Get, List, Post, Put, Patch, Delete };

// Runs a call without a result and answers whether it left its error slot empty; a failure is
// passed on to `error`.
template <class Call>
bool succeeded(plat::Error* error, Call&& call) {
  plat::Error local;
  call(&local);
  if (local) {
    plat::setError(error, local);
    return false;
  }
  return true;
}

// Sends one call with `Dao`'s template; `withRecord` false installs no completion hook.
plat::Value send(const std::shared_ptr<VXRRestDao>& dao, Verb verb, const plat::Value& body,
                 const plat::Value& params, const AnswerDeclaration& modelClass, plat::Error* error,
                 bool withRecord = true);

template <class Dao>
plat::Value call(Verb verb, const plat::Value& body, const plat::Value& params,
                 const AnswerDeclaration& modelClass, plat::Error* error, bool withRecord = true) {
  return send(std::make_shared<Dao>(), verb, body, params, modelClass, error, withRecord);
}

// The entry of an answer mapped to one; nothing when the call failed (`error` set) or the
// answer holds no entry, which fills an empty `error` with the shape error.
std::shared_ptr<CSDentry> entry(const plat::Value& answer, plat::Error& error);
// A list answer as entries: nothing when the call failed (`error` set) or the answer is no list
// of entries ("[]" is an empty one), which fills an empty `error` with the shape error.
std::optional<CSDentryList> entries(const plat::Value& answer, plat::Error& error);

// Whether `text` is present (not empty).
inline bool present(const std::string& text) {
  return !text.empty();
}
// Sets `key` to `value` only when the text is present.
void putText(plat::Value& into, const char* key, const std::string& value);
plat::Value idList(const CSIdList& ids);

}  // namespace cs_rest

namespace cs_answer {

// An object whose members the caller reads itself (a capacity, an upload's status, a password
// check): the service answers each with one.
inline AnswerDeclaration object(const char* name) {
  return ModelClass::shape(name, AnswerRoot::Object);
}

// Entries under "items" (none there: no entries), each read by the entry's mapping where it is
// read; one that does not map is left out with its error.
inline const AnswerDeclaration& entries() {
  static const AnswerDeclaration declared =
      ModelClass::shape("CSDentry list", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        return json["items"].isNull() || json["items"].isArray();
      });
  return declared;
}

}  // namespace cs_answer
