#pragma once
// IM tool service: the group-chat entries of the chat input's more-function panel. The base is
// asked from the environment at each use.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSGRPMenuDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/group_menus?platform=4";
  std::string className() const override { return "IMSGRPMenuDao"; }
  std::string resourceURI() const override;
};
