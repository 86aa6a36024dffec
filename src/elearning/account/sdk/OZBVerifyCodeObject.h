#pragma once
// A verification-code answer: whether the service produced a code, the session it belongs to and
// the picture to show.

#include <optional>
#include <string>

#include "elearning/account/sdk/OZBDataTransferObject.h"
#include "platform/image/Image.h"

struct OZBVerifyCodeObject : OZBDataTransferObject {
  std::string className() const override { return "OZBVerifyCodeObject"; }

  bool hasCode = false;
  std::optional<std::string> sessionID;
  plat::Image verifyCodeImage;  // empty when the answer brought none
};
