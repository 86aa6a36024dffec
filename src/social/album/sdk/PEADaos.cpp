/*
 * Replaces the first two "%@" marks from left to right, address before version, and stops early if
 * none is left.
 */
#include "social/album/sdk/PEADaos.h"

#include "social/album/sdk/PeopleAlbumManager.h"

std::string pea_resourceAddress(const std::string& uriTemplate) {
  std::string address = uriTemplate;
  for (const std::string& value : {PeopleAlbum_API_HOST(), std::string(kPEAApiVersion)}) {
    const auto at = address.find("%@");
    if (at == std::string::npos) break;
    address.replace(at, 2, value);
  }
  return address;
}
