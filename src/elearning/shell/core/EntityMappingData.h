#pragma once
// The account mapping of the e-learning service: the passport user name a key maps to.

#include <memory>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class MappingDataInfo : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string PassportPemraUserName() const { return value("PassportPemraUserName").stringValue(); }
};

class EntityMappingData : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<MappingDataInfo> Data() const { return value("Data").as<MappingDataInfo>(); }
};
