#pragma once
// The search source behind search option 0x02: the user's friends, matched locally by their user
// records (display name, pinyin, organisation user code; not the remark name). A friend deleted
// on the server (system notice 5) drops out of the shown results at once.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"

class UCUser;

class CommonSearchFriendsViewModel : public CommonSearchSubViewModelOf<IMSFriend>, public IMSObserver {
 public:
  static std::shared_ptr<CommonSearchFriendsViewModel> initWithDataRequestQueue(
      plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue);
  using CommonSearchSubViewModelOf::CommonSearchSubViewModelOf;
  ~CommonSearchFriendsViewModel() override;
  std::string className() const override { return "CommonSearchFriendsViewModel"; }
  std::string groupTitle() const override;

  void initSearchDataList() override;
  std::optional<Results> getSearchResultsForKeyword(const std::string& keyword) override;

  // The user record loaded for a friend's URI (any thread).
  std::shared_ptr<UCUser> getUserByContactUri(const std::string& uri) const;
  // The URI as a uid, looked up in the user-information cache (blocking); 0 gives nothing.
  static std::shared_ptr<UCUser> getUCUserByContactUri(const std::string& uri);
  bool matchFriend(const IMSFriend& item, const std::string& keyword) const;
  // Reloads the list (not the user records).
  void refreshFriends();

  void onMessageReceived(const Message& message) override;
  void handleFriendRemoveWithUri(const std::optional<std::string>& uri);

  std::vector<IMSFriend> friends() const { return friends_.get(); }

 private:
  void load();

  plat::Guarded<std::vector<IMSFriend>> friends_;
  plat::Guarded<std::map<std::string, std::shared_ptr<UCUser>>> userByContactUriMap_;
  std::atomic<bool> observing_{false};
};
