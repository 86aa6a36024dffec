/*
 * Runs two page actions whose work starts inside their setters. Opening a gift bag shows the
 * loading view, asks the service on a background queue and comes back to the main queue, where the
 * loading view goes before either the error or the success is shown. Copying a coupon code
 * finishes within its setter.
 */
#include "social/backpack/ui/BPOpenGiftBagController.h"

#include "foundation/ZXUOperationManager.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Pasteboard.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"

void BPOpenGiftBagController::setItemId(std::int64_t itemId) {
  itemId_ = itemId;
  // Setting the same id again sends a second request; nothing here compares it with the old value.
  openGiftBag();
}

void BPOpenGiftBagController::openGiftBag() {
  QYVToastHud::instance()->showWithLabel(true, BackpackUtil::localizedString("Backpack_Msg_Requesting"), "");
  // The work holds the id only: the page resolution drops this object at once.
  const auto itemId = static_cast<std::uint64_t>(itemId_);
  ZXUOperationManager::dispatchAsyncGlobalQueue([itemId] {
    plat::Error error;
    BackpackManager::currentManager()->giftBagService()->openGiftBagWithId(itemId, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([error] {
      QYVToastHud::instance()->hide(false);
      if (error) {
        QYVMessageHud::instance()->showDetailMsg(BackpackUtil::parseError(error), 2);
        return;
      }
      // This string must stay equal to kOpenGiftBagSuccessNotification in
      // BPMyBackpackViewController.
      plat::NotificationCenter::defaultCenter()->post(kOpenSuccessNotification);
      QYVToastHud::instance()->show(
          true, BackpackUtil::localizedString("BPMyBackpackViewController_Msg_OpenGiftBagSuccss"));
    });
  });
}

void BPCopyGiftCouponController::setCode(std::string code) {
  code_ = std::move(code);
  plat::Pasteboard::general().setString(code_);
  QYVMessageHud::instance()->showDetailMsg(
      BackpackUtil::localizedString("BPCopyGiftCouponController_copyDone"), 2);
}
