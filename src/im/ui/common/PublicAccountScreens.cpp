#include "im/ui/common/PublicAccountScreens.h"

#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/component/IMScreens.h"

void installPublicAccountScreens() {
  IMScreens::shared().publicAccountDetailViewController = [](std::uint64_t pspId, const std::string& name) {
    IMSOfficialAccount account;
    account.pspId = pspId;
    account.name = name;
    return PublicAccountCoordinatingController::sharedInstance()
        .createPublicAccountDetailViewControllerWithOfficialAccount(account);
  };
}
