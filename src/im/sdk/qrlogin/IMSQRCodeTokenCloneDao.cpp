/*
 * Puts the clone path behind the user-centre base, which setup() fills.
 */
#include "im/sdk/qrlogin/IMSQRCodeTokenCloneDao.h"

#include "im/sdk/qrlogin/IMSQRCodeUri.h"

std::string IMSQRCodeTokenCloneDao::resourceURI() const {
  return IMSQRCodeUri::userCenterBase() + kTemplate;
}
