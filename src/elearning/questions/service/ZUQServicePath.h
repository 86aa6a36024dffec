#pragma once
// Ids and texts as the e-learning calls put them into addresses. Numbers are written in full
// decimal (64-bit ids stay whole), texts as they are, a missing value as "". Every value goes in
// as one percent-encoded path segment or query value, so an id from a server answer can never
// add a path step, a query item or another host to the address.

#include <string>

#include "platform/base/Value.h"

class ZUQServicePath {
 public:
  static std::string text(const plat::Value& value);
  static std::string segment(const plat::Value& value);
  static std::string queryValue(const plat::Value& value);
  // ASCII letters in lower case (serial ids are sent so).
  static std::string lowercase(std::string text);
};
