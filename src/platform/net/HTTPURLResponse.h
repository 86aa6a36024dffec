#pragma once
// The response head of an HTTP load: status, header fields and the URL that answered.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/HTTPHeaderFields.h"

namespace plat {

struct HTTPURLResponse {
  std::string url;
  int statusCode = 0;
  // The major version of the status line's protocol ("HTTP/1.1": 1, "HTTP/2": 2); 0 when not
  // known.
  int httpMajorVersion = 0;
  HTTPHeaderFields headers;

  std::string valueForHTTPHeaderField(std::string_view name) const;
  // The same field's value in place, or null when the response has none.
  const std::string* headerField(std::string_view name) const;
  // The media type of "Content-Type" in lower case without parameters ("application/json").
  std::string mimeType() const;
  // The "charset" parameter of "Content-Type", or "".
  std::string textEncodingName() const;
  // "Content-Length", or -1 when unknown.
  std::int64_t expectedContentLength() const;

  // The platform's lower-case phrase for a status code ("not found" for 404; "server error"
  // or another class phrase for codes it does not name).
  static std::string localizedStringForStatusCode(int statusCode);
};

}  // namespace plat
