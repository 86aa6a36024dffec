#pragma once
// The JSON response serializer of the REST layer: after validating and parsing, it reads the
// answer by its call's declaration (ModelJSONAdapter::answerOfClass): a class's models (a list
// gives a list of models, a dictionary with "items" a list of models made from "items" alone,
// any other dictionary one model), a shape's JSON once it conforms, nothing for a write whose
// answer is not read. Any other answer fails the call.

#include <memory>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Guarded.h"
#include "platform/net/HTTPResponseSerializer.h"

class ZXURestResponseSerializer : public plat::JSONResponseSerializer {
 public:
  explicit ZXURestResponseSerializer(AnswerDeclaration modelClass) : modelClass_(std::move(modelClass)) {}
  static std::shared_ptr<ZXURestResponseSerializer> serializerWithModelClass(AnswerDeclaration modelClass) {
    return std::make_shared<ZXURestResponseSerializer>(std::move(modelClass));
  }

  AnswerDeclaration modelClass() const;
  void setModelClass(AnswerDeclaration modelClass);

  plat::Value responseObjectForResponse(const plat::HTTPURLResponse* response, const plat::Data& data,
                                        plat::Error* error) override;

 private:
  plat::Guarded<AnswerDeclaration> modelClass_;
};
