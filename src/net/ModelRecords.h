#pragma once
// Declarations for calls whose client reads the decoded JSON itself but whose records are a
// model's: each record must be read by the model's field table before the client runs (a list's
// records one by one, an object with "items" its items, any other object as one record).
//
//   dao.get(arguments, model_records::of<UCUser>("UCUser", AnswerRoot::Object), &error);

#include <string>

#include "net/ModelJSONAdapter.h"
#include "platform/net/HTTPRequestOperation.h"

namespace model_records {

// A shape whose records are T's: each must be read by `static std::shared_ptr<T>
// T::fromJSONDictionary(const plat::Value&, plat::Error*)`; the client gets the JSON as it came.
template <class T>
AnswerDeclaration of(std::string name, AnswerRoot root) {
  return ModelClass::shape(std::move(name), root, [](const plat::Value& dictionary, plat::Error* error) {
    return T::fromJSONDictionary(dictionary, error) != nullptr;
  });
}

// A shape whose records are read by M's field table (`M::fields()`, a ZXUFieldTable<M>): each
// record of the answer must come out of `fields().fromJSON`, named as the table names its model.
template <class M>
const AnswerDeclaration& fieldsOf(AnswerRoot root) {
  static const AnswerDeclaration object = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::Object, [](const plat::Value& dictionary, plat::Error*) {
        return M::fields().fromJSON(dictionary).has_value();
      });
  static const AnswerDeclaration list = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::List, [](const plat::Value& dictionary, plat::Error*) {
        return M::fields().fromJSON(dictionary).has_value();
      });
  static const AnswerDeclaration either = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::ObjectOrList, [](const plat::Value& dictionary, plat::Error*) {
        return M::fields().fromJSON(dictionary).has_value();
      });
  return root == AnswerRoot::Object ? object : root == AnswerRoot::List ? list : either;
}

// The one check of the request layer for a call sent through a plain HTTP manager: the body the
// operation received, read as the REST serializer reads every answer, by the call's declaration
// (no body is "nothing"; a body that is no JSON is of no declared shape). The answer as the
// declaration gives it, or null with the error set.
inline plat::Value answerOf(const AnswerDeclaration& declared, const plat::HTTPRequestOperation* operation,
                            plat::Error* error) {
  const std::string text = operation ? operation->responseString() : std::string();
  const bool nothing = text.find_first_not_of(" \t\r\n") == std::string::npos;
  return ModelJSONAdapter::answerOfClass(declared, nothing ? plat::Value() : plat::Value::fromJSON(text),
                                         nothing, error);
}

}  // namespace model_records
