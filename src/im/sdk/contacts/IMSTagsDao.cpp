/*
 * Appends the unfilled path template to the friend service's host.
 */
#include "im/sdk/contacts/IMSTagsDao.h"

#include "im/sdk/contacts/IMSContactsHosts.h"

std::string IMSTagsDao::resourceURI() const {
  return MYFriendsSDK_API_HOST() + kTemplate;
}
