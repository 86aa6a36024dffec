#include "net/ZXURestResponseSerializer.h"

ModelClassPtr ZXURestResponseSerializer::modelClass() const {
  return modelClass_.get();
}

void ZXURestResponseSerializer::setModelClass(ModelClassPtr modelClass) {
  modelClass_.set(std::move(modelClass));
}

plat::Value ZXURestResponseSerializer::responseObjectForResponse(const plat::HTTPURLResponse* response,
                                                                 const plat::Data& data, plat::Error* error) {
  plat::Error failure;
  plat::Value object = JSONResponseSerializer::responseObjectForResponse(response, data, &failure);
  if (failure || object.isNull()) {
    if (failure) plat::setError(error, failure);
    return plat::Value();
  }
  const ModelClassPtr modelClass = this->modelClass();
  if (!modelClass || (!object.isArray() && !object.isDictionary())) return object;
  plat::Value mapped;
  if (object.isDictionary() && object.contains("items")) {
    const plat::Value& items = object["items"];
    // "items" is mapped as a list: anything else there fails the mapping.
    mapped = ModelJSONAdapter::modelOfClass(*modelClass, items.isArray() ? items : plat::Value(), &failure);
  } else {
    mapped = ModelJSONAdapter::modelOfClass(*modelClass, object, &failure);
  }
  if (failure) {
    plat::setError(error, failure);
    return plat::Value();
  }
  return mapped;
}
