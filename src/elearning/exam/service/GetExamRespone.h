#pragma once
// The questions of an exam paper, as the server's dictionaries.

#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class GetExamRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
