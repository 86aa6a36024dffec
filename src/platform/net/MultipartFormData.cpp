/*
 * Collects form parts and joins them into one request body. The file and form variants build the
 * headers of a part and hand it to appendPartWithHeaders, the one place that adds to parts_. A
 * refusal is also recorded in error_, where it stays even if later parts are accepted, so failed()
 * can be asked once at the end. The body and the content type must come from the same object, as
 * both use its boundary_.
 */
#include "platform/net/MultipartFormData.h"

#include <fstream>
#include <iterator>
#include <random>

namespace plat {
namespace {

bool hasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A bare quote would end the quoted string early, so a"b is written as "a%22b".
    if (c == '"') {
      out += "%22";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

// The boundary must not occur inside the data of a part, as body() writes that data unchanged.
// Sixteen random hex digits, 64 bits, make a clash very unlikely.
MultipartFormData::MultipartFormData() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  boundary_ = "Boundary+";
  for (int i = 0; i < 16; ++i)
    boundary_ += "0123456789ABCDEF"[digit(device)];
}

std::string MultipartFormData::contentType() const {
  return "multipart/form-data; boundary=" + boundary_;
}

// The result is false in every case, so that callers can refuse and return in one statement.
bool MultipartFormData::refuse(Error* out, const std::string& why) {
  error_ = Error::withDescription(kErrorDomain, 1, why);
  setError(out, error_);
  return false;
}

bool MultipartFormData::appendPartWithFileData(const Data& data, std::string_view name,
                                               std::string_view fileName, std::string_view mimeType,
                                               Error* error) {
  // A line break would end the header line early and turn the rest of the text into further header
  // lines or content.
  if (hasLineBreak(name) || hasLineBreak(fileName) || hasLineBreak(mimeType)) {
    return refuse(error, "a part name holds a line break");
  }
  HTTPHeaderFields headers;
  headers["Content-Disposition"] = "form-data; name=" + quoted(name) + "; filename=" + quoted(fileName);
  headers["Content-Type"] = std::string(mimeType.empty() ? "application/octet-stream" : mimeType);
  return appendPartWithHeaders(headers, data, error);
}

bool MultipartFormData::appendPartWithFormData(const Data& data, std::string_view name, Error* error) {
  if (hasLineBreak(name)) return refuse(error, "a part name holds a line break");
  HTTPHeaderFields headers;
  headers["Content-Disposition"] = "form-data; name=" + quoted(name);
  return appendPartWithHeaders(headers, data, error);
}

bool MultipartFormData::appendPartWithFileURL(const std::string& path, std::string_view name,
                                              std::string_view fileName, std::string_view mimeType,
                                              Error* error) {
  // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
  std::ifstream file(path, std::ios::binary);
  if (!file) return refuse(error, "cannot read " + path);
  const Data data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return refuse(error, "cannot read " + path);
  return appendPartWithFileData(data, name, fileName, mimeType, error);
}

bool MultipartFormData::appendPartWithHeaders(const HTTPHeaderFields& headers, const Data& body,
                                              Error* error) {
  for (const auto& [field, value] : headers) {
    if (hasLineBreak(field) || hasLineBreak(value)) return refuse(error, "a part header holds a line break");
  }
  // Reached only when all fields have passed, so a refused part leaves parts_ unchanged.
  parts_.push_back({headers, body});
  return true;
}

Data MultipartFormData::body() const {
  Data out;
  auto append = [&out](std::string_view text) { out.insert(out.end(), text.begin(), text.end()); };
  for (const auto& part : parts_) {
    append("--" + boundary_ + "\r\n");
    for (const auto& [field, value] : part.headers)
      append(field + ": " + value + "\r\n");
    // The empty line ends the headers and is needed even when a part has none.
    append("\r\n");
    out.insert(out.end(), part.body.begin(), part.body.end());
    // This line break belongs to the delimiter that follows, not to the data: with boundary "X"
    // the data "1" is followed by a line break and "--X".
    append("\r\n");
  }
  append("--" + boundary_ + "--\r\n");
  return out;
}

}  // namespace plat
