/*
 * Typed access to the user-information answer, reading each field by name from the underlying
 * object when it is called.
 */
#pragma once
// The user information of the main service: the answer's Data is the user record.

#include <memory>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class CUser : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // The raw number value, unlike the text fields below, which are converted to strings and
  // returned as copies.
  const plat::Value& UserId() const { return value("UserId"); }
  std::string UserLogo() const { return value("UserLogo").stringValue(); }
  std::string RealName() const { return value("RealName").stringValue(); }
  std::string Email() const { return value("Email").stringValue(); }
  std::string IdCard() const { return value("IdCard").stringValue(); }
};

class EntityUserInfoData : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // Can be nullptr when Data holds no CUser, so test it before reading a field.
  std::shared_ptr<CUser> Data() const { return value("Data").as<CUser>(); }
};
