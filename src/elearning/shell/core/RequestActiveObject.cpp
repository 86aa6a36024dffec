/*
 * Keeps a request's parameters and headers as two dictionary properties, which addParam() and
 * addHeader() both fill through put().
 */
#include "elearning/shell/core/RequestActiveObject.h"

const appfw::ActiveClass& RequestActiveObject::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<RequestActiveObject>(
      "RequestActiveObject", &ActiveObject::activeClass(),
      {{"dictParam", appfw::PropertyKind::Map}, {"dictHeader", appfw::PropertyKind::Map}});
  return cls;
}

RequestActiveObject::RequestActiveObject() {
  setValue("dictParam", plat::Value::dictionary());
  setValue("dictHeader", plat::Value::dictionary());
}

void RequestActiveObject::addParam(const plat::Value& value, const std::optional<std::string>& key) {
  put("dictParam", value, key);
}

void RequestActiveObject::addHeader(const plat::Value& value, const std::optional<std::string>& key) {
  put("dictHeader", value, key);
}

void RequestActiveObject::put(const char* map, const plat::Value& value,
                              const std::optional<std::string>& key) {
  if (value.isNull() || !key) return;
  // Works on a local dictionary and stores it back with setValue(), since value() gives read
  // access only. The "this->" is needed because the parameter named value hides the method.
  plat::Value entries = this->value(map);
  // Covers a property that was set to something other than a dictionary.
  if (!entries.isDictionary()) entries = plat::Value::dictionary();
  entries[*key] = value;
  setValue(map, std::move(entries));
}
