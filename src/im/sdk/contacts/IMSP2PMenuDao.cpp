#include "im/sdk/contacts/IMSP2PMenuDao.h"

#include "im/sdk/core/connection/IMEnvironment.h"

std::string IMSP2PMenuDao::resourceURI() const {
  return IMEnvironment::imToolHost() + kTemplate;
}
