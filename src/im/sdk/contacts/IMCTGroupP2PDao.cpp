/*
 * Joins the IM tool service's base address, read at each call, to the path template.
 */
#include "im/sdk/contacts/IMCTGroupP2PDao.h"

#include "im/sdk/contacts/IMSContactsHosts.h"

std::string IMCTGroupP2PDao::resourceURI() const {
  return IMCoreToolSDK_API_HOST() + kTemplate;
}
