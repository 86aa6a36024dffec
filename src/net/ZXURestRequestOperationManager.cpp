/*
 * Runs HTTP requests whose answers are mapped to a model class the caller names. The asynchronous
 * verbs build a request, let the caller's `before` edit it, then make or join an operation and
 * queue it; the synchronous ones take the same first steps but block and hand the mapped object
 * back through `responseObject`. Both ways lean on the base manager for building, merging and
 * error reports, and add only the answer's reading. That reading belongs to the operation or to
 * the single caller, so the manager's own response serializer is consulted for content types and
 * never replaced here.
 */
#include "net/ZXURestRequestOperationManager.h"

#include "net/ZXURestResponseSerializer.h"

namespace {

// What joins an operation of this manager: callers that read the answer as REST answers.
const std::string kRestKind = "rest";

// The answer reading of one operation: the model class's mapping, with the content types the
// owner accepts on the manager's response serializer.
std::shared_ptr<ZXURestResponseSerializer> restSerializer(
    const std::shared_ptr<plat::HTTPResponseSerializer>& configured, const AnswerDeclaration& modelClass) {
  // The model class decides the mapping; from the configured serializer only the accepted content
  // types are taken over. With no serializer configured, or one that names no content types, the
  // REST serializer keeps its own.
  auto serializer = ZXURestResponseSerializer::serializerWithModelClass(modelClass);
  if (configured && configured->acceptableContentTypes()) serializer->acceptContentTypesOf(*configured);
  return serializer;
}

}  // namespace

// Callers with different model classes can share one load. Say a GET for class A is running and
// the same GET comes for class B: the second caller joins, the operation keeps A's serializer, and
// B's caller gets a `remap` that reads the same bytes as B. A third caller asking for A again
// needs no remap and takes the operation's response object. The "rest" kind keeps out callers of
// the plain verbs, whose answer is not mapped to a model.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::HTTPRequestOperationWithRequest(
    plat::URLRequest request, const AnswerDeclaration& modelClass, Success success, Failure failure) {
  // Read before the call because the callback below runs under the manager's lock; this way it
  // need not go back to the manager's settings. The callback holds `modelClass` and `configured`
  // by reference, so it must not be kept beyond this call.
  const auto configured = responseSerializer();
  return operationForRequest(
      std::move(request), std::move(success), std::move(failure), kRestKind,
      [&modelClass, &configured](ZXUHTTPRequestOperation& operation, bool made, ZXUHTTPRequestInfo& info) {
        // A new operation comes with the manager's general serializer, so it gets the REST one
        // here, before the caller can queue it.
        if (made) {
          operation.setResponseSerializer(restSerializer(configured, modelClass));
          return;
        }
        // The serializer of a joined operation stays as it is, since earlier callers depend on it.
        // The cast gives null for any serializer that is not a REST one, and such a case is
        // remapped too.
        const auto current =
            std::dynamic_pointer_cast<ZXURestResponseSerializer>(operation.responseSerializer());
        if (current && sameModelClass(current->modelClass(), modelClass)) return;
        // Joined with another class: the same answer, mapped for this caller.
        info.remap = [serializer = restSerializer(configured, modelClass)](const ZXUHTTPRequestOperation& op,
                                                                           plat::Error* error) {
          // This runs once the operation has finished, long after the enclosing call returned,
          // which is why the lambda owns its serializer instead of referring to `modelClass`. The
          // local copy of the response must outlive the serializer call, because a pointer into it
          // is passed; without a response the pointer is null.
          const auto response = op.response();
          return serializer->responseObjectForResponse(response ? &*response : nullptr, op.responseData(),
                                                       error);
        };
      });
}

// Synchronous requests are never merged, so the REST serializer can go straight in as the
// operation's own and no remap is needed.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::HTTPRequestOperationWithRequestSynchronous(
    plat::URLRequest request, Progress downloadProgress, Progress uploadProgress,
    const AnswerDeclaration& modelClass, plat::Value* responseObject, plat::Error* error) {
  // `error` may be null, so the outcome is caught in a local first; otherwise a caller who passes
  // no `error` could not be told apart from a success below.
  plat::Error failure;
  auto operation = ZXUHttpRequestOperationManager::HTTPRequestOperationWithRequestSynchronous(
      std::move(request), std::move(downloadProgress), std::move(uploadProgress),
      restSerializer(responseSerializer(), modelClass), &failure);
  // Written only on success: after a failure the caller's `responseObject` still holds what it
  // held before the call.
  if (responseObject && !failure) *responseObject = operation->responseObject();
  plat::setError(error, failure);
  return operation;
}

// Common path of the asynchronous verbs without a multipart body. A null result means that no
// operation exists and that `failure` will be called on the main queue; the success and failure
// callbacks are moved away only after that exit.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::restVerb(const std::string& method,
                                                                    const std::string& URLString,
                                                                    const plat::Value& parameters,
                                                                    const BeforeRequestHandler& before,
                                                                    const AnswerDeclaration& modelClass,
                                                                    Success success, Failure failure) {
  plat::Error error;
  auto request = buildRequest(method, URLString, parameters, Header(), &error);
  if (!request) {
    failWithoutOperation(failure, error);
    return nullptr;
  }
  // `before` runs once, on the calling thread, when URL and parameters are already in the request.
  // It has to come before the operation is chosen: the fields it sets count when a running
  // operation is compared for joining, and a later edit would not reach the request that was moved
  // away.
  if (before) before(*request);
  auto operation = HTTPRequestOperationWithRequest(std::move(*request), modelClass, std::move(success),
                                                   std::move(failure));
  // The operation may be a joined one that is already queued or running; `addOperation` skips
  // those, so no check is needed here.
  addOperation(operation);
  return operation;
}

// Blocking counterpart of `restVerb`. When no request can be built, the reason is left in `error`,
// `before` is not called and `responseObject` stays untouched.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::restSyncVerb(
    const std::string& method, const std::string& URLString, const plat::Value& parameters,
    const BeforeRequestHandler& before, const AnswerDeclaration& modelClass, plat::Value* responseObject,
    plat::Error* error) {
  auto request = buildRequest(method, URLString, parameters, Header(), error);
  if (!request) return nullptr;
  if (before) before(*request);
  return HTTPRequestOperationWithRequestSynchronous(std::move(*request), nullptr, nullptr, modelClass,
                                                    responseObject, error);
}

// The one asynchronous verb here that can join a running operation, and so the only one for which
// a differing model class leads to a remap.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::GET(const std::string& URLString,
                                                               const plat::Value& parameters,
                                                               BeforeRequestHandler before,
                                                               const AnswerDeclaration& modelClass,
                                                               Success success, Failure failure) {
  return restVerb("GET", URLString, parameters, before, modelClass, std::move(success), std::move(failure));
}

// Each POST gets an operation of its own: two identical calls send two requests.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters,
                                                                BeforeRequestHandler before,
                                                                const AnswerDeclaration& modelClass,
                                                                Success success, Failure failure) {
  return restVerb("POST", URLString, parameters, before, modelClass, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::PUT(const std::string& URLString,
                                                               const plat::Value& parameters,
                                                               BeforeRequestHandler before,
                                                               const AnswerDeclaration& modelClass,
                                                               Success success, Failure failure) {
  return restVerb("PUT", URLString, parameters, before, modelClass, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::PATCH(const std::string& URLString,
                                                                 const plat::Value& parameters,
                                                                 BeforeRequestHandler before,
                                                                 const AnswerDeclaration& modelClass,
                                                                 Success success, Failure failure) {
  return restVerb("PATCH", URLString, parameters, before, modelClass, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::DELETE(const std::string& URLString,
                                                                  const plat::Value& parameters,
                                                                  BeforeRequestHandler before,
                                                                  const AnswerDeclaration& modelClass,
                                                                  Success success, Failure failure) {
  return restVerb("DELETE", URLString, parameters, before, modelClass, std::move(success),
                  std::move(failure));
}

// Passes an empty `Progress`, which the longer overload takes as no progress wanted.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters,
                                                                BeforeRequestHandler before,
                                                                ConstructingBody constructingBodyWithBlock,
                                                                const AnswerDeclaration& modelClass,
                                                                Success success, Failure failure) {
  return POST(URLString, parameters, std::move(before), std::move(constructingBodyWithBlock), Progress(),
              modelClass, std::move(success), std::move(failure));
}

// Follows the steps of `restVerb` by hand, because the request is built as a multipart form and
// the progress callback has to be set between making and queueing the operation.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::POST(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    ConstructingBody constructingBodyWithBlock, Progress uploadProgress, const AnswerDeclaration& modelClass,
    Success success, Failure failure) {
  plat::Error error;
  auto request = buildMultipartRequest(URLString, parameters, Header(), constructingBodyWithBlock, &error);
  if (!request) {
    failWithoutOperation(failure, error);
    return nullptr;
  }
  if (before) before(*request);
  auto operation = HTTPRequestOperationWithRequest(std::move(*request), modelClass, std::move(success),
                                                   std::move(failure));
  // Set before queueing, so that no early progress is missed. As a POST never joins another
  // operation, this cannot replace the callback of a different caller.
  if (uploadProgress) operation->setUploadProgressBlock(std::move(uploadProgress));
  addOperation(operation);
  return operation;
}

// Loads anew even while an asynchronous GET for the same URL is running.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::GETSynchronous(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    const AnswerDeclaration& modelClass, plat::Value* responseObject, plat::Error* error) {
  return restSyncVerb("GET", URLString, parameters, before, modelClass, responseObject, error);
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::POSTSynchronous(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    const AnswerDeclaration& modelClass, plat::Value* responseObject, plat::Error* error) {
  return restSyncVerb("POST", URLString, parameters, before, modelClass, responseObject, error);
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::PUTSynchronous(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    const AnswerDeclaration& modelClass, plat::Value* responseObject, plat::Error* error) {
  return restSyncVerb("PUT", URLString, parameters, before, modelClass, responseObject, error);
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::PATCHSynchronous(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    const AnswerDeclaration& modelClass, plat::Value* responseObject, plat::Error* error) {
  return restSyncVerb("PATCH", URLString, parameters, before, modelClass, responseObject, error);
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::DELETESynchronous(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    const AnswerDeclaration& modelClass, plat::Value* responseObject, plat::Error* error) {
  return restSyncVerb("DELETE", URLString, parameters, before, modelClass, responseObject, error);
}

ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::POSTSynchronous(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    ConstructingBody constructingBodyWithBlock, const AnswerDeclaration& modelClass,
    plat::Value* responseObject, plat::Error* error) {
  return POSTSynchronous(URLString, parameters, std::move(before), std::move(constructingBodyWithBlock),
                         Progress(), modelClass, responseObject, error);
}

// The request's upload is what gets reported: the null passed below stands in the download
// progress position, and `uploadProgress` follows it. Swapping the two would still compile, as
// both have the same type.
ZXUHTTPRequestOperationPtr ZXURestRequestOperationManager::POSTSynchronous(
    const std::string& URLString, const plat::Value& parameters, BeforeRequestHandler before,
    ConstructingBody constructingBodyWithBlock, Progress uploadProgress, const AnswerDeclaration& modelClass,
    plat::Value* responseObject, plat::Error* error) {
  auto request = buildMultipartRequest(URLString, parameters, Header(), constructingBodyWithBlock, error);
  if (!request) return nullptr;
  if (before) before(*request);
  return HTTPRequestOperationWithRequestSynchronous(std::move(*request), nullptr, std::move(uploadProgress),
                                                    modelClass, responseObject, error);
}
