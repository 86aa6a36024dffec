#pragma once
// The search source behind search option 0x01: the user's recent conversations that match the
// keyword, limited to the kinds its recent-type options name (0x1 persons, 0x2 groups, 0x4
// public accounts, 0x8 function conversations: assistants, the file assistant and agents).
// People match by display name, pinyin and organisation user code, groups by id, name and
// pinyin, public accounts by name and pinyin, function conversations by their shown name or its
// pinyin. A group left or lost, or a public account unsubscribed, drops out of the shown results
// at once.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"

class IMSConversation;
class UCUser;

class CommonSearchRecentContactsViewModel
    : public CommonSearchSubViewModelOf<std::shared_ptr<IMSConversation>>,
      public IMSObserver {
 public:
  // Recent-type bits.
  static constexpr std::int64_t kRecentPerson = 0x1;
  static constexpr std::int64_t kRecentGroup = 0x2;
  static constexpr std::int64_t kRecentPublicAccount = 0x4;
  static constexpr std::int64_t kRecentFunction = 0x8;

  // Conversation kinds.
  enum ConversationType : int {
    kFriendAssistant = 0,
    kGroupAssistant = 1,
    kPublicAssistant = 2,
    kPerson = 3,
    kGroup = 4,
    kOfficialAccount = 5,
    kAgent = 6,
    kFileAssistant = 7,
    kUnknown = 8,
  };

  static std::shared_ptr<CommonSearchRecentContactsViewModel> initWithDataRequestQueue(
      plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue,
      std::int64_t recentTypeOptions);
  CommonSearchRecentContactsViewModel(plat::DispatchQueuePtr dataRequestQueue,
                                      plat::DispatchQueuePtr searchQueue, std::int64_t recentTypeOptions);
  ~CommonSearchRecentContactsViewModel() override;
  std::string className() const override { return "CommonSearchRecentContactsViewModel"; }

  std::int64_t recentTypeOptions() const { return recentTypeOptions_; }
  std::string groupTitle() const override;

  void initSearchDataList() override;
  std::optional<Results> getSearchResultsForKeyword(const std::string& keyword) override;

  // Lookups for the owner, on any thread.
  std::shared_ptr<UCUser> getUserByContactUri(const std::string& uri) const;
  std::optional<IMSGroup> getGroupInfoByGroupId(std::uint64_t groupId) const;
  std::int64_t getUriTypeByConversation(const IMSConversation& conversation) const;

  ConversationType getConversationTypeForConversation(const IMSConversation& conversation) const;
  // Search queue (the pinyin caches grow there).
  bool matchConversation(const std::shared_ptr<IMSConversation>& conversation, const std::string& keyword);
  bool isMatchWithStr(const std::string& text, const std::string& keyword);
  std::string shortSpellForStr(const std::string& text);
  std::string fullSpellForStr(const std::string& text);
  void caculateSpellForStr(const std::string& text);

  // IM observer (main queue; a call from another thread is moved there).
  void onMessageReceived(const Message& message) override;
  void handleConversationDismissWithConversationId(const std::string& conversationId);

  // The conversations last loaded, sorted as the recent list sorts them.
  std::vector<std::shared_ptr<IMSConversation>> conversations() const { return conversations_.get(); }

 private:
  static std::vector<std::shared_ptr<IMSConversation>> loadConversations();
  void load();

  const std::int64_t recentTypeOptions_;
  plat::Guarded<std::vector<std::shared_ptr<IMSConversation>>> conversations_;
  plat::Guarded<std::map<std::string, std::shared_ptr<UCUser>>> userByContactUriMap_;
  plat::Guarded<std::map<std::string, IMSGroup>> groupByGroupUriMap_;
  plat::Guarded<std::map<std::string, std::int64_t>> uriTypeMap_;
  std::mutex spellMutex_;
  std::map<std::string, std::string> fullSpellMap_;
  std::map<std::string, std::string> shortSpellMap_;
  std::atomic<bool> observing_{false};
};
