/*
 * Joins a service's base address and a path template whenever an address is asked for; the ${name}
 * placeholders are still unfilled in the result.
 */
#include "im/sdk/contacts/IMSToolResources.h"

#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/core/connection/IMEnvironment.h"

std::string IMSConversationsNodisturbListDao::resourceURI() const {
  return IMCoreToolSDK_API_HOST() + kTemplate;
}

std::string IMSMyAuthoritiesDao::resourceURI() const {
  return IMEnvironment::imToolHost() + kTemplate;
}

std::string IMCTGroupP2PDao::resourceURI() const {
  return IMCoreToolSDK_API_HOST() + kTemplate;
}

std::string IMSTagsDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}
