#pragma once
// The HTTP operation manager for the system's REST/JSON services: each verb takes a handler
// that may edit the built request, and the declaration of its answer (an AnswerDeclaration: a
// model class, a shape, ModelClass::notRead(); never empty) the JSON answer is checked and mapped
// by before the caller sees it (see ZXURestResponseSerializer). Callers that join a running GET
// with another model class get their own mapping of the same answer. Answers are accepted in the
// content types set on the manager's response serializer (the JSON types unless the owner set
// others).

#include "net/ModelJSONAdapter.h"
#include "net/ZXUHttpRequestOperationManager.h"

class ZXURestRequestOperationManager : public ZXUHttpRequestOperationManager {
 public:
  using BeforeRequestHandler = std::function<void(plat::URLRequest& request)>;

  using ZXUHttpRequestOperationManager::DELETE;
  using ZXUHttpRequestOperationManager::DELETESynchronous;
  using ZXUHttpRequestOperationManager::GET;
  using ZXUHttpRequestOperationManager::GETSynchronous;
  using ZXUHttpRequestOperationManager::HTTPRequestOperationWithRequest;
  using ZXUHttpRequestOperationManager::HTTPRequestOperationWithRequestSynchronous;
  using ZXUHttpRequestOperationManager::PATCH;
  using ZXUHttpRequestOperationManager::PATCHSynchronous;
  using ZXUHttpRequestOperationManager::POST;
  using ZXUHttpRequestOperationManager::POSTSynchronous;
  using ZXUHttpRequestOperationManager::PUT;
  using ZXUHttpRequestOperationManager::PUTSynchronous;
  using ZXUHttpRequestOperationManager::ZXUHttpRequestOperationManager;

  // The asynchronous core; the operation (new or joined) answers models of `modelClass`.
  ZXUHTTPRequestOperationPtr HTTPRequestOperationWithRequest(plat::URLRequest request,
                                                             const AnswerDeclaration& modelClass,
                                                             Success success, Failure failure);
  // The synchronous core; the mapped answer goes to `responseObject` when there is no error.
  ZXUHTTPRequestOperationPtr HTTPRequestOperationWithRequestSynchronous(
      plat::URLRequest request, Progress downloadProgress, Progress uploadProgress,
      const AnswerDeclaration& modelClass, plat::Value* responseObject, plat::Error* error);

  ZXUHTTPRequestOperationPtr GET(const std::string& URLString, const plat::Value& parameters,
                                 BeforeRequestHandler beforeRequestHandler,
                                 const AnswerDeclaration& modelClass, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters,
                                  BeforeRequestHandler beforeRequestHandler,
                                  const AnswerDeclaration& modelClass, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr PUT(const std::string& URLString, const plat::Value& parameters,
                                 BeforeRequestHandler beforeRequestHandler,
                                 const AnswerDeclaration& modelClass, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr PATCH(const std::string& URLString, const plat::Value& parameters,
                                   BeforeRequestHandler beforeRequestHandler,
                                   const AnswerDeclaration& modelClass, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr DELETE(const std::string& URLString, const plat::Value& parameters,
                                    BeforeRequestHandler beforeRequestHandler,
                                    const AnswerDeclaration& modelClass, Success success, Failure failure);
  // Multipart form requests.
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters,
                                  BeforeRequestHandler beforeRequestHandler,
                                  ConstructingBody constructingBodyWithBlock,
                                  const AnswerDeclaration& modelClass, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters,
                                  BeforeRequestHandler beforeRequestHandler,
                                  ConstructingBody constructingBodyWithBlock, Progress uploadProgress,
                                  const AnswerDeclaration& modelClass, Success success, Failure failure);

  ZXUHTTPRequestOperationPtr GETSynchronous(const std::string& URLString, const plat::Value& parameters,
                                            BeforeRequestHandler beforeRequestHandler,
                                            const AnswerDeclaration& modelClass, plat::Value* responseObject,
                                            plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             BeforeRequestHandler beforeRequestHandler,
                                             const AnswerDeclaration& modelClass, plat::Value* responseObject,
                                             plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr PUTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                            BeforeRequestHandler beforeRequestHandler,
                                            const AnswerDeclaration& modelClass, plat::Value* responseObject,
                                            plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr PATCHSynchronous(const std::string& URLString, const plat::Value& parameters,
                                              BeforeRequestHandler beforeRequestHandler,
                                              const AnswerDeclaration& modelClass,
                                              plat::Value* responseObject, plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr DELETESynchronous(const std::string& URLString, const plat::Value& parameters,
                                               BeforeRequestHandler beforeRequestHandler,
                                               const AnswerDeclaration& modelClass,
                                               plat::Value* responseObject, plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             BeforeRequestHandler beforeRequestHandler,
                                             ConstructingBody constructingBodyWithBlock,
                                             const AnswerDeclaration& modelClass, plat::Value* responseObject,
                                             plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             BeforeRequestHandler beforeRequestHandler,
                                             ConstructingBody constructingBodyWithBlock,
                                             Progress uploadProgress, const AnswerDeclaration& modelClass,
                                             plat::Value* responseObject, plat::Error* error = nullptr);

 private:
  ZXUHTTPRequestOperationPtr restVerb(const std::string& method, const std::string& URLString,
                                      const plat::Value& parameters, const BeforeRequestHandler& before,
                                      const AnswerDeclaration& modelClass, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr restSyncVerb(const std::string& method, const std::string& URLString,
                                          const plat::Value& parameters, const BeforeRequestHandler& before,
                                          const AnswerDeclaration& modelClass, plat::Value* responseObject,
                                          plat::Error* error);
};
