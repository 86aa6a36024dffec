#pragma once
// QR transfer service: the application waiting on a channel.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSQRCodeGetAppinfoDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/api/channels/${channel_id}/apps";
  std::string className() const override { return "IMSQRCodeGetAppinfoDao"; }
  std::string resourceURI() const override;
};
