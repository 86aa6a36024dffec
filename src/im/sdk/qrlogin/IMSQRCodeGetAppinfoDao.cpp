#include "im/sdk/qrlogin/IMSQRCodeGetAppinfoDao.h"

#include "im/sdk/qrlogin/IMSQRCodeUri.h"

std::string IMSQRCodeGetAppinfoDao::resourceURI() const {
  return IMSQRCodeUri::qrBase() + kTemplate;
}
