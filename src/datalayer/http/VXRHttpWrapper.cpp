#include "datalayer/http/VXRHttpWrapper.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "datalayer/http/JWMimeMap.h"
#include "datalayer/http/VXRHttpRequestHandler.h"
#include "datalayer/http/VXRLogRedaction.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/categories/ZXUStringEncrypt.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "foundation/device/ZXUDeviceIdentifier.h"
#include "platform/base/DateFormatter.h"
#include "platform/image/Image.h"

namespace {

constexpr const char* kJSONContentType = "application/json; charset=utf-8";
constexpr const char* kFormContentType = "application/x-www-form-urlencoded; charset=utf-8";
constexpr const char* kBoundaryWord = "wendel.jw";
constexpr const char* kCRLF = "\r\n";

bool endsWithBrackets(const std::string& field) {
  return field.size() >= 2 && field.ends_with("[]");
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}

// Text as it stands, lists and maps as their JSON, numbers in decimal, anything else "".
std::string plainText(const plat::Value& value) {
  if (const std::string* text = value.asString()) return *text;
  if (value.isArray() || value.isDictionary()) return zxu_jsonRepresentation(value);
  if (value.isNumber()) return value.stringValue();
  return {};
}

// Removes every "name=value" whose name stands at the start or after "?" or "&"; the
// separators around it stay.
void removeField(std::string& text, const std::string& name) {
  const std::string key = name + "=";
  for (auto pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos)) {
    if (pos == 0 || text[pos - 1] == '&' || text[pos - 1] == '?') {
      const auto end = text.find('&', pos + key.size());
      text.erase(pos, (end == std::string::npos ? text.size() : end) - pos);
    } else {
      ++pos;
    }
  }
}

bool holdsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// RFC 7230 token characters: what a header name may hold.
bool isToken(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

// A name inside a quoted Content-Disposition parameter: quotes are escaped as the form encoding
// does; line breaks are refused.
std::optional<std::string> dispositionName(const std::string& name) {
  if (holdsLineBreak(name)) return std::nullopt;
  std::string out = name;
  replaceAll(out, "\"", "%22");
  return out;
}

void append(plat::Data& data, std::string_view text) {
  data.insert(data.end(), text.begin(), text.end());
}

std::optional<plat::Data> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  plat::Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string formattedDate(plat::Date date, const char* pattern) {
  return plat::DateFormatter(pattern).stringFromDate(date);
}

}  // namespace

std::shared_ptr<VXRHttpWrapper> VXRHttpWrapper::wrapperWithUrl(std::string url, bool jsonPost) {
  return std::make_shared<VXRHttpWrapper>(std::move(url), jsonPost);
}

VXRHttpWrapper::VXRHttpWrapper(std::string url, bool jsonPost) : url_(std::move(url)), jsonPost_(jsonPost) {
  // From the first wrapper on, every request of the process carries the data layer's headers.
  VXRHttpRequestHandler::singleton();
}

VXRHttpWrapper::~VXRHttpWrapper() {
  ZXU_LOG_VERBOSE("deallocHttpWrapper:{}", description());
}

// --- Inputs

void VXRHttpWrapper::appendOrReplace(std::map<std::string, PostField>& map, const std::string& field,
                                     plat::Value value) {
  if (!endsWithBrackets(field)) {
    map[field] = PostField{std::move(value), false};
    return;
  }
  PostField& entry = map[field];
  if (!entry.growable || !entry.value.isArray()) entry = PostField{plat::Value::array(), true};
  entry.value.push_back(std::move(value));
}

void VXRHttpWrapper::addHeader(std::optional<std::string> value, const std::string& field) {
  if (!headers_) headers_.emplace();
  (*headers_)[field] = value.value_or(std::string());
}

void VXRHttpWrapper::addHeadersDictionary(const StringMap& headers) {
  for (const auto& [field, value] : headers)
    addHeader(value, field);
}

void VXRHttpWrapper::addGet(std::optional<std::string> value, const std::string& field) {
  if (!get_) get_.emplace();
  (*get_)[field] = value.value_or(std::string());
}

void VXRHttpWrapper::addPostString(std::string fragment) {
  postString_.push_back(std::move(fragment));
}

void VXRHttpWrapper::addPost(std::optional<std::string> text, const std::string& field) {
  if (!post_) post_.emplace();
  appendOrReplace(*post_, field, plat::Value(text.value_or(std::string())));
}

void VXRHttpWrapper::addPostObject(plat::Value object, const std::string& field) {
  if (!post_) post_.emplace();
  (*post_)[field] = PostField{std::move(object), false};
}

void VXRHttpWrapper::addPostValue(const plat::Value& value, const std::string& field) {
  switch (value.type()) {
    case plat::Value::Type::String:
      addPost(value.stringValue(), field);
      break;
    case plat::Value::Type::Bool:
    case plat::Value::Type::Int:
    case plat::Value::Type::UInt:
    case plat::Value::Type::Double:
      addPost(value.stringValue(), field);
      break;
    case plat::Value::Type::Array:
      addPostObject(value, field);
      break;
    case plat::Value::Type::Data:
      addUploadData(*value.asData(), "UPLOAD_Data", field);
      break;
    default:
      break;  // null, maps, dates and objects add nothing
  }
}

void VXRHttpWrapper::addPostDate(std::optional<plat::Date> date, const std::string& field) {
  if (date) addPost(formattedDate(*date, "yyyy-MM-dd"), field);
}

void VXRHttpWrapper::addPostDateTime(std::optional<plat::Date> date, const std::string& field) {
  if (date) addPost(formattedDate(*date, "yyyy-MM-dd HH:mm:ss"), field);
}

void VXRHttpWrapper::addPostTime(std::optional<plat::Date> date, const std::string& field) {
  if (date) addPost(formattedDate(*date, "HH:mm:ss"), field);
}

void VXRHttpWrapper::addPostDictionary(const plat::Value& map) {
  for (const auto& [field, value] : map.dictionaryItems())
    addPostValue(value, field);
}

void VXRHttpWrapper::addPostJsonMap(std::string_view json) {
  const plat::Value map = zxu_jsonValue(json);
  addPostDictionary(map);
  // Lists read from JSON text collect further values like "[]" lists.
  for (const auto& [field, value] : map.dictionaryItems()) {
    if (value.isArray() && post_ && post_->count(field)) (*post_)[field].growable = true;
  }
}

plat::Value VXRHttpWrapper::getPostValueForField(const std::string& field) const {
  if (!post_) return {};
  const auto it = post_->find(field);
  return it == post_->end() ? plat::Value() : it->second.value;
}

void VXRHttpWrapper::addFile(std::string path, const std::string& field) {
  if (!postFile_) postFile_.emplace();
  appendOrReplace(*postFile_, field, plat::Value(std::move(path)));
}

void VXRHttpWrapper::addUploadEntry(plat::Value entry, const std::string& field) {
  if (!uploadData_) uploadData_.emplace();
  appendOrReplace(*uploadData_, field, std::move(entry));
}

void VXRHttpWrapper::addUploadData(plat::Data data, std::string fileName, const std::string& field) {
  addUploadEntry(plat::Value::dictionary({{"Data", std::move(data)}, {"fileName", std::move(fileName)}}),
                 field);
}

void VXRHttpWrapper::addUploadImage(const plat::Image& image, std::string fileName,
                                    const std::string& field) {
  plat::Error error;
  plat::Data png = image.encodePNG(&error);
  if (error || png.empty()) return;
  addUploadData(std::move(png), std::move(fileName), field);
}

// --- Binding

void VXRHttpWrapper::bindArgument(const std::string& name, const plat::Value& value) {
  if (value.isNull()) return;
  replaceVarMap_["${" + name + "}"] = value;
}

void VXRHttpWrapper::delBindArgument(const std::string& name) {
  replaceVarMap_.erase("${" + name + "}");
}

std::string VXRHttpWrapper::textForm(const plat::Value& value) const {
  return plainText(value);
}

std::string VXRHttpWrapper::replaceStringWithArg(const plat::Value& value) const {
  std::string text = textForm(value);
  if (replaceVarMap_.empty() || text.find("${") == std::string::npos) return text;
  for (const auto& [placeholder, argument] : replaceVarMap_) {
    if (argument.isArray() || argument.isDictionary()) {
      const std::string json = zxu_jsonRepresentation(argument);
      replaceAll(text, "\"" + placeholder + "\"", json);
      replaceAll(text, placeholder, json);
    } else {
      replaceAll(text, placeholder, plainText(argument));
    }
  }
  return text;
}

namespace {

// Binding inside a value tree: a string that is exactly one placeholder becomes the bound
// value's own JSON kind for lists and maps; any other string gets the text substitution. So a
// bound text never leaves the string it was bound into.
plat::Value bindTree(const plat::Value& value, const std::map<std::string, plat::Value>& arguments,
                     const std::function<std::string(const plat::Value&)>& bindText) {
  if (const std::string* text = value.asString()) {
    if (text->find("${") == std::string::npos) return value;
    if (const auto it = arguments.find(*text);
        it != arguments.end() && (it->second.isArray() || it->second.isDictionary())) {
      return it->second;
    }
    return plat::Value(bindText(value));
  }
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const auto& item : value.arrayItems())
      out.push_back(bindTree(item, arguments, bindText));
    return out;
  }
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, item] : value.dictionaryItems()) {
      out[bindText(plat::Value(key))] = bindTree(item, arguments, bindText);
    }
    return out;
  }
  return value;
}

}  // namespace

plat::Value VXRHttpWrapper::getPostFields() const {
  plat::Value fields = plat::Value::dictionary();
  if (!post_) return fields;
  for (const auto& [field, entry] : *post_) {
    fields[field] = replaceVarMap_.empty() ? entry.value : plat::Value(replaceStringWithArg(entry.value));
  }
  return fields;
}

// --- Address

std::string VXRHttpWrapper::boundAddressText(const std::string& text, plat::Error* error) const {
  std::string out = text;
  if (replaceVarMap_.empty() || out.find("${") == std::string::npos) return out;
  for (const auto& [placeholder, argument] : replaceVarMap_) {
    if (out.find(placeholder) == std::string::npos) continue;
    const std::string value = plainText(argument);
    // A bound value is one path segment or query value: it can neither climb the path nor
    // add components.
    if (value == "." || value == "..") {
      plat::setError(error,
                     plat::Error::withDescription(kErrorDomain, kErrorUnsafeAddress,
                                                  "a bound address value may not be \"" + value + "\""));
    }
    replaceAll(out, placeholder, zxu_URLEncodedString(value));
  }
  return out;
}

std::string VXRHttpWrapper::queryText() const {
  std::string query;
  if (!get_) return query;
  for (const auto& [field, value] : *get_) {  // the map keeps names in ascending order
    if (!query.empty()) query += '&';
    query +=
        zxu_URLEncodedString(field) + "=" + zxu_URLEncodedString(replaceStringWithArg(plat::Value(value)));
  }
  return query;
}

std::string VXRHttpWrapper::boundAddress(plat::Error* error) const {
  std::string address = boundAddressText(url_, error);
  for (const auto& fragment : postString_) {
    address += (address.find('?') == std::string::npos ? "?" : "&") + boundAddressText(fragment, error);
  }
  const std::string query = queryText();
  if (!query.empty()) address += (address.find('?') == std::string::npos ? "?" : "&") + query;
  return address;
}

// --- Bodies

std::optional<std::string> VXRHttpWrapper::jsonBody(plat::Error* error) const {
  plat::Value fields = plat::Value::dictionary();
  for (const auto& [field, entry] : *post_)
    fields[field] = entry.value;
  const auto bindText = [this](const plat::Value& v) { return replaceStringWithArg(v); };
  const plat::Value bound = replaceVarMap_.empty() ? fields : bindTree(fields, replaceVarMap_, bindText);
  std::string text = zxu_jsonRepresentationWithError(bound, error);
  if (text.empty()) return std::nullopt;
  return text;
}

std::string VXRHttpWrapper::formBody() const {
  std::string body;
  for (const auto& [field, entry] : *post_) {
    std::vector<plat::Value> values;
    if (entry.value.isArray()) {
      values = entry.value.arrayItems();
    } else {
      values.push_back(entry.value);
    }
    for (const auto& value : values) {
      if (!body.empty()) body += '&';
      body += zxu_URLEncodedString(field) + "=" + zxu_URLEncodedString(replaceStringWithArg(value));
    }
  }
  return body;
}

std::optional<plat::Data> VXRHttpWrapper::multipartBody(std::string& boundary, plat::Error* error) const {
  const std::string device = zxu_uniqueGlobalDeviceIdentifier().value_or("(null)");
  thread_local std::mt19937 generator{std::random_device{}()};
  boundary = fmt::format(
      "--{}--{}", kBoundaryWord,
      zxu_md5String32(fmt::format("{}-{}", device, std::uniform_int_distribution<int>(0, 999)(generator))));
  const std::string delimiter = "--" + boundary + kCRLF;
  const auto refuse = [&](const std::string& name) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorUnsafeHeader,
                                                       "a part name holds a line break: " + name));
    return std::nullopt;
  };
  plat::Data body;

  if (post_) {
    for (const auto& [field, entry] : *post_) {
      const auto name = dispositionName(field);
      if (!name) return refuse(field);
      std::vector<plat::Value> values;
      if (entry.growable && entry.value.isArray()) {
        values = entry.value.arrayItems();
      } else {
        values.push_back(entry.value);
      }
      for (const auto& value : values) {
        append(body, delimiter);
        append(body, "Content-Disposition: form-data; name=\"" + *name + "\"" + kCRLF + kCRLF);
        append(body, replaceStringWithArg(value));
        append(body, kCRLF);
      }
    }
    if (printlog_) ZXU_LOG_VERBOSE("request body=<{} bytes of fields>", body.size());
  }

  const auto filePart = [&](const std::string& field, const std::string& fileName,
                            const plat::Data& bytes) -> bool {
    const auto name = dispositionName(field);
    const auto file = dispositionName(fileName);
    if (!name || !file) return false;
    append(body, delimiter);
    append(body, "Content-Disposition: form-data; name=\"" + *name + "\";filename=\"" + *file + "\"" + kCRLF +
                     "Content-Type: " + JWMimeMap::sharedInstance().mimeTypeForFileName(fileName) + kCRLF +
                     kCRLF);
    body.insert(body.end(), bytes.begin(), bytes.end());
    append(body, kCRLF);
    if (printlog_) ZXU_LOG_VERBOSE("add a file={}", fileName);
    return true;
  };
  const auto entries = [](const PostField& entry) {
    return entry.value.isArray() ? entry.value.arrayItems() : std::vector<plat::Value>{entry.value};
  };

  if (postFile_) {
    for (const auto& [field, entry] : *postFile_) {
      for (const auto& item : entries(entry)) {
        const std::string path = item.stringValue();
        const auto bytes = readFile(path);
        if (!bytes) {
          ZXU_LOG_ERROR("cannot read the file {} for the field {}", path, field);
          plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorUnreadableFile,
                                                             "cannot read the file " + path));
          return std::nullopt;
        }
        if (!filePart(field, std::filesystem::path(path).filename().string(), *bytes)) return refuse(field);
      }
    }
  }
  if (uploadData_) {
    for (const auto& [field, entry] : *uploadData_) {
      for (const auto& item : entries(entry)) {
        const plat::Data* bytes = item["Data"].asData();
        if (!filePart(field, item["fileName"].stringValue(), bytes ? *bytes : plat::Data()))
          return refuse(field);
      }
    }
  }
  append(body, "--" + boundary + "--" + kCRLF);
  return body;
}

std::optional<plat::URLRequest> VXRHttpWrapper::getHttpRequest(plat::Error* error) {
  plat::Error failure;
  const std::string address = boundAddress(&failure);
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  plat::URLRequest request(address);
  if (timeout_ > 0) request.timeoutInterval = timeout_;

  // A body never goes out under GET; a method the caller chose for a body stays.
  const bool keepsMethod = httpMethod_ == "PUT" || httpMethod_ == "PATCH" || httpMethod_ == "DELETE";
  const std::string bodyMethod = keepsMethod ? httpMethod_ : "POST";
  if (postFile_ || uploadData_) {
    std::string boundary;
    auto body = multipartBody(boundary, &failure);
    if (!body) {
      plat::setError(error, failure);
      return std::nullopt;
    }
    request.headers["Content-Type"] = "multipart/form-data;boundary=" + boundary;
    request.headers["Content-Length"] = std::to_string(body->size());
    if (printlog_) ZXU_LOG_VERBOSE("Content-Length={}", body->size());
    request.body = std::move(*body);
    request.httpMethod = bodyMethod;
  } else if (postBodyString_) {
    std::string text = *postBodyString_;
    if (!replaceVarMap_.empty() && text.find("${") != std::string::npos) {
      const plat::Value parsed = zxu_jsonValueWithError(text, &failure);
      if (failure || parsed.isNull()) {
        plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorInvalidJSONBody,
                                                           "a raw JSON body with placeholders must be JSON"));
        return std::nullopt;
      }
      text = zxu_jsonRepresentation(
          bindTree(parsed, replaceVarMap_, [this](const plat::Value& v) { return replaceStringWithArg(v); }));
    }
    request.headers["Content-Type"] = kJSONContentType;
    request.body.assign(text.begin(), text.end());
    request.httpMethod = bodyMethod;
    ZXU_LOG_DEBUG("request body={}", vxr_log::redactedJSONText(text));
  } else if (post_) {
    std::string text;
    if (jsonPost_) {
      const auto json = jsonBody(&failure);
      if (!json) {
        plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorInvalidJSONBody,
                                                           "the body fields cannot be written as JSON"));
        return std::nullopt;
      }
      text = *json;
      request.headers["Content-Type"] = kJSONContentType;
      ZXU_LOG_DEBUG("request body={}", vxr_log::redactedJSONText(text));
    } else {
      text = formBody();
      request.headers["Content-Type"] = kFormContentType;
      ZXU_LOG_DEBUG("request body={}", bodyFieldsText({}, true));
    }
    request.body.assign(text.begin(), text.end());
    request.httpMethod = bodyMethod;
  } else if (postBody_) {
    request.body = *postBody_;
    request.httpMethod = bodyMethod;
  } else {
    if (zxu_stringIsEmpty(httpMethod_)) httpMethod_ = "GET";
    request.httpMethod = httpMethod_;
  }

  if (headers_) {
    for (const auto& [field, value] : *headers_) {
      const std::string bound = replaceStringWithArg(plat::Value(value));
      if (!isToken(field) || holdsLineBreak(bound)) {
        plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorUnsafeHeader,
                                                           "refused header field \"" + field + "\""));
        return std::nullopt;
      }
      request.headers[field] = bound;
    }
  }
  return request;
}

// --- Identifier and descriptions

std::string VXRHttpWrapper::sortedFragments() const {
  std::vector<std::string> fragments;
  for (const auto& fragment : postString_)
    fragments.push_back(boundAddressText(fragment, nullptr));
  std::sort(fragments.begin(), fragments.end());
  std::string out;
  for (const auto& fragment : fragments)
    out += fragment;
  return out;
}

std::string VXRHttpWrapper::bodyFieldsText(const std::vector<std::string>& except, bool redacted) const {
  std::string out;
  if (!post_) return out;
  for (const auto& [field, entry] : *post_) {
    if (std::find(except.begin(), except.end(), field) != except.end()) continue;
    const bool mask = redacted && vxr_log::isSecretField(field);
    out += "&" + field + "=" + (mask ? std::string(vxr_log::kMasked) : replaceStringWithArg(entry.value));
  }
  return out;
}

std::string VXRHttpWrapper::uniqueIdentifierExcept(const std::vector<std::string>& except) {
  makeDefaultFields();
  std::string text = boundAddressText(url_, nullptr);
  const std::string query = queryText();
  if (!query.empty()) text += (text.find('?') == std::string::npos ? "?" : "&") + query;
  if (zxu_stringIsEmpty(postBodyString_.value_or(std::string()))) {
    text += bodyFieldsText(except, false);
  } else {
    text += "&" + *postBodyString_;
  }
  text += sortedFragments();
  // Query names are written escaped ("$limit" as "%24limit"): leave out both spellings.
  for (const auto& name : except) {
    removeField(text, name);
    if (const std::string escaped = zxu_URLEncodedString(name); escaped != name) removeField(text, escaped);
  }
  const std::string identifier = zxu_md5String32(text);
  ZXU_LOG_VERBOSE("cache identifier {} for {}", identifier, vxr_log::redactedURL(url_));
  return identifier;
}

std::optional<std::string> VXRHttpWrapper::urlOfGetWithExcept(const std::vector<std::string>& except) {
  if (url_.empty()) return std::nullopt;
  makeDefaultFields();
  return boundAddressText(url_, nullptr) + bodyFieldsText(except, false) + sortedFragments();
}

std::string VXRHttpWrapper::description() const {
  std::string fields = bodyFieldsText({}, true);
  if (!fields.empty()) fields.erase(0, 1);
  const std::string getForm =
      url_.empty() ? std::string("(null)")
                   : boundAddressText(url_, nullptr) + bodyFieldsText({}, true) + sortedFragments();
  return fmt::format("[JWHttpWrapper:(url={},post:{},fullGetUrl={})]", url_, fields, getForm);
}

namespace {

std::optional<std::string> scriptText(const plat::Value& arguments, std::size_t index) {
  const plat::Value& value = arguments[index];
  if (value.isNull()) return std::nullopt;
  return value.isString() ? *value.asString() : value.stringValue();
}

}  // namespace

const plat::SelectorTable& VXRHttpWrapper::classSelectors() {
  using W = VXRHttpWrapper;
  using V = plat::Value;
  static const plat::SelectorTable table = [] {
    plat::SelectorTable t;
    auto add = [&t](const char* name, std::function<V(W&, const V&)> call) {
      t.add(name, [call](plat::Object& self, const V&, const V& arguments) {
        return call(static_cast<W&>(self), arguments);
      });
    };
    add("addPostField", [](W& w, const V& a) {
      w.addPostField(a[std::size_t{0}].stringValue(), scriptText(a, 1));
      return V();
    });
    add("bindArgument", [](W& w, const V& a) {
      w.bindArgument(a[std::size_t{0}].stringValue(), a[std::size_t{1}]);
      return V();
    });
    add("addHeaderField", [](W& w, const V& a) {
      w.addHeader(scriptText(a, 0), a[std::size_t{1}].stringValue());
      return V();
    });
    add("delBindArgument", [](W& w, const V& a) {
      w.delBindArgument(a[std::size_t{0}].stringValue());
      return V();
    });
    add("addPostJsonMap", [](W& w, const V& a) {
      w.addPostJsonMap(a[std::size_t{0}].stringValue());
      return V();
    });
    add("getResponseString", [](W& w, const V&) {
      const auto text = w.getResponseString();
      return text ? V(*text) : V();
    });
    add("getRetrievedJson", [](W& w, const V&) { return w.getRetrievedJson(); });
    add("sendRequest", [](W& w, const V&) { return V(w.sendRequest()); });
    add("success", [](W& w, const V&) { return V(w.success()); });
    add("getStatusCode", [](W& w, const V&) { return V(static_cast<long long>(w.getStatusCode())); });
    add("setJsonPost", [](W& w, const V& a) {
      w.setJsonPost(a[std::size_t{0}].boolValue());
      return V();
    });
    return t;
  }();
  return table;
}
