#pragma once
// An error answer: "_c" (number), "_m" (text) and "Data" (anything). Screens test a failed call's
// response for this class and then show its message; the request routine itself never makes one.

#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class ResponeErrorMsg : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& _c() const { return value("_c"); }
  const plat::Value& _m() const { return value("_m"); }
  const plat::Value& Data() const { return value("Data"); }

  // Valid unless both a code and a non-empty message are present.
  bool validate() const override;
};
