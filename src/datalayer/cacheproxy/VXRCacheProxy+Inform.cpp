/*
 * Passes the proxy's HTTP client and database to the inform checker's static functions; without a
 * database the tick reads as 0 and saving does nothing.
 */
#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "datalayer/cacheproxy/VXRCacheProxyInformChecker.h"
#include "datalayer/db/VXRCacheProxyDb.h"

std::string VXRCacheProxy::informRequestKey() const {
  return VXRCacheProxyInformChecker::informRequestKey(httpClient_.get());
}

std::uint32_t VXRCacheProxy::serverInformTick() const {
  return cacheDb_ ? VXRCacheProxyInformChecker::serverInformTick(*cacheDb_, httpClient_.get()) : 0;
}

void VXRCacheProxy::saveServerInformTick(std::uint32_t tick) {
  if (cacheDb_) VXRCacheProxyInformChecker::saveServerInformTick(*cacheDb_, httpClient_.get(), tick);
}
