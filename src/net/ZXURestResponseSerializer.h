#pragma once
// The JSON response serializer of the REST layer: after validating and parsing, it maps the
// answer to its model class. A list gives a list of models, a dictionary with "items" a list of
// models made from "items" alone, any other dictionary one model. Without a class, or for an
// answer that is neither list nor dictionary, the parsed JSON is the answer.

#include <memory>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Guarded.h"
#include "platform/net/HTTPResponseSerializer.h"

class ZXURestResponseSerializer : public plat::JSONResponseSerializer {
 public:
  explicit ZXURestResponseSerializer(ModelClassPtr modelClass = nullptr)
      : modelClass_(std::move(modelClass)) {}
  static std::shared_ptr<ZXURestResponseSerializer> serializerWithModelClass(ModelClassPtr modelClass) {
    return std::make_shared<ZXURestResponseSerializer>(std::move(modelClass));
  }

  ModelClassPtr modelClass() const;
  void setModelClass(ModelClassPtr modelClass);

  plat::Value responseObjectForResponse(const plat::HTTPURLResponse* response, const plat::Data& data,
                                        plat::Error* error) override;

 private:
  plat::Guarded<ModelClassPtr> modelClass_;
};
