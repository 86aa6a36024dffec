#pragma once
// The body of a multipart/form-data request (RFC 7578): parts in the order appended, one
// delimiter before each and the closing delimiter at the end. Names and file names are written
// as quoted strings; a double quote in them is written as "%22" and a line break refuses the part.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/HTTPHeaderFields.h"

namespace plat {

class MultipartFormData {
 public:
  static constexpr const char* kErrorDomain = "MultipartFormDataErrorDomain";

  // A fresh random boundary.
  MultipartFormData();
  explicit MultipartFormData(std::string boundary) : boundary_(std::move(boundary)) {}

  const std::string& boundary() const { return boundary_; }
  // "multipart/form-data; boundary=<boundary>"
  std::string contentType() const;

  bool appendPartWithFileData(const Data& data, std::string_view name, std::string_view fileName,
                              std::string_view mimeType, Error* error = nullptr);
  bool appendPartWithFormData(const Data& data, std::string_view name, Error* error = nullptr);
  // Reads the whole file; fails when it cannot be read.
  bool appendPartWithFileURL(const std::string& path, std::string_view name, std::string_view fileName,
                             std::string_view mimeType, Error* error = nullptr);
  bool appendPartWithHeaders(const HTTPHeaderFields& headers, const Data& body, Error* error = nullptr);

  // Whether a part was refused (the request must not be sent half-built).
  bool failed() const { return !error_.empty(); }
  const Error& error() const { return error_; }

  std::size_t partCount() const { return parts_.size(); }
  Data body() const;

 private:
  struct Part {
    HTTPHeaderFields headers;
    Data body;
  };
  bool refuse(Error* out, const std::string& why);

  std::string boundary_;
  std::vector<Part> parts_;
  Error error_;
};

}  // namespace plat
