/*
 * Turns the backpack's address templates into requests and cache definitions. Both kinds of access
 * object ask BackpackEnvironment for the base on each call, so a newly selected environment
 * applies to the next one.
 */
#include "social/backpack/sdk/BackpackDaos.h"

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/backpack/sdk/BackpackEnvironment.h"

namespace {
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
  const auto at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}
}  // namespace

std::string BPRestDao::resourceURI() const {
  return replaceFirst(template_, "%@", BackpackEnvironment::currentBaseAddress());
}

// Only "${BaseUrl}" is filled in here; "${orgId}", "${offset}" and the other placeholders stay in
// the address.
plat::Value BPCachedListDao::listDataSourceDefine() const {
  return plat::Value::dictionary(
      {{"type", "cacheProxy"},
       {"apiId", plat::Value::dictionary({{"ns", "BackpackSDK"}, {"name", name_}})},
       {"mode", "list"},
       {"increment", 0},
       {"expire", kExpireSeconds},
       {"pagesize", kPageSize},
       {"response_field", plat::Value::dictionary({{"key_field", keyField_}, {"sort_field", keyField_}})},
       {"api", plat::Value::dictionary({{"url", replaceFirst(address_, "${BaseUrl}",
                                                             BackpackEnvironment::currentBaseAddress())}})}});
}

void BPCachedListDao::bindParam(const DataLayerPtr& dataLayer) {
  if (!dataLayer) return;
  // The cast gives the value one fixed integer type, whichever type std::uint64_t names on the
  // platform.
  dataLayer->bindArguments(plat::Value::dictionary(
      {{"BaseUrl", BackpackEnvironment::currentBaseAddress()},
       {"orgId", plat::Value(static_cast<unsigned long long>(BackpackEnvironment::orgId()))}}));
}
