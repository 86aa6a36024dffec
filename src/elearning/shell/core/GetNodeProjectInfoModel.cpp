/*
 * Sends the organisation's project query and keeps the first project of the answer. load() names
 * the response class, getData() sends, and ApiRoutine() takes the result.
 */
#include "elearning/shell/core/GetNodeProjectInfoModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void GetNodeProjectInfoModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// Cancels by class name first, so an earlier query cannot answer after this one.
void GetNodeProjectInfoModel::getData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  routine->setRequestMode("GET");
  // The id stands as one path segment whatever a caller put into it.
  routine->send_url("v1/project/uc_organizations/" + plat::percentEscapePathSegment(orgId_),
                    std::string(kResponseClass));
}

// On any early return projectInfo_ keeps its earlier value.
void GetNodeProjectInfoModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetNodeProjectInfoResponse>(routine->respone());
  if (!response) return;
  const auto items = response->items();
  if (!items.empty()) projectInfo_ = items.front();
}
