#pragma once
// The answer of an enrolment without a form: its status, whose meaning belongs to the screen
// that reads it.

#include <memory>

#include "elearning/shell/core/ResponeActiveObject.h"

class EntityAutoEnroll : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& AutoEnrollStatus() const { return value("AutoEnrollStatus"); }
};

class AutoEnrollRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<EntityAutoEnroll> Data() const { return value("Data").as<EntityAutoEnroll>(); }
};
