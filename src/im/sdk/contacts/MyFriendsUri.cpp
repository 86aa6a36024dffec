/*
 * Reads seven addresses from IMEnvironment and hands each to its own global setter, five as API
 * hosts and the last two as service names; nothing is checked or kept here.
 */
#include "im/sdk/contacts/MyFriendsUri.h"

#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/core/connection/IMEnvironment.h"

void MyFriendsUri::setup() {
  setMyGroupsSDK_API_HOST(IMEnvironment::myGroupHost());
  setMYFriendsSDK_API_HOST(IMEnvironment::myFiendsHost());
  setIMCoreToolSDK_API_HOST(IMEnvironment::imCoreToolHost());
  setMyOfficialAccountsSDK_API_HOST(IMEnvironment::myOfficialAccountsHost());
  setIMAgentSDK_API_HOST(IMEnvironment::imAgentHost());
  setIMAgentServiceName(IMEnvironment::imAgentServiceHost());
  setIMGroupContentServiceName(IMEnvironment::imGroupContentServiceHost());
}
