#pragma once
// Exchanges an outside platform's token for a user-centre sign-in and tells the components how
// it went ("exchange_thirdparty_token_done": {"goPage": the success address, "result": true}, or
// {"result": false}).

#include "platform/base/Value.h"

class UCCThirdLoginHandler {
 public:
  static constexpr const char* kExchangeDoneEvent = "exchange_thirdparty_token_done";

  // `info` holds "open_id", "app_id", "source_plat" and "third_access_token".
  static void thirdLoginWithInfo(const plat::Value& info);
};
