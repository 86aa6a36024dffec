/*
 * Turns a verb call of an access object into one HTTP request through a single process-wide
 * manager. Each verb method only picks the method name, address kind and body, then goes to
 * sendAsynchronous or sendSynchronous. Both first let boundAddress build the address and fill in
 * its arguments, and a failure there ends the call before the manager sees it. The manager then
 * sends and reads the answer, and restCompletion runs ahead of the caller's own result. The
 * manager sits behind a mutex and is made on demand, so objects of different subclasses share its
 * queue and serializers.
 */
#include "rest/VXRRestDao.h"

#include <chrono>

#include "foundation/ZXUJSONSerializing.h"
#include "foundation/ZXULog.h"
#include "net/ZXUBindArgumentHTTPRequestSerializer.h"
#include "net/ZXURestRequestOperationManager.h"
#include "net/dns/ZXUDNSRequestSerializer.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLError.h"
#include "rest/NSDictionary+VXRRest.h"
#include "rest/VXRInternalInconsistencyException.h"
#include "rest/VXRRestError.h"

namespace {

// The mutex guards the pointer only: it is held while the manager is made, handed out or dropped,
// not while requests run.
struct SharedManager {
  std::mutex mutex;
  std::shared_ptr<ZXURestRequestOperationManager> manager;
};

// A function-local static is constructed on first use, and C++ makes that construction
// thread-safe, so no other static initialiser can meet it unbuilt.
SharedManager& shared() {
  static SharedManager s;
  return s;
}

std::shared_ptr<ZXURestRequestOperationManager> makeManager() {
  // The manager is fully configured before it is returned, so vxrRestDaoManager never publishes a
  // half-configured one.
  auto manager = std::make_shared<ZXURestRequestOperationManager>();
  manager->operationQueue().setMaxConcurrentOperationCount(VXRRestDao::kMaxConcurrentRequests);
  manager->responseSerializer()->setAcceptableContentTypes(
      std::set<std::string>{"application/json", "text/json", "text/javascript", "application/vqj.jw+json"});
  // Failed operations pass through this handler, which turns a refusal's JSON body into a typed
  // error.
  manager->setErrorHandler(vxr_parseOperationError);
  auto json = std::make_shared<plat::JSONRequestSerializer>();
  // The language is taken once: a later change of the device language keeps this value.
  const plat::Value language = getVXRAcceptLanguage();
  // The language fields go on the innermost serializer, the one the two wrappers below are built
  // around.
  for (const auto& [field, value] : language.dictionaryItems())
    json->setValue(value.stringValue(), field);
  // The binding serializer must stay outermost: boundAddress casts the manager's request
  // serializer to that type, and with another wrapper outside it the cast would fail and
  // placeholders would stay in the address.
  manager->setRequestSerializer(ZXUBindArgumentHTTPRequestSerializer::serializerWithSerializer(
      ZXUDNSRequestSerializer::serializerWithSerializer(std::move(json))));
  return manager;
}

// What a verb writes as its JSON body.
plat::Value bodyForSending(const plat::Value& body) {
  return zxu_JSONDictionaryOrValue(body);
}

// Carries the unbound template as the failing address, so the error shows which template did not
// fit its arguments.
plat::Error bindingError(const std::string& uriTemplate) {
  return plat::makeURLError(plat::kURLErrorBadURL, uriTemplate,
                            "the address cannot be made from the template and its arguments");
}

}  // namespace

// Makes the shared manager at construction, so the first access object built fixes the language,
// not the first request sent.
VXRRestDao::VXRRestDao() {
  vxrRestDaoManager();
}

// Returns shared ownership: a caller that already holds the manager can finish with it after
// resetSharedManager, while the next call here makes a new one.
std::shared_ptr<ZXURestRequestOperationManager> VXRRestDao::vxrRestDaoManager() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  if (!s.manager) s.manager = makeManager();
  // Registered on the way out of each call, whether or not the manager was just made; addOnce
  // takes the function as a template argument.
  plat::ResetRegistry::addOnce<&VXRRestDao::resetSharedManager>();
  return s.manager;
}

void VXRRestDao::resetSharedManager() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.manager.reset();
}

std::string VXRRestDao::resourceURI() const {
  throw VXRInternalInconsistencyException("resourceURI");
}

std::optional<std::string> VXRRestDao::resourceSetsURI(plat::Error* error) const {
  std::string uri = resourceURI();
  if (uri.empty()) {
    plat::setError(error, plat::Error::withDescription(plat::kNSURLErrorDomain, plat::kURLErrorBadURL,
                                                       kEmptyResourceURIDescription));
    return std::nullopt;
  }
  return uri;
}

// Puts the id into the path while the placeholders are still unbound. With the template
// "/groups/${gid}/members?role=${role}" and the id "42" the result is
// "/groups/${gid}/members/42?role=${role}", which boundAddress then fills in.
std::optional<std::string> VXRRestDao::uniqueResourceURI(plat::Error* error) const {
  auto uri = resourceSetsURI(error);
  if (!uri) return std::nullopt;
  const std::string id = objectId();
  // A blank id is no error: get, put, patch and delete then go to the collection address, so set
  // the objectId first when one element is meant.
  if (plat::text::isBlank(id)) return uri;
  // The id joins the path: a template with a query keeps its query after the id.
  const std::size_t queryAt = uri->find('?');
  // Without a "?" queryAt is npos, and substr(0, npos) takes the entire address as the path.
  std::string path = uri->substr(0, queryAt);
  const std::string query = queryAt == std::string::npos ? std::string() : uri->substr(queryAt);
  // "/members/" and "/members" both lead to "/members/42".
  if (!path.ends_with('/')) path += '/';
  return path + plat::percentEscapePathSegment(id) + query;
}

// Serves the synchronous calls. The asynchronous ones capture the block when they send and do not
// come through here.
void VXRRestDao::callBackForOperation(const ZXUHTTPRequestOperation& operation) const {
  // The block is taken into a local first, so one that replaces itself through setRestCompletion
  // does not destroy the function that is running.
  if (const auto completion = restCompletion()) {
    completion(operation.request(), operation.response(), operation.error());
  }
}

VXRRestDao::RestCompletion VXRRestDao::restCompletion() const {
  return restCompletion_.get();
}

void VXRRestDao::setRestCompletion(RestCompletion completion) {
  restCompletion_.set(std::move(completion));
}

// Chooses the template, then binds it. A given uriTemplate wins over the address kind and gets no
// objectId; otherwise the subclass's resourceURI is used, and an override that is missing throws
// from here. Nothing is returned when the template is empty or cannot be bound, with the error set
// in both cases.
std::optional<std::string> VXRRestDao::boundAddress(Address address, const std::string* uriTemplate,
                                                    const plat::Value& params, plat::Error* error) const {
  std::optional<std::string> unbound;
  if (uriTemplate) {
    unbound = *uriTemplate;
  } else {
    unbound = address == Address::Element ? uniqueResourceURI(error) : resourceSetsURI(error);
  }
  if (!unbound) return std::nullopt;
  const auto manager = vxrRestDaoManager();
  auto binder = std::dynamic_pointer_cast<ZXUBindArgumentHTTPRequestSerializer>(manager->requestSerializer());
  // With another kind of serializer in the manager the template goes out as it stands,
  // placeholders included.
  if (!binder) return unbound;
  // Arguments that are null or not a dictionary count as an empty dictionary, so templates without
  // placeholders need none.
  auto bound =
      binder->serializerBindArguments(*unbound, params.isDictionary() ? params : plat::Value::dictionary());
  if (!bound) plat::setError(error, bindingError(*unbound));
  return bound;
}

// An empty function means the request is left unmarked. An empty host list still counts as set,
// because the test is whether setCarriesCredential was called, not whether it named a host.
std::function<void(plat::URLRequest&)> VXRRestDao::markCredential() const {
  if (!credentialHosts_) return nullptr;
  // The hosts are copied into the closure, so it stays valid after this object is gone and ignores
  // a later setCarriesCredential.
  return [hosts = *credentialHosts_](plat::URLRequest& request) { request.markCarriesCredential(hosts); };
}

// The two blocks handed to the manager capture no "this", only copies of what they need, so the
// access object may be destroyed while its request is under way.
void VXRRestDao::sendAsynchronous(const std::string& method, Address address, const plat::Value& body,
                                  const plat::Value& params, const AnswerDeclaration& modelClass,
                                  Success success, Failure failure) {
  const auto started = std::chrono::steady_clock::now();
  plat::Error error;
  const auto url = boundAddress(address, nullptr, params, &error);
  if (!url) {
    // This runs on the calling thread before sendAsynchronous returns, and restCompletion is not
    // called, since no request exists to report.
    if (failure) failure(error);
    return;
  }
  // Taken at sending time: a block set later applies to later calls only.
  const RestCompletion completion = restCompletion();
  const bool timed = method == "POST";
  auto onSuccess = [completion, success = std::move(success), started, timed](
                       const ZXUHTTPRequestOperationPtr& operation, const plat::Value& object) {
    if (completion && operation) completion(operation->request(), operation->response(), operation->error());
    if (!success) return;
    if (timed) {
      // Counts from the entry of sendAsynchronous, so binding, waiting in the queue, the transfer
      // and the restCompletion block are all included. Only a POST with a success block is timed.
      const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
      ZXU_LOG_DEBUG("Dao 内部耗时 {:f}", spent.count());
    }
    success(object);
  };
  auto onFailure = [completion, failure = std::move(failure)](const ZXUHTTPRequestOperationPtr& operation,
                                                              const plat::Error& failed) {
    // Passes the error the manager delivered rather than the operation's own, so restCompletion
    // and the failure block see the same one.
    if (completion && operation) completion(operation->request(), operation->response(), failed);
    if (failure) failure(failed);
  };
  const auto manager = vxrRestDaoManager();
  const plat::Value sent = bodyForSending(body);
  const auto before = markCredential();
  if (method == "GET") {
    // The arguments are already in the address, so the parameter slot stays empty for GET and
    // DELETE, and a body given to either is ignored.
    manager->GET(*url, {}, before, modelClass, std::move(onSuccess), std::move(onFailure));
  } else if (method == "DELETE") {
    manager->DELETE(*url, {}, before, modelClass, std::move(onSuccess), std::move(onFailure));
  } else if (method == "POST") {
    manager->POST(*url, sent, before, modelClass, std::move(onSuccess), std::move(onFailure));
  } else if (method == "PUT") {
    manager->PUT(*url, sent, before, modelClass, std::move(onSuccess), std::move(onFailure));
  } else {
    // The last branch takes any name not tested above, so a new verb needs a branch of its own or
    // it goes out as PATCH.
    manager->PATCH(*url, sent, before, modelClass, std::move(onSuccess), std::move(onFailure));
  }
}

// The error goes to a local first and reaches the caller's pointer only on failure, so after a
// success the caller's error keeps its earlier value. A null result alone does not prove a
// failure; the error does.
plat::Value VXRRestDao::sendSynchronous(const std::string& method, Address address,
                                        const std::string* uriTemplate, const plat::Value& body,
                                        const plat::Value& params, const AnswerDeclaration& modelClass,
                                        plat::Error* error) {
  plat::Error failure;
  const auto url = boundAddress(address, uriTemplate, params, &failure);
  if (!url) {
    plat::setError(error, failure);
    return {};
  }
  const auto manager = vxrRestDaoManager();
  const plat::Value sent = bodyForSending(body);
  const auto before = markCredential();
  plat::Value object;
  ZXUHTTPRequestOperationPtr operation;
  if (method == "GET") {
    operation = manager->GETSynchronous(*url, {}, before, modelClass, &object, &failure);
  } else if (method == "DELETE") {
    operation = manager->DELETESynchronous(*url, {}, before, modelClass, &object, &failure);
  } else if (method == "POST") {
    operation = manager->POSTSynchronous(*url, sent, before, modelClass, &object, &failure);
  } else if (method == "PUT") {
    operation = manager->PUTSynchronous(*url, sent, before, modelClass, &object, &failure);
  } else {
    operation = manager->PATCHSynchronous(*url, sent, before, modelClass, &object, &failure);
  }
  // Comes before the failure test, so restCompletion hears of refused requests too. Without an
  // operation there is nothing to report.
  if (operation) callBackForOperation(*operation);
  if (failure) {
    plat::setError(error, failure);
    // On an error the answer is dropped, even if the manager had already filled in the object.
    return {};
  }
  return object;
}

void VXRRestDao::getAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass,
                                 Success success, Failure failure) {
  sendAsynchronous("GET", Address::Element, {}, params, modelClass, std::move(success), std::move(failure));
}

// Addresses the element, so the objectId set beforehand decides what is read.
plat::Value VXRRestDao::get(const plat::Value& params, const AnswerDeclaration& modelClass,
                            plat::Error* error) {
  return sendSynchronous("GET", Address::Element, nullptr, {}, params, modelClass, error);
}

plat::Value VXRRestDao::get(const std::string& uriTemplate, const plat::Value& params,
                            const AnswerDeclaration& modelClass, plat::Error* error) {
  // Checked here because boundAddress tests only the subclass's own template for emptiness, not
  // one that is handed in.
  if (uriTemplate.empty()) {
    plat::setError(error, plat::Error::withDescription(plat::kNSURLErrorDomain, plat::kURLErrorBadURL,
                                                       kEmptyResourceURIDescription));
    return {};
  }
  // The address kind has no effect here, since the given template takes precedence; the objectId
  // is not added.
  return sendSynchronous("GET", Address::Collection, &uriTemplate, {}, params, modelClass, error);
}

// Ignores the objectId, so the same object can list the collection and read one element without
// clearing the id between the calls.
void VXRRestDao::listAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass,
                                  Success success, Failure failure) {
  sendAsynchronous("GET", Address::Collection, {}, params, modelClass, std::move(success),
                   std::move(failure));
}

plat::Value VXRRestDao::list(const plat::Value& params, const AnswerDeclaration& modelClass,
                             plat::Error* error) {
  return sendSynchronous("GET", Address::Collection, nullptr, {}, params, modelClass, error);
}

// Posts to the collection, even when an objectId is set.
void VXRRestDao::postAsynchronous(const plat::Value& body, const plat::Value& params,
                                  const AnswerDeclaration& modelClass, Success success, Failure failure) {
  sendAsynchronous("POST", Address::Collection, body, params, modelClass, std::move(success),
                   std::move(failure));
}

plat::Value VXRRestDao::post(const plat::Value& body, const plat::Value& params,
                             const AnswerDeclaration& modelClass, plat::Error* error) {
  return sendSynchronous("POST", Address::Collection, nullptr, body, params, modelClass, error);
}

// Writes to the element: with the objectId "42" the address ends in "/42" before any query.
void VXRRestDao::putAsynchronous(const plat::Value& body, const plat::Value& params,
                                 const AnswerDeclaration& modelClass, Success success, Failure failure) {
  sendAsynchronous("PUT", Address::Element, body, params, modelClass, std::move(success), std::move(failure));
}

plat::Value VXRRestDao::put(const plat::Value& body, const plat::Value& params,
                            const AnswerDeclaration& modelClass, plat::Error* error) {
  return sendSynchronous("PUT", Address::Element, nullptr, body, params, modelClass, error);
}

void VXRRestDao::patchAsynchronous(const plat::Value& body, const plat::Value& params,
                                   const AnswerDeclaration& modelClass, Success success, Failure failure) {
  sendAsynchronous("PATCH", Address::Element, body, params, modelClass, std::move(success),
                   std::move(failure));
}

plat::Value VXRRestDao::patch(const plat::Value& body, const plat::Value& params,
                              const AnswerDeclaration& modelClass, plat::Error* error) {
  return sendSynchronous("PATCH", Address::Element, nullptr, body, params, modelClass, error);
}

// Has no body parameter, so whatever the server needs must come through the template's
// placeholders.
void VXRRestDao::deleteAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass,
                                    Success success, Failure failure) {
  sendAsynchronous("DELETE", Address::Element, {}, params, modelClass, std::move(success),
                   std::move(failure));
}

plat::Value VXRRestDao::deleteClass(const plat::Value& params, const AnswerDeclaration& modelClass,
                                    plat::Error* error) {
  return sendSynchronous("DELETE", Address::Element, nullptr, {}, params, modelClass, error);
}
