/*
 * Carries out one REST exchange and checks the shape of what comes back. A call first gets its
 * recording hook, then runs the verb, and hands on either the answer or a null value with the
 * error set. The mapping helpers take that answer together with the same error, so a transport
 * failure is never replaced by a shape error. Two small helpers build request values.
 */
#include "contentservice/CSRestCall.h"

#include "contentservice/CSException.h"
#include "contentservice/CSModelFields.h"

namespace cs_rest {

plat::Value send(const std::shared_ptr<VXRRestDao>& dao, Verb verb, const plat::Value& body,
                 const plat::Value& params, const AnswerDeclaration& modelClass, plat::Error* error,
                 bool withRecord) {
  if (withRecord) {
    // Installed before the verb runs, because the exchange completes inside that call. Body and
    // parameters are captured by value, so the hook does not depend on the lifetime of the
    // caller's references.
    dao->setRestCompletion([body, params](const plat::URLRequest& request,
                                          const std::optional<plat::HTTPURLResponse>& response,
                                          const plat::Error& failure) {
      if (!failure) return;
      CSLogExceptionRecord(&request, response ? &*response : nullptr, body, plat::Value(), params, &failure);
    });
  }
  // A slot of its own lets a failure be noticed even when the caller passed null for the error.
  plat::Error local;
  plat::Value answer;
  // Get, List and Delete take no body; one passed with them is not sent, though the hook would
  // still record it.
  switch (verb) {
    case Verb::Get:
      answer = dao->get(params, modelClass, &local);
      break;
    case Verb::List:
      answer = dao->list(params, modelClass, &local);
      break;
    case Verb::Post:
      answer = dao->post(body, params, modelClass, &local);
      break;
    case Verb::Put:
      answer = dao->put(body, params, modelClass, &local);
      break;
    case Verb::Patch:
      answer = dao->patch(body, params, modelClass, &local);
      break;
    case Verb::Delete:
      answer = dao->deleteClass(params, modelClass, &local);
      break;
  }
  if (local) {
    plat::setError(error, local);
    // Whatever the verb returned is dropped on failure, so callers never see an answer beside an
    // error.
    return plat::Value();
  }
  return answer;
}

std::shared_ptr<CSDentry> entry(const plat::Value& answer, plat::Error& error) {
  if (error) return nullptr;
  auto one = answer.as<CSDentry>();
  if (!one) error = cs_model::shapeError("CSDentry", "an entry");
  return one;
}

std::optional<CSDentryList> entries(const plat::Value& answer, plat::Error& error) {
  if (error) return std::nullopt;
  if (!answer.isArray()) {
    error = cs_model::shapeError("CSDentry", "a list of entries");
    return std::nullopt;
  }
  CSDentryList list;
  list.reserve(answer.size());
  for (const auto& item : answer.arrayItems()) {
    auto one = item.as<CSDentry>();
    // One item that is no entry fails the whole list: two good entries and a number give nothing,
    // not two entries.
    if (!one) {
      error = cs_model::shapeError("CSDentry", "a list of entries");
      return std::nullopt;
    }
    list.push_back(std::move(one));
  }
  return list;
}

void putText(plat::Value& into, const char* key, const std::string& value) {
  if (!value.empty()) into[key] = value;
}

plat::Value idList(const CSIdList& ids) {
  // Starts as an array, so an absent id list becomes [] and not null.
  plat::Value list = plat::Value::array();
  if (ids) {
    for (const auto& id : *ids)
      list.push_back(id);
  }
  return list;
}

}  // namespace cs_rest
