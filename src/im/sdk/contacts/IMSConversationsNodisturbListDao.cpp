/*
 * Joins the IM tool service's base address, read at each call, to the list's template.
 */
#include "im/sdk/contacts/IMSConversationsNodisturbListDao.h"

#include "im/sdk/contacts/IMSContactsHosts.h"

std::string IMSConversationsNodisturbListDao::resourceURI() const {
  return IMCoreToolSDK_API_HOST() + kTemplate;
}
