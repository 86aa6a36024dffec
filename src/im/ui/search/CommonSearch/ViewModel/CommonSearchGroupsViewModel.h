#pragma once
// The search source behind search option 0x04: the user's groups, matched locally by name, id
// digits and the name's pinyin keys. A group dismissed, or one the user was removed from or left
// (system notices 16, 29, 30), drops out of the shown results at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"

class CommonSearchGroupsViewModel : public CommonSearchSubViewModelOf<IMSGroup>, public IMSObserver {
 public:
  static std::shared_ptr<CommonSearchGroupsViewModel> initWithDataRequestQueue(
      plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue);
  using CommonSearchSubViewModelOf::CommonSearchSubViewModelOf;
  ~CommonSearchGroupsViewModel() override;
  std::string className() const override { return "CommonSearchGroupsViewModel"; }
  std::string groupTitle() const override;

  void initSearchDataList() override;
  std::optional<Results> getSearchResultsForKeyword(const std::string& keyword) override;

  static bool matchGroup(const IMSGroup& group, const std::string& keyword);
  void refreshGroups();

  void onMessageReceived(const Message& message) override;
  void handleGroupDismissWithGid(std::uint64_t gid);

  std::vector<IMSGroup> groups() const { return groups_.get(); }

 private:
  plat::Guarded<std::vector<IMSGroup>> groups_;
  std::atomic<bool> observing_{false};
};
