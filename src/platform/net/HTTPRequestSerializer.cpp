#include "platform/net/HTTPRequestSerializer.h"

#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"

namespace plat {
namespace {

bool hasParameters(const Value& parameters) {
  return !parameters.isNull() && !(parameters.isDictionary() && parameters.empty());
}

Data bytes(const std::string& text) {
  return Data(text.begin(), text.end());
}

}  // namespace

void HTTPRequestSerializer::setValue(const std::string& value, const std::string& field) {
  if (value.empty()) {
    headers_.erase(field);
  } else {
    headers_[field] = value;
  }
}

void HTTPRequestSerializer::applyHeaders(URLRequest& request) const {
  // The serializer holds no empty value, so a field it sets is simply added where the request
  // has none of that name.
  for (const auto& [field, value] : headers_)
    request.headers.try_emplace(field, value);
}

std::optional<URLRequest> HTTPRequestSerializer::requestWithMethod(const std::string& method,
                                                                   const std::string& URLString,
                                                                   const Value& parameters, Error* error) {
  if (method.empty() || !URL::parse(URLString)) {
    setError(error, Error::withDescription(kErrorDomain, 1, "not a valid URL: " + URLString));
    return std::nullopt;
  }
  URLRequest request(URLString, method);
  if (timeoutInterval_ > 0) request.timeoutInterval = timeoutInterval_;
  request.httpShouldHandleCookies = handleCookies_;
  return serializeRequest(std::move(request), parameters, error);
}

std::optional<URLRequest> HTTPRequestSerializer::multipartFormRequestWithMethod(const std::string& method,
                                                                                const std::string& URLString,
                                                                                const Value& parameters,
                                                                                const ConstructingBody& block,
                                                                                Error* error) {
  auto request = requestWithMethod(method, URLString, Value(), error);
  if (!request) return std::nullopt;
  MultipartFormData form;
  for (const auto& [field, value] : queryStringPairs("", parameters)) {
    if (value.isNull()) continue;
    const Data data = value.isData() ? *value.asData() : bytes(queryText(value));
    form.appendPartWithFormData(data, field);
  }
  if (block) block(form);
  if (form.failed()) {
    setError(error, form.error());
    return std::nullopt;
  }
  request->body = form.body();
  request->setValue(form.contentType(), "Content-Type");
  return request;
}

std::optional<URLRequest> HTTPRequestSerializer::requestBySerializingRequest(const URLRequest& request,
                                                                             const Value& parameters,
                                                                             Error* error) {
  return encode(request, parameters, error);
}

std::optional<URLRequest> HTTPRequestSerializer::serializeRequest(URLRequest&& request,
                                                                  const Value& parameters, Error* error) {
  return requestBySerializingRequest(request, parameters, error);
}

std::optional<URLRequest> HTTPRequestSerializer::encode(URLRequest out, const Value& parameters,
                                                        Error*) const {
  applyHeaders(out);
  if (!hasParameters(parameters)) return out;
  const std::string query = queryString(parameters);
  if (encodesInURI(out.httpMethod)) {
    if (!query.empty()) {
      const auto fragment = out.url.find('#');
      std::string base = out.url.substr(0, fragment);
      const std::string tail = fragment == std::string::npos ? std::string() : out.url.substr(fragment);
      base += base.find('?') == std::string::npos ? "?" : "&";
      out.url = base + query + tail;
    }
  } else {
    if (!out.hasHTTPHeaderField("Content-Type"))
      out.setValue("application/x-www-form-urlencoded", "Content-Type");
    out.body = bytes(query);
  }
  return out;
}

std::shared_ptr<HTTPRequestSerializer> HTTPRequestSerializer::copy() const {
  return std::make_shared<HTTPRequestSerializer>(*this);
}

std::optional<URLRequest> JSONRequestSerializer::requestBySerializingRequest(const URLRequest& request,
                                                                             const Value& parameters,
                                                                             Error* error) {
  return serializeRequest(URLRequest(request), parameters, error);
}

std::optional<URLRequest> JSONRequestSerializer::serializeRequest(URLRequest&& request,
                                                                  const Value& parameters, Error* error) {
  if (encodesInURI(request.httpMethod)) return encode(std::move(request), parameters, error);
  URLRequest out = std::move(request);
  applyHeaders(out);
  if (!hasParameters(parameters)) return out;
  if (!parameters.isDictionary() && !parameters.isArray()) {
    setError(error,
             Error::withDescription(kErrorDomain, 2, "JSON parameters must be a dictionary or a list"));
    return std::nullopt;
  }
  if (!out.hasHTTPHeaderField("Content-Type")) out.setValue("application/json", "Content-Type");
  out.body = bytes(parameters.toJSON());
  return out;
}

std::shared_ptr<HTTPRequestSerializer> JSONRequestSerializer::copy() const {
  return std::make_shared<JSONRequestSerializer>(*this);
}

}  // namespace plat
