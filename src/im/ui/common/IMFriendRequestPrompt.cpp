/*
 * Keeps no state between calls. The alert comes back with its texts already localized, while the
 * sent text comes back as a key the caller still has to look up.
 */
#include "im/ui/common/IMFriendRequestPrompt.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

bool IMFriendRequestPrompt::needsNote(std::uint64_t myOrgId, std::uint64_t theirOrgId,
                                      const std::vector<IMSOrgPolicy>& policies) {
  // Differing ids decide alone, without reading the policies. With equal ids, say 7 and 7, an
  // empty list gives false and one matching entry is enough; the value is compared as text, so
  // "01" does not count.
  return myOrgId != theirOrgId || std::any_of(policies.begin(), policies.end(), [](const IMSOrgPolicy& p) {
           return p.policyName == "friend_without_approval" && p.policyValue == "1";
         });
}

std::shared_ptr<plat::AlertView> IMFriendRequestPrompt::makeNoteAlert() {
  auto alert = std::make_shared<plat::AlertView>(text("SubGroupManageViewController_add_friend_title"), "",
                                                 text("Common_msg_Cancel"),
                                                 std::vector<std::string>{text("Common_msg_Confirm")});
  alert->setAlertViewStyle(plat::AlertView::Style::PlainTextInput);
  // Index 0 is the field the PlainTextInput style supplies, so the style is set before this
  // lookup.
  const auto field = alert->textFieldAtIndex(0);
  field->setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
  field->setPlaceholder(text("SubGroupManageViewController_add_friend_placeholder"));
  return alert;
}

// Both results are string literals, so the pointer stays valid and the caller must not free it.
const char* IMFriendRequestPrompt::sentTextKey(bool isNeedApprove) {
  return isNeedApprove ? "SubgroupManagerViewController_friend_request_sent"
                       : "SubGroupManageViewController_add_friend_success";
}
