#include "elearning/catalogue/model/DeleteTrainModel.h"

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "platform/net/URLEncoding.h"

void DeleteTrainModel::load() {
  setEntityClassLevel1(kResponseClass);
}

bool DeleteTrainModel::deleteTrainById(const std::string& trainId) {
  if (!catalogue::isPathId(trainId)) {
    writeDebugTrace("DeleteTrainModel: refused an id that is not a decimal number");
    return false;
  }
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("DELETE");
  routine->send_url(
      "v1/" + plat::percentEscapePathSegment(config->projectId) + "/trains/" + trainId + "/enroll",
      std::string(kResponseClass));
  return true;
}
