#pragma once
// The parameters and headers of one e-learning request: two maps from text keys to values, both
// empty at creation. A later value replaces an earlier one under the same key.

#include <optional>
#include <string>

#include "appframework/ActiveObject.h"

class RequestActiveObject : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  RequestActiveObject();

  // Value first, key second; nothing happens when either is missing (a null value or no key).
  void addParam(const plat::Value& value, const std::optional<std::string>& key);
  void addHeader(const plat::Value& value, const std::optional<std::string>& key);

  // Dictionaries of text keys (empty, never null).
  const plat::Value& dictParam() const { return value("dictParam"); }
  const plat::Value& dictHeader() const { return value("dictHeader"); }

 private:
  void put(const char* map, const plat::Value& value, const std::optional<std::string>& key);
};
