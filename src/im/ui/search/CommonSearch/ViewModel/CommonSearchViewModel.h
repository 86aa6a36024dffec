#pragma once
// Turns one keyword into the rows of the IM search tables. It owns one search source per option
// bit (created at every begin of searching, dropped at its end), passes each keyword to all of
// them, and merges their results on the main thread into row models:
//
// - list mode (0): one de-duplicated list, `searchResults`; the first row of a user, group or
//   public account wins, so a recent contact keeps its conversation;
// - aggregate mode (1): five section lists (most used, contacts, groups, functions, subscribed
//   public accounts), each a title row, at most three results (public accounts: all) and a
//   view-more row where there were more.
//
// The sources share two serial queues, so the results of one keyword arrive in the order of
// `subModels`; the aggregate lists rely on it. Paging goes to the organisation source (0x20),
// else the server's public accounts (0x10); a failed page is asked for again on the next pull.
// Everything here runs on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/KeyValueObserving.h"

class CommonSearchFriendsViewModel;
class CommonSearchGroupsViewModel;
class CommonSearchNetworkPublicAccountsViewModel;
class CommonSearchOrganizationsViewModel;
class CommonSearchPublicAccountsViewModel;
class CommonSearchRecentContactsViewModel;
class CommonSearchSubViewModel;
class IMSConversation;
class UCOrganization;
class UCUser;

class CommonSearchViewModel : public plat::KeyValueObject {
 public:
  // Search option bits.
  static constexpr std::int64_t kOptionRecent = 0x01;
  static constexpr std::int64_t kOptionFriends = 0x02;
  static constexpr std::int64_t kOptionGroups = 0x04;
  static constexpr std::int64_t kOptionPublicAccounts = 0x08;
  static constexpr std::int64_t kOptionNetworkPublicAccounts = 0x10;
  static constexpr std::int64_t kOptionOrganization = 0x20;
  // Modes.
  static constexpr std::int64_t kModeList = 0;
  static constexpr std::int64_t kModeAggregate = 1;
  // Observable keys; a list reads as its number of rows.
  static constexpr const char* kSearchResultsKey = "searchResults";
  static constexpr const char* kSearchRecentContactsKey = "searchRecentContacts";
  static constexpr const char* kSearchContactsKey = "searchContacts";
  static constexpr const char* kSearchGroupsKey = "searchGroups";
  static constexpr const char* kSearchPublicAccountsKey = "searchPublicAccounts";
  static constexpr const char* kSearchAgentsKey = "searchAgents";
  static constexpr const char* kIsLoadingKey = "isLoading";
  static constexpr const char* kHasMoreKey = "hasMore";
  static constexpr const char* kIsRequestingNextPageKey = "isRequestingNextPage";

  // A row: one of the row models of CommonSearchCellViewModel.h.
  using Row = std::shared_ptr<plat::KeyValueObject>;
  using Rows = std::vector<Row>;
  using IdSet = std::set<std::uint64_t>;

  static std::shared_ptr<CommonSearchViewModel> initWithCommonSearchOptions(std::int64_t searchOptions,
                                                                            std::int64_t recentTypeOptions,
                                                                            std::int64_t mode = kModeList);
  CommonSearchViewModel(std::int64_t searchOptions, std::int64_t recentTypeOptions, std::int64_t mode);
  ~CommonSearchViewModel() override;
  std::string className() const override { return "CommonSearchViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  std::int64_t searchOptions() const { return searchOptions_; }
  std::int64_t recentTypeOptions() const { return recentTypeOptions_; }
  std::int64_t mode() const { return mode_; }
  const plat::DispatchQueuePtr& dataRequestQueue() const { return dataRequestQueue_; }
  const plat::DispatchQueuePtr& searchQueue() const { return searchQueue_; }

  // Published state (observable).
  const Rows& searchResults() const { return searchResults_; }
  const Rows& searchRecentContacts() const { return searchRecentContacts_; }
  const Rows& searchContacts() const { return searchContacts_; }
  const Rows& searchGroups() const { return searchGroups_; }
  const Rows& searchPublicAccounts() const { return searchPublicAccounts_; }
  const Rows& searchAgents() const { return searchAgents_; }
  bool isLoading() const { return isLoading_; }
  bool hasMore() const { return hasMore_; }
  bool isRequestingNextPage() const { return isRequestingNextPage_; }
  std::uint64_t currentPage() const { return currentPage_; }
  const std::string& currentSearchString() const { return currentSearchString_; }
  const std::shared_ptr<UCOrganization>& org() const { return org_; }

  // The sources; null while their bit is off or searching has not begun.
  const std::shared_ptr<CommonSearchRecentContactsViewModel>& recentContactsViewModel() const {
    return recentContactsViewModel_;
  }
  const std::shared_ptr<CommonSearchFriendsViewModel>& friendsViewModel() const { return friendsViewModel_; }
  const std::shared_ptr<CommonSearchOrganizationsViewModel>& organizationsViewModel() const {
    return organizationsViewModel_;
  }
  const std::shared_ptr<CommonSearchGroupsViewModel>& groupsViewModel() const { return groupsViewModel_; }
  const std::shared_ptr<CommonSearchPublicAccountsViewModel>& publicAccountsViewModel() const {
    return publicAccountsViewModel_;
  }
  const std::shared_ptr<CommonSearchNetworkPublicAccountsViewModel>& networkPublicAccountsViewModel() const {
    return networkPublicAccountsViewModel_;
  }
  // In creation order: 0x01, 0x02, 0x20, 0x04, 0x08, 0x10.
  const std::vector<std::shared_ptr<CommonSearchSubViewModel>>& subModels() const { return subModels_; }

  // The calls of the tables, in their order: initSubModels when searching begins; for each
  // keyword prepareSearch, then searchWithKeyword (non-empty keywords); requestNextPage from the
  // load-more control; clearSubModels when searching ends.
  void initSubModels();
  void clearSubModels();
  void prepareSearch();
  void searchWithKeyword(const std::string& keyword);
  void requestNextPage();
  void setOrg(std::shared_ptr<UCOrganization> organization);

  // The merge steps (also what the observations call).
  void observeViewModels();
  void unobserveViewModels();
  void updateLoadingState();
  void updateSearchResults();
  void updateSearchRecentsContacts();
  void updateSearchContacts();
  void updateSearchGroups();
  void updateSearchPublicAccounts();
  void updateSearchAgents();

  // Row builders: each appends its row unless the set holds the id (and adds the id); nothing for
  // a null user or group.
  void handleUser(const std::shared_ptr<UCUser>& user, const std::string& conversationId, Rows& results,
                  IdSet& userIdSet) const;
  void handleGroupInfo(const std::optional<IMSGroup>& groupInfo, const std::string& conversationId,
                       Rows& results, IdSet& groupIdSet) const;
  void handleOfficialAccount(const std::optional<IMSOfficialAccount>& account, Rows& results,
                             IdSet& pspIdSet) const;
  // An assistant, file assistant or agent row for a person conversation of such a kind.
  void handleAgent(const std::shared_ptr<IMSConversation>& conversation, Rows& results) const;
  std::optional<IMSOfficialAccount> getSubscribedOfficialAccountForPspId(std::uint64_t pspId) const;

 private:
  bool has(std::int64_t bit) const { return (searchOptions_ & bit) != 0; }
  void setRows(Rows& rows, const char* key, Rows value);
  void setIsLoading(bool loading);
  void setHasMore(bool hasMore);
  void setIsRequestingNextPage(bool requesting);
  void observeResults(const std::shared_ptr<CommonSearchSubViewModel>& source,
                      void (*onChange)(CommonSearchViewModel&));
  // The URI type of a recent person conversation.
  std::int64_t uriTypeOf(const IMSConversation& conversation) const;
  std::shared_ptr<UCUser> recentUserOf(const IMSConversation& conversation) const;
  // The recent conversations of the current keyword.
  std::vector<std::shared_ptr<IMSConversation>> recentResults() const;
  std::shared_ptr<CommonSearchHasMoreMarkViewModel> viewMoreRow(long type) const;
  static void finishSection(Rows& rows, const std::string& titleKey, bool cut,
                            const std::shared_ptr<CommonSearchHasMoreMarkViewModel>& viewMore);

  const std::int64_t searchOptions_;
  const std::int64_t recentTypeOptions_;
  const std::int64_t mode_;
  const plat::DispatchQueuePtr dataRequestQueue_;
  const plat::DispatchQueuePtr searchQueue_;
  plat::KeyValueObservationController observations_;

  Rows searchResults_;
  Rows searchRecentContacts_;
  Rows searchContacts_;
  Rows searchGroups_;
  Rows searchPublicAccounts_;
  Rows searchAgents_;
  bool isLoading_ = false;
  bool hasMore_ = false;
  bool isRequestingNextPage_ = false;
  std::uint64_t currentPage_ = 0;
  std::string currentSearchString_;
  std::shared_ptr<UCOrganization> org_;

  std::shared_ptr<CommonSearchRecentContactsViewModel> recentContactsViewModel_;
  std::shared_ptr<CommonSearchFriendsViewModel> friendsViewModel_;
  std::shared_ptr<CommonSearchOrganizationsViewModel> organizationsViewModel_;
  std::shared_ptr<CommonSearchGroupsViewModel> groupsViewModel_;
  std::shared_ptr<CommonSearchPublicAccountsViewModel> publicAccountsViewModel_;
  std::shared_ptr<CommonSearchNetworkPublicAccountsViewModel> networkPublicAccountsViewModel_;
  std::vector<std::shared_ptr<CommonSearchSubViewModel>> subModels_;
};
