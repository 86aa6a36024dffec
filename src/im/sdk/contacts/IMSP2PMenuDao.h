#pragma once
// IM tool service: the person-chat entries of the chat input's more-function panel. The base is
// asked from the environment at each use.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSP2PMenuDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/menus?platform=4";
  std::string className() const override { return "IMSP2PMenuDao"; }
  std::string resourceURI() const override;
};
