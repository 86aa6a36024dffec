/*
 * Builds the recent-contacts rows on the task queue and keeps the check states in step with the
 * chosen users on the main thread. States are computed in one place,
 * changeSelectedStateWithSubModels(), reached both when fresh rows are about to be published and
 * when the selection changes.
 */
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectViewModel.h"

#include <algorithm>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"
#include "im/ui/shell/IMBundleManager.h"

void IMCommonSelectViewModel::setSelectedUsers(std::vector<std::uint64_t> uids) {
  selectedUsers_ = std::move(uids);
  // Updates the existing row objects in place; observers hear it from each row, as subModels
  // itself is not replaced.
  changeSelectedStateWithSubModels(subModels());
}

void IMCommonSelectViewModel::changeSelectedStateWithSubModels(const Rows& rows) const {
  if (!isMultiSelect) return;
  for (const auto& row : rows) {
    const auto user = std::dynamic_pointer_cast<IMCommonSelectUserCellViewModel>(row);
    if (!user) continue;
    // The fixed test comes first: a uid that is both fixed and chosen gets 2, not 1.
    if (isForceSelectedUid && isForceSelectedUid(user->uid))
      user->setSelectedStatus(IMCommonSelectUserCellViewModel::kSelectedFixed);
    else if (std::find(selectedUsers_.begin(), selectedUsers_.end(), user->uid) != selectedUsers_.end())
      user->setSelectedStatus(IMCommonSelectUserCellViewModel::kSelected);
    else
      user->setSelectedStatus(IMCommonSelectUserCellViewModel::kNotSelected);
  }
}

IMCommonSelectRowsViewModel::Rows IMCommonSelectViewModel::buildRows() {
  Rows rows;
  std::shared_ptr<IMCommonSelectAgentCellViewModel> agent;
  for (const auto& conversation : recentConversations(0, IMSURITypePerson)) {
    auto row = std::make_shared<IMCommonSelectUserCellViewModel>();
    // Relies on recentConversations() dropping conversations without a contact address, which it
    // does for a type above 0.
    row->uid = zxu_unsignedLongLongValue(conversation->contactURI()->uriString());
    row->isMultiSelect = isMultiSelect;
    rows.push_back(row);
  }
  // Done before the assistant row goes in front, while back() is still known to be a person row.
  if (!rows.empty())
    std::static_pointer_cast<IMCommonSelectRowViewModel>(rows.back())->setIsLineViewHidden(true);
  if (!isSearchFileAssistant) return rows;
  agent = std::make_shared<IMCommonSelectAgentCellViewModel>();
  const auto existing = recentConversations(0, IMSURITypeFileAssistant);
  agent->conversation = !existing.empty()
                            ? existing.front()
                            : IMSComponentSDK::shared()->getConversationByEntity(kFileAssistantUid);
  if (agent->conversation) agent->agentUser = CommonSearchSDK::shared()->agentUser(*agent->conversation);
  agent->agentName = IMBundleManager::localizedText(kFileAssistantNameKey);
  // The assistant hides its separator only when it stands alone. With two people the flags from
  // top to bottom are false, false, true.
  agent->setIsLineViewHidden(rows.empty());
  rows.insert(rows.begin(), agent);
  return rows;
}
