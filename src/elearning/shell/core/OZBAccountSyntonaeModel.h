#pragma once
// The e-learning account that belongs to the signed-in user ("v2/user/ozbaccountsyntonae", POST,
// "projectId" = the configured project). A new call replaces a running one. The trainee record
// is kept per account in the object store (class CTraineeBase, key
// MD5("OZBAccountSyntonaeModel&<lastLoginAccount>")); a failure changes nothing.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/EntityOZBAccountSyntonaeData.h"

class OZBAccountSyntonaeModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "EntityOZBAccountSyntonaeData";

  std::string modelClassName() const override { return "OZBAccountSyntonaeModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  const std::shared_ptr<CTraineeBase>& accountData() const { return accountData_; }

 private:
  std::shared_ptr<CTraineeBase> accountData_;
};
