#pragma once
// The base of every typed REST access object. A feature writes one small subclass naming its
// resource and inherits the verbs:
//
//   class GroupDao : public VXRRestDao {
//    public:
//     std::string resourceURI() const override { return imBase() + "/groups/${gid}/members"; }
//   };
//
//   auto dao = std::make_shared<GroupDao>();
//   dao->setObjectId("42");                                   // .../groups/7/members/42
//   dao->getAsynchronous(Value::dictionary({{"gid", 7}}), MemberModel(), onMember, onError);
//
// Every call binds the template's ${name} placeholders from its argument dictionary (each value
// percent-encoded as one path segment or query value; a query pair left unbound is dropped;
// arguments without a placeholder are not sent), sends through one shared REST manager (at
// most 6 requests at once, JSON bodies, "Accept-Language", the request-handler pool that signs
// requests) and reads the answer by the declaration the call passes (ModelJSONAdapter.h): a model
// class maps a JSON list to a list of models, an object with "items" to a list made from
// "items", any other object to one model; a shape hands over the JSON once it conforms; a write
// declared ModelClass::notRead() is done on no body. Every call declares its answer (an
// AnswerDeclaration, which cannot be empty). Any other answer fails the call before its caller runs.
// A refusal with a JSON error body fails with kVXRErrorDomain, code -1011, carrying
// VXRExtraErrorInfo (see vxr_parseOperationError).
//
// get, put, patch and delete address the element (the template's path, "/" and the escaped
// objectId, when that is not blank); list and post the collection (the template itself). An
// empty template fails at once, on the calling thread, with NSURLErrorDomain -1000 and nothing
// is sent. Asynchronous answers arrive on the main queue, restCompletion first; synchronous
// calls block the calling thread (never the main thread) and run restCompletion on it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Guarded.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"
#include "rest/VXRHTTPBaseDao.h"

class ZXUHTTPRequestOperation;
class ZXURestRequestOperationManager;

class VXRRestDao : public VXRHTTPBaseDao {
 public:
  // Called once for every request that was sent, before the caller's own block: the request,
  // the response (none after a transport failure) and the error as the error handler made it.
  using RestCompletion =
      std::function<void(const plat::URLRequest& request,
                         const std::optional<plat::HTTPURLResponse>& response, const plat::Error& error)>;

  static constexpr const char* kEmptyResourceURIDescription = "resourceURI:方法返回URI为空";
  static constexpr int kMaxConcurrentRequests = 6;

  VXRRestDao();
  std::string className() const override { return "VXRRestDao"; }

  // The address template of the resource, with the service's base address in place; every
  // subclass overrides it (the base raises VXRInternalInconsistencyException).
  virtual std::string resourceURI() const;
  // The collection address (resourceURI itself); nothing, with the error set, when it is empty.
  std::optional<std::string> resourceSetsURI(plat::Error* error = nullptr) const;
  // The element address: the collection address with "/" and the escaped objectId added to its
  // path (before any query) when the id is not blank; no second "/" after one that ends the path.
  std::optional<std::string> uniqueResourceURI(plat::Error* error = nullptr) const;

  // The calls of this object carry a credential (a password or code in the body, a token in the
  // address): each request is marked for `serviceHosts` and goes only there, on every hop
  // (plat::URLRequest::credentialHosts).
  void setCarriesCredential(std::vector<std::string> serviceHosts) {
    credentialHosts_ = std::move(serviceHosts);
  }

  void callBackForOperation(const ZXUHTTPRequestOperation& operation) const;
  RestCompletion restCompletion() const;
  void setRestCompletion(RestCompletion completion);

  using VXRHTTPBaseDao::get;
  void getAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass, Success success,
                       Failure failure) override;
  plat::Value get(const plat::Value& params, const AnswerDeclaration& modelClass,
                  plat::Error* error = nullptr) override;
  plat::Value get(const std::string& uriTemplate, const plat::Value& params,
                  const AnswerDeclaration& modelClass, plat::Error* error = nullptr) override;
  void listAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass, Success success,
                        Failure failure) override;
  plat::Value list(const plat::Value& params, const AnswerDeclaration& modelClass,
                   plat::Error* error = nullptr) override;
  // Bodies: a ZXUJSONSerializing model is sent as its JSON dictionary, a dictionary or list as
  // it is; a null body sends none.
  void postAsynchronous(const plat::Value& body, const plat::Value& params,
                        const AnswerDeclaration& modelClass, Success success, Failure failure) override;
  plat::Value post(const plat::Value& body, const plat::Value& params, const AnswerDeclaration& modelClass,
                   plat::Error* error = nullptr) override;
  void putAsynchronous(const plat::Value& body, const plat::Value& params,
                       const AnswerDeclaration& modelClass, Success success, Failure failure) override;
  plat::Value put(const plat::Value& body, const plat::Value& params, const AnswerDeclaration& modelClass,
                  plat::Error* error = nullptr) override;
  void patchAsynchronous(const plat::Value& body, const plat::Value& params,
                         const AnswerDeclaration& modelClass, Success success, Failure failure) override;
  plat::Value patch(const plat::Value& body, const plat::Value& params, const AnswerDeclaration& modelClass,
                    plat::Error* error = nullptr) override;
  void deleteAsynchronous(const plat::Value& params, const AnswerDeclaration& modelClass, Success success,
                          Failure failure) override;
  plat::Value deleteClass(const plat::Value& params, const AnswerDeclaration& modelClass,
                          plat::Error* error = nullptr) override;

  // The access objects' shared REST manager, made and configured on first use.
  static std::shared_ptr<ZXURestRequestOperationManager> vxrRestDaoManager();
  // Drops the shared manager (tests start from a fresh one, e.g. after changing the language).
  static void resetSharedManager();

 private:
  enum class Address { Collection, Element };
  std::optional<std::string> boundAddress(Address address, const std::string* uriTemplate,
                                          const plat::Value& params, plat::Error* error) const;
  void sendAsynchronous(const std::string& method, Address address, const plat::Value& body,
                        const plat::Value& params, const AnswerDeclaration& modelClass, Success success,
                        Failure failure);
  plat::Value sendSynchronous(const std::string& method, Address address, const std::string* uriTemplate,
                              const plat::Value& body, const plat::Value& params,
                              const AnswerDeclaration& modelClass, plat::Error* error);

  // Marks a request for the credential hosts, when this object's calls carry a credential.
  std::function<void(plat::URLRequest&)> markCredential() const;

  plat::Guarded<RestCompletion> restCompletion_;
  std::optional<std::vector<std::string>> credentialHosts_;
};
