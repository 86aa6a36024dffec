/*
 * Sends one request of the job guide to the job service, and checks ids before a model puts them
 * in a path.
 */
#include "elearning/catalogue/model/JobServiceCall.h"

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "platform/net/URLEncoding.h"

namespace jobGuide {

// The cancel comes first because it goes by class name and the new routine carries the same one.
// Only the project id is escaped here: resource goes in as given, so the caller must check it, as
// JobModel does with acceptsPathId. Project "p1" and resource "jobs/42" give "v1/p1/jobs/42".
void send(const std::shared_ptr<appfw::MessageResponder>& responder, const std::string& method,
          const std::string& resource, const std::string& responseClass) {
  ::ApiRoutine::cancel_ByClassName(responseClass);
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(responder);
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode(method);
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/" + resource,
                    responseClass);
}

bool acceptsPathId(const std::string& id, const char* modelName) {
  if (catalogue::isPathId(id)) return true;
  writeDebugTrace(std::string(modelName) + ": refused an id that is not a decimal number");
  return false;
}

}  // namespace jobGuide
