/*
 * Shows an alert naming the recipient and reduces whichever button is tapped to one yes-or-no call
 * of `answer`.
 */
#include "im/ui/component/IMSendConfirmation.h"

#include <memory>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/AlertView.h"

void showSendConfirmation(const std::string& recipientName, std::function<void(bool confirmed)> answer) {
  auto alert = std::make_shared<plat::AlertView>(
      IMBundleManager::localizedText("CellHandler_make_sure_send_to"), recipientName,
      IMBundleManager::localizedText("Common_msg_Cancel"),
      std::vector<std::string>{IMBundleManager::localizedText("Common_msg_Confirm")});
  // An empty `answer` is tolerated, since calling an empty std::function would throw
  // std::bad_function_call.
  alert->setHandler([answer = std::move(answer)](plat::AlertView&, long index) {
    if (answer) answer(index == 1);
  });
  alert->show();
}
