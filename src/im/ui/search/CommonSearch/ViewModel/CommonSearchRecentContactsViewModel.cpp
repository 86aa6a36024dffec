/*
 * Searches the conversation list for a keyword, limited to the conversation kinds in an option
 * mask. Loading takes the sorted list and, as far as the mask asks for them, fills lookup maps for
 * users, URI types and groups. A search then walks the list in that order, works out each
 * conversation's kind and compares the texts that belong to it; assistants and agents also match
 * by pinyin, which is cached per text. Dismissal notices remove the shown row on the main thread
 * and reload the list on the search queue.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchRecentContactsViewModel.h"

#include <algorithm>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchMatch.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Notices that take a conversation away: group dismissed, removed from a group, left a group,
// official account unsubscribed.
constexpr std::int64_t kDismissNotices[] = {16, 29, 30, 34};

// Gives a text key for the four assistants with a fixed name. An agent has no key here;
// matchConversation takes its name from the SDK, so nullptr never reaches localizedText.
const char* shownNameKey(CommonSearchRecentContactsViewModel::ConversationType type) {
  switch (type) {
    case CommonSearchRecentContactsViewModel::kFriendAssistant:
      return "RecentMsgHandle_friend_msg_assistant";
    case CommonSearchRecentContactsViewModel::kGroupAssistant:
      return "RecentMsgHandle_group_msg_assistant";
    case CommonSearchRecentContactsViewModel::kPublicAssistant:
      return "RecentMsgHandle_the_public_assistant";
    case CommonSearchRecentContactsViewModel::kFileAssistant:
      return "Chat_PopUpMenu_File_Assistant_Title";
    default:
      return nullptr;
  }
}

// Five kinds share the kRecentFunction bit, so they are switched on or off together. A kind not
// listed gives 0, which passes no mask.
std::int64_t optionBit(CommonSearchRecentContactsViewModel::ConversationType type) {
  using M = CommonSearchRecentContactsViewModel;
  switch (type) {
    case M::kGroup:
      return M::kRecentGroup;
    case M::kPerson:
      return M::kRecentPerson;
    case M::kOfficialAccount:
      return M::kRecentPublicAccount;
    case M::kFriendAssistant:
    case M::kGroupAssistant:
    case M::kPublicAssistant:
    case M::kAgent:
    case M::kFileAssistant:
      return M::kRecentFunction;
    default:
      return 0;
  }
}

// The user record of a person's URI: none for 0 or an unknown user.
std::shared_ptr<UCUser> getUCUserByContactUri(const std::string& uri) {
  const std::uint64_t uid = zxu_unsignedLongLongValue(uri);
  if (uid == 0) return nullptr;
  return CommonSearchSDK::shared()->userInfoSync(uid, nullptr);
}

}  // namespace

std::shared_ptr<CommonSearchRecentContactsViewModel>
CommonSearchRecentContactsViewModel::initWithDataRequestQueue(plat::DispatchQueuePtr dataRequestQueue,
                                                              plat::DispatchQueuePtr searchQueue,
                                                              std::int64_t recentTypeOptions) {
  return std::make_shared<CommonSearchRecentContactsViewModel>(std::move(dataRequestQueue),
                                                               std::move(searchQueue), recentTypeOptions);
}

CommonSearchRecentContactsViewModel::CommonSearchRecentContactsViewModel(
    plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue,
    std::int64_t recentTypeOptions)
    : CommonSearchSubViewModelOf(std::move(dataRequestQueue), std::move(searchQueue)),
      recentTypeOptions_(recentTypeOptions) {}

CommonSearchRecentContactsViewModel::~CommonSearchRecentContactsViewModel() {
  if (observing_) CommonSearchSDK::shared()->removeObserver(this);
}

std::string CommonSearchRecentContactsViewModel::groupTitle() const {
  // Compares the whole mask, not single bits: groups alone get the group title, but groups and
  // persons together get the general one.
  if (recentTypeOptions_ == kRecentGroup)
    return IMBundleManager::localizedText("CommonSearch_Recent_Groups_Title");
  if (recentTypeOptions_ == kRecentPublicAccount)
    return IMBundleManager::localizedText("CommonSearch_Recent_PublicAccounts_Title");
  return IMBundleManager::localizedText("CommonSearchComponent_RecentContacts");
}

std::vector<std::shared_ptr<IMSConversation>> CommonSearchRecentContactsViewModel::loadConversations() {
  auto all = CommonSearchSDK::shared()->getAllConversations();
  // Null entries go before sorting, because load calls methods on each conversation without a
  // check.
  std::erase(all, nullptr);
  sortConversations(all);
  return all;
}

void CommonSearchRecentContactsViewModel::initSearchDataList() {
  if (!startDataRequest()) return;
  conversations_.set({});
  userByContactUriMap_.set({});
  groupByGroupUriMap_.set({});
  uriTypeMap_.set({});
  loadData("CommonSearchRecentContactsViewModel", [](CommonSearchSubViewModel& source) {
    static_cast<CommonSearchRecentContactsViewModel&>(source).load();
  });
}

void CommonSearchRecentContactsViewModel::load() {
  const auto sdk = CommonSearchSDK::shared();
  const auto all = loadConversations();
  conversations_.set(all);
  // The maps are built locally and stored whole at the end, so readers on another queue do not see
  // a half-filled one.
  std::map<std::string, std::shared_ptr<UCUser>> users;
  std::map<std::string, std::int64_t> uriTypes;
  std::map<std::string, IMSGroup> groups;
  // Without the person bit both maps stay empty; getUriTypeByConversation then reads the type from
  // the conversation itself.
  if (recentTypeOptions_ & kRecentPerson) {
    for (const auto& conversation : all) {
      const auto uri = conversation->contactURI();
      if (conversation->entityGroupType() == 0 && uri && uri->getURIType() == IMSURITypePerson &&
          !uri->uriString().empty()) {
        if (auto user = getUCUserByContactUri(uri->uriString())) users[uri->uriString()] = std::move(user);
      }
      // Recorded for all kinds with an id and a URI, not for persons alone, since
      // getConversationTypeForConversation asks for the type of each conversation whose group type
      // is 0.
      if (!conversation->conversationID().empty() && uri)
        uriTypes[conversation->conversationID()] = uri->getURIType();
    }
  }
  if (recentTypeOptions_ & kRecentGroup) {
    // Keys are group ids in decimal, 42 as "42", the same form getGroupInfoByGroupId looks up. If
    // the list cannot be read the map stays empty, and groups can still be found by number.
    if (const auto list = sdk->getGroupList(nullptr))
      for (const auto& group : *list)
        groups[std::to_string(group.groupId)] = group;
  }
  userByContactUriMap_.set(std::move(users));
  uriTypeMap_.set(std::move(uriTypes));
  groupByGroupUriMap_.set(std::move(groups));
  // Registered after the maps are stored, and on the first load only, as exchange returns the
  // former value.
  if (!observing_.exchange(true))
    sdk->addObserver(std::static_pointer_cast<CommonSearchRecentContactsViewModel>(shared_from_this()));
}

std::optional<CommonSearchRecentContactsViewModel::Results>
CommonSearchRecentContactsViewModel::getSearchResultsForKeyword(const std::string& keyword) {
  Results found;
  for (const auto& conversation : conversations_.get())
    if (matchConversation(conversation, keyword)) found.push_back(conversation);
  return found;
}

std::shared_ptr<UCUser> CommonSearchRecentContactsViewModel::getUserByContactUri(
    const std::string& uri) const {
  return userByContactUriMap_.with([&](const auto& map) -> std::shared_ptr<UCUser> {
    const auto found = map.find(uri);
    return found == map.end() ? nullptr : found->second;
  });
}

std::optional<IMSGroup> CommonSearchRecentContactsViewModel::getGroupInfoByGroupId(
    std::uint64_t groupId) const {
  return groupByGroupUriMap_.with([&](const auto& map) -> std::optional<IMSGroup> {
    const auto found = map.find(std::to_string(groupId));
    if (found == map.end()) return std::nullopt;
    return found->second;
  });
}

std::int64_t CommonSearchRecentContactsViewModel::getUriTypeByConversation(
    const IMSConversation& conversation) const {
  // A conversation that joined the list after the last load may be missing from the map, so its
  // type comes from its own URI; without a URI it is unknown.
  const auto cached = uriTypeMap_.with([&](const auto& map) -> std::optional<std::int64_t> {
    const auto found = map.find(conversation.conversationID());
    if (found == map.end()) return std::nullopt;
    return found->second;
  });
  if (cached) return *cached;
  const auto uri = conversation.contactURI();
  return uri ? uri->getURIType() : IMSURITypeUnknown;
}

CommonSearchRecentContactsViewModel::ConversationType
CommonSearchRecentContactsViewModel::getConversationTypeForConversation(
    const IMSConversation& conversation) const {
  // The group type is asked first: 1 is a group whatever its URI says, and a value other than 0 or
  // 1 is unknown. For 0 the URI type decides.
  const std::int64_t groupType = conversation.entityGroupType();
  if (groupType == 1) return kGroup;
  if (groupType != 0) return kUnknown;
  switch (getUriTypeByConversation(conversation)) {
    case IMSURITypePerson:
      return kPerson;
    case IMSURITypeSystem:
      return kFriendAssistant;
    case IMSURITypeGroupAgent:
      return kGroupAssistant;
    case IMSURITypeSystem2:
      return kPublicAssistant;
    case IMSURITypeOfficialAccount:
      return kOfficialAccount;
    case IMSURITypeOtherAgent:
      return kAgent;
    case IMSURITypeFileAssistant:
      return kFileAssistant;
    default:
      return kUnknown;
  }
}

bool CommonSearchRecentContactsViewModel::matchConversation(
    const std::shared_ptr<IMSConversation>& conversation, const std::string& keyword) {
  if (!conversation) return false;
  const ConversationType type = getConversationTypeForConversation(*conversation);
  // Tested before the name lookups, so a kind outside the mask costs no SDK request for its name.
  if (!(optionBit(type) & recentTypeOptions_)) return false;
  switch (type) {
    case kPerson: {
      const auto uri = conversation->contactURI();
      const auto user = uri ? getUserByContactUri(uri->uriString()) : nullptr;
      if (!user) return false;
      return commonSearchContains(IMEGetUserDisplayName(*user), keyword) ||
             commonSearchContains(IMEGetNickNameFull(*user), keyword) ||
             commonSearchContains(IMEGetNickNameShort(*user), keyword) ||
             commonSearchContains(user->orgExInfo()["org_user_code"].stringValue(), keyword);
    }
    case kGroup: {
      const std::string id = std::to_string(conversation->groupId());
      // Compared before the group lookup, so keyword "23" finds group 1234 even when the group
      // list has no entry for it.
      if (commonSearchContains(id, keyword)) return true;
      const auto group = getGroupInfoByGroupId(conversation->groupId());
      if (!group) return false;
      return commonSearchContains(group->name, keyword) ||
             commonSearchContains(group->nameFullSequencer, keyword) ||
             commonSearchContains(group->nameSimpleSequencer, keyword);
    }
    case kOfficialAccount: {
      const auto account = CommonSearchSDK::shared()->officialAccount(*conversation);
      if (!account) return false;
      return commonSearchContains(account->name, keyword) || commonSearchContains(account->spell, keyword) ||
             commonSearchContains(account->spellIndex, keyword);
    }
    case kFriendAssistant:
    case kGroupAssistant:
    case kPublicAssistant:
    case kFileAssistant:
    case kAgent: {
      std::string shown;
      if (type == kAgent) {
        const auto agent = CommonSearchSDK::shared()->agentUser(*conversation);
        if (agent) shown = agent->cacheName;
      } else {
        shown = IMBundleManager::localizedText(shownNameKey(type));
      }
      // The readings are worked out only if the shown text itself does not match.
      return commonSearchContains(shown, keyword) || isMatchWithStr(shown, keyword);
    }
    default:
      return false;
  }
}

bool CommonSearchRecentContactsViewModel::isMatchWithStr(const std::string& text,
                                                         const std::string& keyword) {
  // The first call computes and stores both forms, so the second normally finds its text cached.
  return commonSearchContains(shortSpellForStr(text), keyword) ||
         commonSearchContains(fullSpellForStr(text), keyword);
}

std::string CommonSearchRecentContactsViewModel::shortSpellForStr(const std::string& text) {
  if (text.empty()) return {};
  {
    std::lock_guard lock(spellMutex_);
    const auto found = shortSpellMap_.find(text);
    if (found != shortSpellMap_.end()) return found->second;
  }
  // Runs without the lock, because caculateSpellForStr takes spellMutex_ itself when it stores.
  // Two threads may compute the same text at once; both write the same value.
  caculateSpellForStr(text);
  std::lock_guard lock(spellMutex_);
  return shortSpellMap_[text];
}

std::string CommonSearchRecentContactsViewModel::fullSpellForStr(const std::string& text) {
  if (text.empty()) return {};
  {
    std::lock_guard lock(spellMutex_);
    const auto found = fullSpellMap_.find(text);
    if (found != fullSpellMap_.end()) return found->second;
  }
  caculateSpellForStr(text);
  std::lock_guard lock(spellMutex_);
  return fullSpellMap_[text];
}

// Builds both lower-case forms in one pass. For "A文件", with the converter reading 文 as "wen" and 件
// as "jian", the full form is "awenjian" and the initials are "awj".
void CommonSearchRecentContactsViewModel::caculateSpellForStr(const std::string& text) {
  // Character by character (a surrogate pair stays whole): a Chinese character gives its reading,
  // anything else itself.
  const std::u16string units = plat::text::toUTF16(text);
  std::string full, initials;
  for (std::size_t i = 0; i < units.size();) {
    // A unit from D800 to DBFF opens a surrogate pair: U+1F600 is D83D DE00, and D83D & FC00 gives
    // D800, so two units are taken. At the end of the text there is no partner and one is taken.
    const std::size_t n = (i + 1 < units.size() && (units[i] & 0xFC00) == 0xD800) ? 2 : 1;
    const std::string character = plat::text::fromUTF16(units.substr(i, n));
    i += n;
    // A character the converter returns unchanged is kept as it is. If that holds for a blank, "a
    // b" stays "a b" in both forms.
    std::string reading = zxu_pinyinString(character);
    // A reading comes without the converter's syllable blanks; other characters stay themselves.
    if (reading != character) std::erase(reading, ' ');
    if (reading.empty()) continue;
    reading = plat::text::lowercase(reading);
    full += reading;
    initials += plat::text::substring(reading, 0, plat::text::utf16Length(reading) == 0 ? 0 : 1);
  }
  // Both maps are filled under one lock, so a text found in one is also in the other.
  std::lock_guard lock(spellMutex_);
  fullSpellMap_[text] = full;
  shortSpellMap_[text] = initials;
}

void CommonSearchRecentContactsViewModel::onMessageReceived(const Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice) return;
  if (std::find(std::begin(kDismissNotices), std::end(kDismissNotices), notice->notifyType()) ==
      std::end(kDismissNotices))
    return;
  // Notices may arrive on any thread, but the shown results are edited on the main thread. The id
  // is read first and copied into the queued call, so the message itself need not be kept.
  const std::string conversationId = notice->sysInfoDictionary()["convid"].stringValue();
  if (plat::isMainThread()) {
    handleConversationDismissWithConversationId(conversationId);
    return;
  }
  const auto weak = weakSelf<CommonSearchRecentContactsViewModel>();
  plat::DispatchQueue::main()->async([weak, conversationId] {
    if (const auto self = weak.lock()) self->handleConversationDismissWithConversationId(conversationId);
  });
}

void CommonSearchRecentContactsViewModel::handleConversationDismissWithConversationId(
    const std::string& conversationId) {
  // The reload goes through the main queue first, so when this runs on the main thread it reaches
  // the search queue only after the row below has been removed. Only the conversation list is
  // renewed; the user, URI type and group maps stay as loaded.
  const auto weak = weakSelf<CommonSearchRecentContactsViewModel>();
  plat::DispatchQueue::main()->async([weak] {
    const auto self = weak.lock();
    if (!self) return;
    self->searchQueue()->async([weak] {
      if (const auto source = weak.lock()) source->conversations_.set(loadConversations());
    });
  });
  const auto& shown = searchResults();
  if (!shown) return;
  const auto found = std::find_if(shown->begin(), shown->end(),
                                  [&](const auto& c) { return c && c->conversationID() == conversationId; });
  if (found == shown->end()) return;
  Results rest = *shown;
  rest.erase(rest.begin() + (found - shown->begin()));
  setSearchResults(std::move(rest));
}
