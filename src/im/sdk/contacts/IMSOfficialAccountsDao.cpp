#include "im/sdk/contacts/IMSOfficialAccountsDao.h"

#include "im/sdk/contacts/IMSContactsHosts.h"
#include "platform/net/URLEncoding.h"

IMSOfficialAccountsDao::IMSOfficialAccountsDao(std::string path) : path_(std::move(path)) {}

bool IMSOfficialAccountsDao::isSafePath(const std::string& path) {
  if (path.empty()) return true;
  if (path.front() != '/' && path.front() != '?') return false;
  for (const char* bad : {"..", "//", "://", "\\"}) {
    if (path.find(bad) != std::string::npos) return false;
  }
  return true;
}

std::string IMSOfficialAccountsDao::segment(const std::string& text) {
  return plat::percentEscapePathSegment(text);
}

std::string IMSOfficialAccountsDao::resourceURI() const {
  // An empty address fails the call before anything is sent.
  if (!isSafePath(path_)) return "";
  return MyOfficialAccountsSDK_API_HOST() + "/api/oas" + path_;
}
