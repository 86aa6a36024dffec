#pragma once
// User centre: a clone of a token, asked for with the signature of the clone request.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSQRCodeTokenCloneDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/tokens/${access_token}/actions/clone";
  std::string className() const override { return "IMSQRCodeTokenCloneDao"; }
  std::string resourceURI() const override;
};
