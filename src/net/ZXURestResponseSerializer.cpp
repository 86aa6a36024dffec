#include "net/ZXURestResponseSerializer.h"

AnswerDeclaration ZXURestResponseSerializer::modelClass() const {
  return modelClass_.get();
}

void ZXURestResponseSerializer::setModelClass(AnswerDeclaration modelClass) {
  modelClass_.set(std::move(modelClass));
}

plat::Value ZXURestResponseSerializer::responseObjectForResponse(const plat::HTTPURLResponse* response,
                                                                 const plat::Data& data, plat::Error* error) {
  plat::Error failure;
  plat::Value object = JSONResponseSerializer::responseObjectForResponse(response, data, &failure);
  if (failure) {
    plat::setError(error, failure);
    return plat::Value();
  }
  // Every answer of the REST layer is read by its call's declaration, here and nowhere else.
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  const bool nothing = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
  const AnswerDeclaration modelClass = this->modelClass();
  return ModelJSONAdapter::answerOfClass(modelClass, object, nothing, error);
}
