/*
 * Converts data-source definitions between dictionaries and typed members. Reading starts from a
 * default-built object, and the read helpers overwrite a member only when its key holds a value;
 * the first member found to be of the wrong kind ends the read with an error and no definition.
 * Writing leaves out optional members without a value but writes the numbers, the response field
 * and the additional properties even when they still hold their defaults. The builders change the
 * object in place and return it for chaining.
 */
#include "rest/VXRDataSourceDefine.h"

namespace {

// Code 1 stands for a member of the wrong kind, and the key in the text tells which one; code 0 is
// used when the whole definition is no dictionary.
plat::Error memberError(const std::string& key) {
  return plat::Error::withDescription(VXRDataSourceDefine::kErrorDomain, 1,
                                      "the data-source definition's \"" + key + "\" is of the wrong kind");
}

// Answers true also for an absent or null key and then leaves out as it was; false means a wrong
// kind, with the error set. The optional lets a caller tell an absent text from an empty one.
bool readText(const plat::Value& dictionary, const char* key, std::optional<std::string>& out,
              plat::Error* error) {
  const plat::Value& value = dictionary[key];
  if (value.isNull()) return true;
  if (!value.isString()) {
    plat::setError(error, memberError(key));
    return false;
  }
  out = *value.asString();
  return true;
}

// Same contract as readText, but out already holds the default: without an "expire" key the
// definition keeps 600.
bool readInteger(const plat::Value& dictionary, const char* key, std::int64_t& out, plat::Error* error) {
  const plat::Value& value = dictionary[key];
  if (value.isNull()) return true;
  if (!value.isNumber()) {
    plat::setError(error, memberError(key));
    return false;
  }
  out = value.integerValue();
  return true;
}

bool readDictionary(const plat::Value& dictionary, const char* key, plat::Value& out, plat::Error* error) {
  const plat::Value& value = dictionary[key];
  if (value.isNull()) return true;
  if (!value.isDictionary()) {
    plat::setError(error, memberError(key));
    return false;
  }
  // Replaces the default dictionary as a whole; nothing is merged.
  out = value;
  return true;
}

}  // namespace

std::optional<VXRResponseField> VXRResponseField::fromDictionary(const plat::Value& dictionary,
                                                                 plat::Error* error) {
  if (!dictionary.isDictionary()) {
    plat::setError(error, memberError("response_field"));
    return std::nullopt;
  }
  VXRResponseField field;
  // Read into optionals because the members already hold "id": {"key_field": "uid"} gives keyField
  // "uid" and leaves sortField at "id".
  std::optional<std::string> keyField, sortField;
  // The chain stops at the first failure, so the error names the first wrong member in this order.
  if (!readText(dictionary, "key_field", keyField, error) ||
      !readText(dictionary, "sort_field", sortField, error) ||
      !readDictionary(dictionary, "addittionalProperties", field.addittionalProperties, error)) {
    return std::nullopt;
  }
  if (keyField) field.keyField = *keyField;
  if (sortField) field.sortField = *sortField;
  return field;
}

plat::Value VXRResponseField::toDictionary() const {
  return plat::Value::dictionary(
      {{"key_field", keyField}, {"sort_field", sortField}, {"addittionalProperties", addittionalProperties}});
}

VXRResponseField& VXRResponseField::withKeyField(std::string field) {
  keyField = std::move(field);
  return *this;
}

VXRResponseField& VXRResponseField::withSortField(std::string field) {
  sortField = std::move(field);
  return *this;
}

VXRResponseField& VXRResponseField::withAdditionalProperty(const std::string& name, plat::Value value) {
  // A name given twice keeps the last value.
  addittionalProperties[name] = std::move(value);
  return *this;
}

std::optional<VXRDataSourceDefine> VXRDataSourceDefine::fromDictionary(const plat::Value& dictionary,
                                                                       plat::Error* error) {
  if (!dictionary.isDictionary()) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, 0, "a data-source definition is a dictionary"));
    return std::nullopt;
  }
  VXRDataSourceDefine define;
  if (!readText(dictionary, "type", define.type, error) ||
      !readText(dictionary, "mode", define.mode, error) ||
      !readInteger(dictionary, "increment", define.increment, error) ||
      !readInteger(dictionary, "expire", define.expire, error) ||
      !readInteger(dictionary, "pagesize", define.pagesize, error) ||
      !readDictionary(dictionary, "additionalProperties", define.additionalProperties, error)) {
    return std::nullopt;
  }
  if (const plat::Value& apiId = dictionary["apiId"]; !apiId.isNull()) {
    // Only the outer kind is checked here; the members inside are left to VXRApi::fromJSONValue.
    if (!apiId.isDictionary()) {
      plat::setError(error, memberError("apiId"));
      return std::nullopt;
    }
    define.apiId = VXRApi::fromJSONValue(apiId);
  }
  if (const plat::Value& field = dictionary["response_field"]; !field.isNull()) {
    // The nested read reports its own error, so a wrong "key_field" is named by that key and not
    // as "response_field".
    auto read = VXRResponseField::fromDictionary(field, error);
    if (!read) return std::nullopt;
    define.responseField = std::move(*read);
  }
  // Taken over whatever its kind; an absent key leaves null, which toDictionary later omits.
  define.requestField = dictionary["request_field"];
  // An address given as {"url", "param"} reaches the data layer as its address text alone.
  const plat::Value& api = dictionary["api"];
  // {"url": "/list", "param": {}} becomes "/list", so toDictionary cannot give "param" back. A
  // dictionary without "url" ends as null, the same as no address.
  define.api = api.isDictionary() ? api["url"] : api;
  return define;
}

plat::Value VXRDataSourceDefine::toDictionary() const {
  plat::Value dictionary = plat::Value::dictionary();
  if (type) dictionary["type"] = *type;
  if (apiId) dictionary["apiId"] = apiId->toJSONValue();
  if (mode) dictionary["mode"] = *mode;
  // Written even when never set: a definition read from {} comes out with increment 0, expire 600
  // and pagesize 50.
  dictionary["increment"] = increment;
  dictionary["expire"] = expire;
  dictionary["pagesize"] = pagesize;
  dictionary["response_field"] = responseField.toDictionary();
  if (!requestField.isNull()) dictionary["request_field"] = requestField;
  if (!api.isNull()) dictionary["api"] = api;
  dictionary["additionalProperties"] = additionalProperties;
  return dictionary;
}

VXRDataSourceDefine& VXRDataSourceDefine::withType(std::string value) {
  type = std::move(value);
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withApiId(VXRApi value) {
  apiId = std::move(value);
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withMode(std::string value) {
  mode = std::move(value);
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withIncrement(std::int64_t value) {
  increment = value;
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withExpire(std::int64_t seconds) {
  expire = seconds;
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withPageSize(std::int64_t value) {
  pagesize = value;
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withReponseField(VXRResponseField field) {
  responseField = std::move(field);
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withApi(std::string value) {
  api = std::move(value);
  return *this;
}

VXRDataSourceDefine& VXRDataSourceDefine::withAdditonalProperty(const std::string& name, plat::Value value) {
  // Lands inside the "additionalProperties" dictionary, not beside "type" or "mode", so a name
  // equal to one of those keys does not replace that member.
  additionalProperties[name] = std::move(value);
  return *this;
}
