/*
 * Pairs a response with the entity held in its Data. Only the response derives from
 * ResponeActiveObject, so whether the answer is valid depends on its Code, and the entity's Result
 * is not consulted.
 */
#pragma once
// The answer of a training's login report.

#include <memory>

#include "elearning/shell/core/ResponeActiveObject.h"

class UserLoginLogEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Result() const { return value("Result"); }
};

class UserLoginLogResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<UserLoginLogEntity> Data() const { return value("Data").as<UserLoginLogEntity>(); }
};
