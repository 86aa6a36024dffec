#pragma once
// The JSON model mapping that the REST layer answers with: a model class says how one model is
// made from a JSON dictionary (a member of the wrong type fails the whole record); the adapter
// maps a dictionary to one model and a list to a list of models.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class ModelClass {
 public:
  // Answers the model (usually an object value) or null with the error set.
  using FromJSONDictionary = std::function<plat::Value(const plat::Value& dictionary, plat::Error* error)>;

  ModelClass(std::string name, FromJSONDictionary fromJSON)
      : name_(std::move(name)), fromJSON_(std::move(fromJSON)) {}

  // A class whose models are T objects made by `static std::shared_ptr<T> T::fromJSONDictionary(
  // const plat::Value&, plat::Error*)`.
  template <class T>
  static std::shared_ptr<const ModelClass> of(std::string name) {
    return std::make_shared<const ModelClass>(std::move(name),
                                              [](const plat::Value& dictionary, plat::Error* error) {
                                                auto model = T::fromJSONDictionary(dictionary, error);
                                                return model ? plat::Value(std::move(model)) : plat::Value();
                                              });
  }

  const std::string& name() const { return name_; }
  plat::Value modelFromJSONDictionary(const plat::Value& dictionary, plat::Error* error) const {
    return fromJSON_(dictionary, error);
  }

 private:
  std::string name_;
  FromJSONDictionary fromJSON_;
};

using ModelClassPtr = std::shared_ptr<const ModelClass>;

inline bool sameModelClass(const ModelClassPtr& a, const ModelClassPtr& b) {
  return a == b || (a && b && a->name() == b->name());
}

class ModelJSONAdapter {
 public:
  static constexpr const char* kErrorDomain = "ModelJSONAdapterErrorDomain";
  static constexpr long long kErrorInvalidJSONDictionary = 3;
  static constexpr const char* kLocalizedFailureReasonKey = "NSLocalizedFailureReason";

  // A dictionary gives one model, a list a list of models (every element must map); anything
  // else gives null and the error "Invalid JSON Object" (code 3).
  static plat::Value modelOfClass(const ModelClass& modelClass, const plat::Value& JSONObject,
                                  plat::Error* error = nullptr);
};
