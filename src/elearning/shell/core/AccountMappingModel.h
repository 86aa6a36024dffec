#pragma once
// Looks up the account a key maps to ("v2/user/mapping", POST with "key" and "mapping", 5001 at
// creation). A new call replaces a running one; mappingData is the whole answer.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/EntityMappingData.h"

class AccountMappingModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "EntityMappingData";
  static constexpr long long kDefaultMapping = 5001;

  std::string modelClassName() const override { return "AccountMappingModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }
  const plat::Value& mapping() const { return mapping_; }
  void setMapping(plat::Value mapping) { mapping_ = std::move(mapping); }

  const std::shared_ptr<EntityMappingData>& mappingData() const { return mappingData_; }

 private:
  std::string key_;
  plat::Value mapping_ = plat::Value(kDefaultMapping);
  std::shared_ptr<EntityMappingData> mappingData_;
};
