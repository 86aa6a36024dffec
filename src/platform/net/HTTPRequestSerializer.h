#pragma once
// Request serializers of the HTTP client: they build a request for a method, a URL and
// parameters, and encode parameters into an existing request. Decorators wrap another
// serializer and are serializers themselves.
//
// The plain serializer puts the parameters of GET, HEAD and DELETE into the query (added to one
// already there) and sends those of other methods as a form body
// ("application/x-www-form-urlencoded"); the JSON serializer sends them as a JSON body
// ("application/json"). Header fields of the serializer's own table are set on every request
// that does not have them.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/HTTPHeaderFields.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/URLRequest.h"

namespace plat {

class HTTPRequestSerializer {
 public:
  static constexpr const char* kErrorDomain = "HTTPRequestSerializationErrorDomain";
  using ConstructingBody = std::function<void(MultipartFormData& formData)>;

  HTTPRequestSerializer() = default;
  virtual ~HTTPRequestSerializer() = default;

  // Seconds; 0 keeps the request's default.
  double timeoutInterval() const { return timeoutInterval_; }
  void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }
  bool HTTPShouldHandleCookies() const { return handleCookies_; }
  void setHTTPShouldHandleCookies(bool handle) { handleCookies_ = handle; }
  const std::set<std::string>& HTTPMethodsEncodingParametersInURI() const { return uriMethods_; }
  void setHTTPMethodsEncodingParametersInURI(std::set<std::string> methods) {
    uriMethods_ = std::move(methods);
  }
  const HTTPHeaderFields& HTTPRequestHeaders() const { return headers_; }
  // An empty value removes the field.
  void setValue(const std::string& value, const std::string& field);

  // A request for the method and URL with this serializer's settings, then
  // requestBySerializingRequest. Nothing, with the error set, when the URL is not absolute or the
  // parameters cannot be encoded.
  virtual std::optional<URLRequest> requestWithMethod(const std::string& method, const std::string& URLString,
                                                      const Value& parameters, Error* error = nullptr);
  // A multipart/form-data request: the parameters as form parts (flattened as for a query), then
  // what `block` appends.
  virtual std::optional<URLRequest> multipartFormRequestWithMethod(const std::string& method,
                                                                   const std::string& URLString,
                                                                   const Value& parameters,
                                                                   const ConstructingBody& block,
                                                                   Error* error = nullptr);
  // A copy of `request` with the header table applied and the parameters encoded.
  virtual std::optional<URLRequest> requestBySerializingRequest(const URLRequest& request,
                                                                const Value& parameters,
                                                                Error* error = nullptr);
  // The same for a request the caller gives up: a serializer that says so edits it in place
  // instead of copying it; any other serializes it as requestBySerializingRequest does.
  virtual std::optional<URLRequest> serializeRequest(URLRequest&& request, const Value& parameters,
                                                     Error* error = nullptr);

  virtual std::shared_ptr<HTTPRequestSerializer> copy() const;

 protected:
  // This class's own serializing, on a request of its own.
  std::optional<URLRequest> encode(URLRequest request, const Value& parameters, Error* error) const;
  // Sets the header table's fields that the request lacks.
  void applyHeaders(URLRequest& request) const;
  bool encodesInURI(const std::string& method) const { return uriMethods_.count(method) != 0; }

 private:
  double timeoutInterval_ = 0;
  bool handleCookies_ = true;
  std::set<std::string> uriMethods_{"GET", "HEAD", "DELETE"};
  HTTPHeaderFields headers_;
};

class JSONRequestSerializer : public HTTPRequestSerializer {
 public:
  std::optional<URLRequest> requestBySerializingRequest(const URLRequest& request, const Value& parameters,
                                                        Error* error = nullptr) override;
  std::optional<URLRequest> serializeRequest(URLRequest&& request, const Value& parameters,
                                             Error* error = nullptr) override;
  std::shared_ptr<HTTPRequestSerializer> copy() const override;
};

}  // namespace plat
