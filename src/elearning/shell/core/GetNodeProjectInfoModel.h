#pragma once
// Asks the job service which e-learning project an organisation of the user centre belongs to
// ("v1/project/uc_organizations/<orgId>", GET, without "app_id": the project id is what it asks
// for). The first project of a successful answer becomes projectInfo; an empty list leaves it as
// it was. The answer carries the project's client secret, so nothing of it is cached.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/GetNodeProjectInfoResponse.h"

class GetNodeProjectInfoModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetNodeProjectInfoResponse";

  std::string modelClassName() const override { return "GetNodeProjectInfoModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();

  void ApiRoutine(appfw::Message& message) override;

  // The organisation id, an unsigned decimal text; set before firstPage.
  const std::string& orgId() const { return orgId_; }
  void setOrgId(std::string orgId) { orgId_ = std::move(orgId); }
  const std::shared_ptr<GetNodeProjectInfoItem>& projectInfo() const { return projectInfo_; }

 private:
  std::string orgId_;
  std::shared_ptr<GetNodeProjectInfoItem> projectInfo_;
};
