/*
 * Creates shared notifications and posts them. The factory that takes only a status and message
 * leaves the type code at 0, so it posts under "0" unless the code is set first.
 */
#include "im/ui/shell/UiNotification.h"

#include "platform/notify/NotificationCenter.h"

std::shared_ptr<UiNotification> UiNotification::initWithCode(std::uint32_t typeCode, std::int64_t status) {
  auto notification = std::make_shared<UiNotification>();
  notification->dwTypeCode = typeCode;
  notification->dwStatusCode = status;
  return notification;
}

std::shared_ptr<UiNotification> UiNotification::notifyWithStatus(std::int64_t status, std::string message) {
  auto notification = std::make_shared<UiNotification>();
  notification->dwStatusCode = status;
  notification->strMsg = std::move(message);
  return notification;
}

void UiNotification::postNotification() {
  // shared_from_this needs a shared owner, which both factories provide.
  plat::NotificationCenter::defaultCenter()->post(nameForCode(dwTypeCode), plat::Value(shared_from_this()));
}
