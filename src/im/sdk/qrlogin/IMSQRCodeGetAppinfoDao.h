#pragma once
// QR transfer service: the application waiting on a channel.

#include <string>

#include "rest/VXRRestDao.h"

class IMSQRCodeGetAppinfoDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate = "/api/channels/${channel_id}/apps";
  std::string className() const override { return "IMSQRCodeGetAppinfoDao"; }
  std::string resourceURI() const override;
};
