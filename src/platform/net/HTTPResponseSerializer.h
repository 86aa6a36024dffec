#pragma once
// Response serializers of the HTTP client: they validate a response (status code, content type)
// and turn its body into the response object.
//
// Validation errors are of kURLResponseSerializationErrorDomain: code -1011 for a status outside
// the accepted codes ("Request failed: <phrase> (<status>)"), else -1016 for a non-empty body of
// a content type outside the accepted types. Their user information holds the failing URL and, under
// kURLResponseStatusCodeKey, the status code.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace plat {

inline constexpr const char* kURLResponseSerializationErrorDomain = "URLResponseSerializationErrorDomain";
inline constexpr const char* kURLResponseStatusCodeKey = "URLResponseStatusCode";

// The plain serializer: any content type, status 200 to 299, the body as raw bytes.
class HTTPResponseSerializer {
 public:
  HTTPResponseSerializer();
  virtual ~HTTPResponseSerializer() = default;

  // Nothing accepts every code or type.
  const std::optional<std::set<int>>& acceptableStatusCodes() const { return *statusCodes_; }
  void setAcceptableStatusCodes(std::optional<std::set<int>> codes);
  const std::optional<std::set<std::string>>& acceptableContentTypes() const { return *contentTypes_; }
  void setAcceptableContentTypes(std::optional<std::set<std::string>> types);
  // Accepts the content types `other` accepts (their set is shared, not copied).
  void acceptContentTypesOf(const HTTPResponseSerializer& other) { contentTypes_ = other.contentTypes_; }

  // Whether the response is acceptable; a missing response is.
  bool validateResponse(const HTTPURLResponse* response, const Data& data, Error* error) const;
  // The body as bytes (null for an empty body) after validation.
  virtual Value responseObjectForResponse(const HTTPURLResponse* response, const Data& data, Error* error);
  // The body bound of a request whose answer this serializer reads, unless the request sets
  // its own (0: the request's default).
  virtual std::int64_t maximumBodyLength() const { return 0; }

 protected:
  using StatusCodes = std::shared_ptr<const std::optional<std::set<int>>>;
  using ContentTypes = std::shared_ptr<const std::optional<std::set<std::string>>>;
  // A serializer is made for every request: the usual sets are built once and shared, never
  // changed (a setter replaces the serializer's own pointer).
  void shareAcceptableContentTypes(ContentTypes types) { contentTypes_ = std::move(types); }

 private:
  StatusCodes statusCodes_;
  ContentTypes contentTypes_;
};

// JSON: accepts "application/json", "text/json" and "text/javascript"; an empty (or blank) body
// gives null without error; a body that is no JSON fails with the reader's error.
class JSONResponseSerializer : public HTTPResponseSerializer {
 public:
  JSONResponseSerializer();
  Value responseObjectForResponse(const HTTPURLResponse* response, const Data& data, Error* error) override;
  // The answer is parsed whole into a tree several times its size.
  std::int64_t maximumBodyLength() const override { return URLRequest::defaultMaximumJSONBodyLength(); }
};

}  // namespace plat
