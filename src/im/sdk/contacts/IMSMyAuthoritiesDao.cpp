#include "im/sdk/contacts/IMSMyAuthoritiesDao.h"

#include "im/sdk/core/connection/IMEnvironment.h"

std::string IMSMyAuthoritiesDao::resourceURI() const {
  return IMEnvironment::imToolHost() + kTemplate;
}
