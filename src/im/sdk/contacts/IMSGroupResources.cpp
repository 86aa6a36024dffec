#include "im/sdk/contacts/IMSGroupResources.h"

#include "im/sdk/contacts/IMSContactsHosts.h"

std::string IMSSyncEntitiesDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSEntitiesGroupsDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSEntitiesConfigsDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSEntitiesInviteesDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupsDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupsRequestsDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupsInviteesDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupsMembersDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupsAdminsDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupOwnerDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupsNoticesDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSGroupsSessionDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSSyncGroupsDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSSyncGroupsMembersDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMSRecommendGroupDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}

std::string IMCTGroupDao::resourceURI() const {
  return IMCoreToolSDK_API_HOST() + kTemplate;
}

std::string IMSEntityGroupSessionDao::resourceURI() const {
  return IMCoreToolSDK_API_HOST() + kTemplate;
}

std::string IMSConversationsNodisturbDao::resourceURI() const {
  return IMCoreToolSDK_API_HOST() + kTemplate;
}

std::string IMSAgentUserDao::resourceURI() const {
  return IMAgentSDK_API_HOST() + kTemplate;
}

std::string IMSSyncEntitiesGroupsDao::resourceURI() const {
  return MyGroupsSDK_API_HOST() + kTemplate;
}
