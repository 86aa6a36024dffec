#pragma once
// The text a component's screen shows for a failed request — one rule for every component's
// helper: the no-network text for the connection failures (-1003, -1004, -1005, -1009); for a
// server error body, the text its code has in the component's strings (a code listed in
// `ownMessageCodes` shows the server's own message instead), else the unknown-error format filled
// with the code (and `unknownCode` told); otherwise the error's own description. With
// `emptyMeansNoNetwork`, an empty result becomes the no-network text.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Error.h"

struct VXRErrorTexts {
  std::function<std::string(const std::string& key)> localized;
  std::string noNetworkKey;
  std::string unknownErrorKey;
  std::vector<std::string> ownMessageCodes;
  std::function<void(const std::string& code)> unknownCode;
  bool emptyMeansNoNetwork = false;
};

std::string vxr_errorText(const plat::Error& error, const VXRErrorTexts& texts);
