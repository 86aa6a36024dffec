#pragma once
// The root of the REST access objects: the thirteen verbs and the element id. Each verb here
// raises VXRInternalInconsistencyException naming itself; VXRRestDao implements them all.
//
// Verbs come in pairs: asynchronous ones take a success block (the answer) and a failure block
// (the error), either may be empty; synchronous ones answer the object (null on failure) and
// fill the error out-parameter when one is passed. An answer is one model, a list of models, or
// the decoded JSON for a shape, as the call's AnswerDeclaration says (see VXRRestDao).

#include <functional>
#include <string>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class VXRHTTPBaseDao : public plat::Object {
 public:
  using Success = std::function<void(const plat::Value& object)>;
  using Failure = std::function<void(const plat::Error& error)>;

  std::string className() const override { return "VXRHTTPBaseDao"; }

  // The id of one element of the resource: get, put, patch and delete address it as a further
  // path segment. Read and written atomically; each call reads it when it starts.
  std::string objectId() const;
  void setObjectId(std::string objectId);

  virtual void getAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass,
                               Success success, Failure failure);
  virtual plat::Value get(const plat::Value& params, const AnswerDeclaration& modelClass,
                          plat::Error* error = nullptr);
  // GET of another template than the element address.
  virtual plat::Value get(const std::string& uriTemplate, const plat::Value& params,
                          const AnswerDeclaration& modelClass, plat::Error* error = nullptr);
  virtual void listAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass,
                                Success success, Failure failure);
  virtual plat::Value list(const plat::Value& params, const AnswerDeclaration& modelClass,
                           plat::Error* error = nullptr);
  virtual void postAsynchronous(const plat::Value& body, const plat::Value& params,
                                const AnswerDeclaration& modelClass, Success success, Failure failure);
  virtual plat::Value post(const plat::Value& body, const plat::Value& params,
                           const AnswerDeclaration& modelClass, plat::Error* error = nullptr);
  virtual void putAsynchronous(const plat::Value& body, const plat::Value& params,
                               const AnswerDeclaration& modelClass, Success success, Failure failure);
  virtual plat::Value put(const plat::Value& body, const plat::Value& params,
                          const AnswerDeclaration& modelClass, plat::Error* error = nullptr);
  virtual void patchAsynchronous(const plat::Value& body, const plat::Value& params,
                                 const AnswerDeclaration& modelClass, Success success, Failure failure);
  virtual plat::Value patch(const plat::Value& body, const plat::Value& params,
                            const AnswerDeclaration& modelClass, plat::Error* error = nullptr);
  virtual void deleteAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass,
                                  Success success, Failure failure);
  // delete:class:error: ("delete" is reserved in C++: the keywords are joined).
  virtual plat::Value deleteClass(const plat::Value& params, const AnswerDeclaration& modelClass,
                                  plat::Error* error = nullptr);

 private:
  plat::Guarded<std::string> objectId_;
};
