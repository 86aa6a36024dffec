#pragma once
// IM tool service: "/api/authorities", the user's authorities. The base is asked from the
// environment at each use.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSMyAuthoritiesDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/api/authorities";
  std::string className() const override { return "IMSMyAuthoritiesDao"; }
  std::string resourceURI() const override;
};
