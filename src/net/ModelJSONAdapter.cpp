#include "net/ModelJSONAdapter.h"

#include "net/NetSupport.h"
#include "platform/base/Object.h"

namespace {

plat::Error invalidObject(const ModelClass& modelClass, const plat::Value& object) {
  std::string reason =
      zxu_net::localizedString("%@ could not be created because an invalid JSON Object was provided: %@");
  for (const std::string& filler : {modelClass.name(), object.className()}) {
    const auto at = reason.find("%@");
    if (at != std::string::npos) reason.replace(at, 2, filler);
  }
  plat::Value info = plat::Value::dictionary({
      {plat::Error::kLocalizedDescriptionKey, zxu_net::localizedString("Invalid JSON Object")},
      {ModelJSONAdapter::kLocalizedFailureReasonKey, reason},
  });
  return plat::Error(ModelJSONAdapter::kErrorDomain, ModelJSONAdapter::kErrorInvalidJSONDictionary,
                     std::move(info));
}

plat::Value modelOf(const ModelClass& modelClass, const plat::Value& dictionary, plat::Error* error) {
  plat::Error failure;
  plat::Value model = modelClass.modelFromJSONDictionary(dictionary, &failure);
  if (failure || model.isNull()) {
    plat::setError(error, failure ? failure : invalidObject(modelClass, dictionary));
    return plat::Value();
  }
  return model;
}

}  // namespace

plat::Value ModelJSONAdapter::modelOfClass(const ModelClass& modelClass, const plat::Value& JSONObject,
                                           plat::Error* error) {
  if (JSONObject.isDictionary()) return modelOf(modelClass, JSONObject, error);
  if (!JSONObject.isArray()) {
    plat::setError(error, invalidObject(modelClass, JSONObject));
    return plat::Value();
  }
  plat::Value::Array models;
  models.reserve(JSONObject.size());
  for (const auto& element : JSONObject.arrayItems()) {
    if (!element.isDictionary()) {
      plat::setError(error, invalidObject(modelClass, element));
      return plat::Value();
    }
    plat::Value model = modelOf(modelClass, element, error);
    if (model.isNull()) return plat::Value();
    models.push_back(std::move(model));
  }
  return plat::Value(std::move(models));
}
