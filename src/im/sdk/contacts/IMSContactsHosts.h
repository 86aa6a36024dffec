#pragma once
// The base addresses of the services behind the contact resources: the group service, the friend
// service, the IM tool service and the agent service. They are process-wide settings, set from
// the current environment when the service addresses are set up; every resource reads them when
// it builds its address, so a change reaches the next request. Empty until set.

#include <string>

std::string MyGroupsSDK_API_HOST();
void setMyGroupsSDK_API_HOST(std::string host);
std::string MYFriendsSDK_API_HOST();
void setMYFriendsSDK_API_HOST(std::string host);
std::string IMCoreToolSDK_API_HOST();
void setIMCoreToolSDK_API_HOST(std::string host);
std::string IMAgentSDK_API_HOST();
void setIMAgentSDK_API_HOST(std::string host);
std::string MyOfficialAccountsSDK_API_HOST();
void setMyOfficialAccountsSDK_API_HOST(std::string host);
// Content-service names: the agent avatars' service and the group files' service.
std::string IMAgentServiceName();
void setIMAgentServiceName(std::string name);
std::string IMGroupContentServiceName();
void setIMGroupContentServiceName(std::string name);

// Clears all of them (tests start from none).
void resetContactsHostsForTesting();
