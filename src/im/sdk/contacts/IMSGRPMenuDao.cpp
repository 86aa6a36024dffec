/*
 * Joins the tool host, which comes from IMEnvironment and not from IMCoreToolSDK_API_HOST as in
 * IMCTGroupP2PDao, to the template.
 */
#include "im/sdk/contacts/IMSGRPMenuDao.h"

#include "im/sdk/core/connection/IMEnvironment.h"

std::string IMSGRPMenuDao::resourceURI() const {
  return IMEnvironment::imToolHost() + kTemplate;
}
