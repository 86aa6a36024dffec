#pragma once
// Declarations for calls whose client reads the decoded JSON itself but whose records are a
// model's: each record must be read by the model's field table before the client runs.
//
//   dao.get(arguments, model_records::of<UCUser>("UCUser", AnswerRoot::Object), &error);

#include <string>

#include "net/ModelJSONAdapter.h"

namespace model_records {

// A shape whose records are T's: each must be read by `static std::shared_ptr<T>
// T::fromJSONDictionary(const plat::Value&, plat::Error*)`; the client gets the JSON as it came.
template <class T>
ModelClassPtr of(std::string name, AnswerRoot root) {
  return ModelClass::shape(std::move(name), root, [](const plat::Value& dictionary, plat::Error* error) {
    return T::fromJSONDictionary(dictionary, error) != nullptr;
  });
}

}  // namespace model_records
