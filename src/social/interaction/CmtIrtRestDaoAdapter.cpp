/*
 * Joins base address and resource as they stand, adding no slash.
 */
#include "social/interaction/CmtIrtRestDaoAdapter.h"

#include "social/interaction/CmtIrtEnvironment.h"

std::string CmtIrtRestDaoAdapter::resourceURI() const {
  return CmtIrtEnvironment::currentBaseAddress() + resource_;
}
