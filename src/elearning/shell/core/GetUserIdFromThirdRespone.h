#pragma once
// The answers of the id mappings between the host platform and the e-learning service: Data is
// the whole (recased) answer as a dictionary of ids, each given id to the other side's id (a text
// or a whole number);
// Detail stays empty for answers of the main service.

#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class GetUserIdFromThirdRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Detail() const { return value("Detail").stringValue(); }
  const plat::Value& Data() const { return value("Data"); }
  bool membersConform(std::string* where) const override;
};

class GetThirdUidFromUserIdRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Detail() const { return value("Detail").stringValue(); }
  const plat::Value& Data() const { return value("Data"); }
  bool membersConform(std::string* where) const override;
};
