#include "contentservice/CSDaos.h"

#include "contentservice/CSEnvironment.h"

std::string CSBaseDao::apiTemplate(const char* suffix) {
  const auto api = CSEnvironment::currentAPIURL();
  return api ? *api + suffix : std::string();
}
