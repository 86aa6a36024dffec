#pragma once
// The answer of the once-a-day login report; also the stored marker of the day ("yyyyMMdd") it
// was last sent for a user and train.

#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class AddLoginInfoResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string result() const { return value("result").stringValue(); }
  void setResult(std::string day) { setValue("result", plat::Value(std::move(day))); }
};
