#pragma once
// IM tool service: "/group_p2p?to_uri=${to_uri}&gid=${gid}&convid=${convid}", the two-person
// group behind a person-to-person conversation; a request binds exactly one of the three.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMCTGroupP2PDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/group_p2p?to_uri=${to_uri}&gid=${gid}&convid=${convid}";
  std::string className() const override { return "IMCTGroupP2PDao"; }
  std::string resourceURI() const override;
};
