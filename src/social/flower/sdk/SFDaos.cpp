/*
 * Puts the current base address into the flower service's templates and describes how the thank
 * message is cached. Both ask SendFlower_API_HOST on each call and keep no copy of it.
 */
#include "social/flower/sdk/SFDaos.h"

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/flower/sdk/SendFlowerEnvironment.h"

namespace {
// Replaces one occurrence only; a text without `what` comes back unchanged.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
  const auto at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}
}  // namespace

std::string sf_resourceAddress(const std::string& uriTemplate) {
  return replaceFirst(uriTemplate, "%@", SendFlower_API_HOST());
}

// Only "${BaseUrl}" is filled in here; "${typeid}" stays in the address for the parameters of the
// read.
plat::Value SFThankMessageDao::detailDataSourceDefine() const {
  return plat::Value::dictionary(
      {{"type", "cacheProxy"},
       {"apiId", plat::Value::dictionary({{"ns", "SendFlowerSDK"}, {"name", "SFThankMessage"}})},
       {"mode", "detail"},
       {"expire", kExpireSeconds},
       {"api", plat::Value::dictionary(
                   {{"url", replaceFirst(kDefineAddress, "${BaseUrl}", SendFlower_API_HOST())}})}});
}

void SFThankMessageDao::bindParam(const DataLayerPtr& dataLayer) {
  if (!dataLayer) return;
  dataLayer->bindArguments(plat::Value::dictionary({{"BaseUrl", SendFlower_API_HOST()}}));
}
