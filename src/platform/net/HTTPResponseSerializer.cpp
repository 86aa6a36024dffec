#include "platform/net/HTTPResponseSerializer.h"

#include <algorithm>
#include <string_view>

namespace plat {
namespace {

Error validationError(long long code, const std::string& description, const HTTPURLResponse& response) {
  Value info = Value::dictionary();
  info[Error::kLocalizedDescriptionKey] = description;
  info["NSErrorFailingURLKey"] = response.url;
  info[kURLResponseStatusCodeKey] = response.statusCode;
  return Error(kURLResponseSerializationErrorDomain, code, std::move(info));
}

// Whether the response's media type is one of `types`. The sets are a few names long: they are
// read in turn, so that the type needs no text of its own unless lower-casing would change it.
bool acceptsType(const std::set<std::string>& types, const HTTPURLResponse& response) {
  const std::string* field = response.headerField("Content-Type");
  std::string_view type = field ? std::string_view(*field) : std::string_view();
  type = type.substr(0, type.find(';'));
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t'))
    type.remove_prefix(1);
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
    type.remove_suffix(1);
  const bool asIs = std::none_of(type.begin(), type.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
  });
  if (!asIs) return types.count(response.mimeType()) != 0;
  return std::any_of(types.begin(), types.end(),
                     [&](const std::string& accepted) { return accepted == type; });
}

}  // namespace

HTTPResponseSerializer::HTTPResponseSerializer() {
  static const StatusCodes successCodes = [] {
    std::set<int> codes;
    for (int code = 200; code < 300; ++code)
      codes.insert(code);
    return std::make_shared<const std::optional<std::set<int>>>(std::move(codes));
  }();
  static const ContentTypes anyType = std::make_shared<const std::optional<std::set<std::string>>>();
  statusCodes_ = successCodes;
  contentTypes_ = anyType;
}

void HTTPResponseSerializer::setAcceptableStatusCodes(std::optional<std::set<int>> codes) {
  statusCodes_ = std::make_shared<const std::optional<std::set<int>>>(std::move(codes));
}

void HTTPResponseSerializer::setAcceptableContentTypes(std::optional<std::set<std::string>> types) {
  contentTypes_ = std::make_shared<const std::optional<std::set<std::string>>>(std::move(types));
}

bool HTTPResponseSerializer::validateResponse(const HTTPURLResponse* response, const Data& data,
                                              Error* error) const {
  if (!response) return true;
  const auto& statusCodes = acceptableStatusCodes();
  const auto& contentTypes = acceptableContentTypes();
  if (statusCodes && statusCodes->count(response->statusCode) == 0) {
    setError(error, validationError(-1011,
                                    "Request failed: " +
                                        HTTPURLResponse::localizedStringForStatusCode(response->statusCode) +
                                        " (" + std::to_string(response->statusCode) + ")",
                                    *response));
    return false;
  }
  if (contentTypes && !data.empty() && !acceptsType(*contentTypes, *response)) {
    const std::string type = response->mimeType().empty() ? std::string("(none)") : response->mimeType();
    setError(error, validationError(-1016, "Request failed: unacceptable content-type: " + type, *response));
    return false;
  }
  return true;
}

Value HTTPResponseSerializer::responseObjectForResponse(const HTTPURLResponse* response, const Data& data,
                                                        Error* error) {
  if (!validateResponse(response, data, error)) return Value();
  return data.empty() ? Value() : Value(data);
}

JSONResponseSerializer::JSONResponseSerializer() {
  static const ContentTypes jsonTypes = std::make_shared<const std::optional<std::set<std::string>>>(
      std::set<std::string>{"application/json", "text/json", "text/javascript"});
  shareAcceptableContentTypes(jsonTypes);
}

Value JSONResponseSerializer::responseObjectForResponse(const HTTPURLResponse* response, const Data& data,
                                                        Error* error) {
  if (!validateResponse(response, data, error)) return Value();
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Value();
  Error parseError;
  Value object = Value::fromJSON(text, &parseError);
  if (parseError) {
    setError(error, parseError);
    return Value();
  }
  return object;
}

}  // namespace plat
