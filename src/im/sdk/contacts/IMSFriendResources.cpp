/*
 * Builds the addresses of the friend service's resources, each from the current base address and
 * the class's own template. The join adds no separator: the template brings the leading slash, so
 * the base must end without one.
 */
#include "im/sdk/contacts/IMSFriendResources.h"

#include "im/sdk/contacts/IMSContactsHosts.h"

std::string IMSFriendsDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}

std::string IMSFriendRequestDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}

std::string IMSBlacklistDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}

std::string IMSOrgPolicyDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}

std::string IMSSyncRevisionDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}

std::string IMSSyncFriendsDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}

std::string IMSFriendsSyncDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}
