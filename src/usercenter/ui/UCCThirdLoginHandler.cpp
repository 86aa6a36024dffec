/*
 * Passes the four texts of an outside sign-in to UCManager and turns either outcome into one
 * container event, told apart by "result".
 */
#include "usercenter/ui/UCCThirdLoginHandler.h"

#include <optional>
#include <string>

#include "container/KQPWendel.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/ui/UCComponentConst.h"

namespace {

std::optional<std::string> textOf(const plat::Value& info, const char* key) {
  // A missing or non-string entry becomes nullopt, while an empty string is passed on as it is.
  const plat::Value& value = info[key];
  if (!value.isString()) return std::nullopt;
  return value.stringValue();
}

}  // namespace

void UCCThirdLoginHandler::thirdLoginWithInfo(const plat::Value& info) {
  UCManager::thirdLoginWithOpenID(
      textOf(info, "open_id"), textOf(info, "app_id"), textOf(info, "source_plat"),
      textOf(info, "third_access_token"),
      [](const auto&) {
        KQPWendel::instance()->triggerEvent(
            plat::Value(), kExchangeDoneEvent,
            plat::Value::dictionary({{"goPage", UCCURIThirdLoginSuccess}, {"result", true}}));
      },
      [](const plat::Error&) {
        // The error itself is not forwarded; listeners learn just that the exchange failed.
        KQPWendel::instance()->triggerEvent(plat::Value(), kExchangeDoneEvent,
                                            plat::Value::dictionary({{"result", false}}));
      });
}
