/*
 * Builds search rows from the results of several sources, driven by key-value observations.
 * initSubModels creates the sources and observeViewModels ties their result, loading and has-more
 * keys to steps here; searchWithKeyword then sends a keyword out, and the answers come back
 * through those observations. A merge step fills a fresh row vector by passing the sources'
 * current results to the handle builders, and publishes it whole with setRows. Aggregate merges
 * also go through finishSection, and the contacts list depends on the most-used list having been
 * rebuilt first.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchFriendsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchGroupsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchNetworkPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchOrganizationsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchRecentContactsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Counts results alone: the title row and the view-more row of a section come on top of it.
constexpr std::size_t kSectionRows = 3;
constexpr double kFollowButtonAreaWidth = 68;
// Compared with IMSGroup::tag in handleGroupInfo; a match puts the organization icon in front of
// the group's title.
constexpr std::int64_t kOrganizationGroupTag = 4;
constexpr const char* kOrganizationGroupIcon = "chat_list_icon_organization.png";

// Whether organisation codes follow users' names (the IM component's setting, on by default).
bool orgCodeVisible() {
  // A missing component and an unset property both give true, so codes are hidden just when the
  // property is explicitly off.
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return !component || component->getPropertyBool("im_org_code_visable", true);
}

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

plat::Value countOf(const CommonSearchViewModel::Rows& rows) {
  return plat::Value(static_cast<long long>(rows.size()));
}

// Also true for official accounts and assistants, which are person conversations too; callers tell
// them apart with uriTypeOf. A conversation whose entity type is neither 0 nor 1 matches neither
// test and yields no row.
bool isPerson(const IMSConversation& conversation) {
  return conversation.entityGroupType() == 0;
}
bool isGroup(const IMSConversation& conversation) {
  return conversation.entityGroupType() == 1;
}

}  // namespace

// The model has to be held by a shared_ptr, as it is here, because observeViewModels and
// requestNextPage call shared_from_this.
std::shared_ptr<CommonSearchViewModel> CommonSearchViewModel::initWithCommonSearchOptions(
    std::int64_t searchOptions, std::int64_t recentTypeOptions, std::int64_t mode) {
  return std::make_shared<CommonSearchViewModel>(searchOptions, recentTypeOptions, mode);
}

// Creates the two queues but no sources; those wait for initSubModels. The queues outlive a round
// of searching, so sources made by a later initSubModels run on the same ones.
CommonSearchViewModel::CommonSearchViewModel(std::int64_t searchOptions, std::int64_t recentTypeOptions,
                                             std::int64_t mode)
    : searchOptions_(searchOptions),
      recentTypeOptions_(recentTypeOptions),
      mode_(mode),
      dataRequestQueue_(plat::DispatchQueue::serial("CommonSearchViewModelDataRequest")),
      searchQueue_(plat::DispatchQueue::serial("CommonSearchViewModelSearch")) {}

// Observations are dropped before the members they refer to are destroyed.
CommonSearchViewModel::~CommonSearchViewModel() {
  observations_.unobserveAll();
}

// One table, built on first use and shared by all instances, that extends the base class's keys. A
// change of a list key carries just the row count, so an observer that needs the rows reads them
// through the getter. A new observable member needs an entry here.
const plat::KeyTable& CommonSearchViewModel::classKeys() {
  using M = CommonSearchViewModel;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>(kSearchResultsKey, [](const M& m) { return countOf(m.searchResults()); })
          .add<M>(kSearchRecentContactsKey, [](const M& m) { return countOf(m.searchRecentContacts()); })
          .add<M>(kSearchContactsKey, [](const M& m) { return countOf(m.searchContacts()); })
          .add<M>(kSearchGroupsKey, [](const M& m) { return countOf(m.searchGroups()); })
          .add<M>(kSearchPublicAccountsKey, [](const M& m) { return countOf(m.searchPublicAccounts()); })
          .add<M>(kSearchAgentsKey, [](const M& m) { return countOf(m.searchAgents()); })
          .add<M>(kIsLoadingKey, [](const M& m) { return plat::Value(m.isLoading()); })
          .add<M>(kHasMoreKey, [](const M& m) { return plat::Value(m.hasMore()); })
          .add<M>(kIsRequestingNextPageKey, [](const M& m) { return plat::Value(m.isRequestingNextPage()); });
  return table;
}

// The assignment runs inside changeValueForKey so that it is reported under the key; writing the
// member directly would leave observers unaware. The key has to be the one that classKeys maps to
// the same list.
void CommonSearchViewModel::setRows(Rows& rows, const char* key, Rows value) {
  changeValueForKey(key, [&] { rows = std::move(value); });
}
void CommonSearchViewModel::setIsLoading(bool loading) {
  changeValueForKey(kIsLoadingKey, [&] { isLoading_ = loading; });
}
void CommonSearchViewModel::setHasMore(bool hasMore) {
  changeValueForKey(kHasMoreKey, [&] { hasMore_ = hasMore; });
}
void CommonSearchViewModel::setIsRequestingNextPage(bool requesting) {
  changeValueForKey(kIsRequestingNextPageKey, [&] { isRequestingNextPage_ = requesting; });
}

// ---- the sources

void CommonSearchViewModel::initSubModels() {
  // Clearing first makes a repeated call rebuild the sources instead of adding a second set beside
  // the old one.
  clearSubModels();
  std::vector<std::shared_ptr<CommonSearchSubViewModel>> made;
  if (has(kOptionRecent)) {
    recentContactsViewModel_ = CommonSearchRecentContactsViewModel::initWithDataRequestQueue(
        dataRequestQueue_, searchQueue_, recentTypeOptions_);
    made.push_back(recentContactsViewModel_);
  }
  if (has(kOptionFriends)) {
    friendsViewModel_ =
        CommonSearchFriendsViewModel::initWithDataRequestQueue(dataRequestQueue_, searchQueue_);
    made.push_back(friendsViewModel_);
  }
  // Comes ahead of groups although its bit is higher: recent contacts, friends and organization
  // feed the same contacts list, and observeViewModels leaves the rebuild of that list to the last
  // of them that is present.
  if (has(kOptionOrganization)) {
    organizationsViewModel_ =
        CommonSearchOrganizationsViewModel::initWithDataRequestQueue(dataRequestQueue_, searchQueue_);
    // Hands over an organization that was set before searching began. It has to happen before
    // observeViewModels, which calls initSearchDataList on the source.
    organizationsViewModel_->setOrg(org_);
    made.push_back(organizationsViewModel_);
  }
  if (has(kOptionGroups)) {
    groupsViewModel_ = CommonSearchGroupsViewModel::initWithDataRequestQueue(dataRequestQueue_, searchQueue_);
    made.push_back(groupsViewModel_);
  }
  if (has(kOptionPublicAccounts)) {
    publicAccountsViewModel_ =
        CommonSearchPublicAccountsViewModel::initWithDataRequestQueue(dataRequestQueue_, searchQueue_);
    made.push_back(publicAccountsViewModel_);
  }
  if (has(kOptionNetworkPublicAccounts)) {
    networkPublicAccountsViewModel_ =
        CommonSearchNetworkPublicAccountsViewModel::initWithDataRequestQueue(dataRequestQueue_, searchQueue_);
    made.push_back(networkPublicAccountsViewModel_);
  }
  // Has to precede observeViewModels, which walks subModels_ and, through the initial loading
  // notification, runs updateLoadingState over it.
  subModels_ = std::move(made);
  observeViewModels();
}

// Observations go first, so nothing the sources do while being released reaches the merge steps.
// The published lists are left as they are; only the sources go.
void CommonSearchViewModel::clearSubModels() {
  unobserveViewModels();
  recentContactsViewModel_.reset();
  friendsViewModel_.reset();
  organizationsViewModel_.reset();
  groupsViewModel_.reset();
  publicAccountsViewModel_.reset();
  networkPublicAccountsViewModel_.reset();
  subModels_.clear();
}

// Takes a plain function pointer, so the action cannot capture the model and gets it as an
// argument. A null source (its option bit is off) or a null action registers nothing.
void CommonSearchViewModel::observeResults(const std::shared_ptr<CommonSearchSubViewModel>& source,
                                           void (*onChange)(CommonSearchViewModel&)) {
  if (!source || !onChange) return;
  // observations_ is a member and holds this callback, so a strong pointer here would form a cycle
  // and keep the model alive for good.
  const std::weak_ptr<CommonSearchViewModel> weak =
      std::static_pointer_cast<CommonSearchViewModel>(shared_from_this());
  observations_.observe(source, CommonSearchSubViewModel::kSearchResultsKey, plat::kObserveNew,
                        [weak, onChange](const plat::KeyValueChange&) {
                          if (const auto self = weak.lock()) onChange(*self);
                        });
}

void CommonSearchViewModel::observeViewModels() {
  // Prevents doubled callbacks when the method is called again on the same sources.
  observations_.unobserveAll();
  const bool list = mode_ == kModeList;
  using Action = void (*)(CommonSearchViewModel&);
  // In list mode a change in any source triggers the same full rebuild, since duplicates have to
  // be resolved across the sources.
  const Action merge = [](CommonSearchViewModel& m) { m.updateSearchResults(); };
  observeResults(
      recentContactsViewModel_, list ? merge : [](CommonSearchViewModel& m) {
        // Has to run before updateSearchContacts, which leaves out the users it finds in
        // searchRecentContacts_.
        m.updateSearchRecentsContacts();
        // A section that a later source also feeds is left to that source's own change, so it is
        // rebuilt once with both results. With options 0x23 a recent change skips contacts, a
        // friends change does too, and the organization change rebuilds them; with 0x01 alone the
        // recent change rebuilds contacts, groups and public accounts itself.
        if (!m.has(kOptionFriends) && !m.has(kOptionOrganization)) m.updateSearchContacts();
        if (!m.has(kOptionGroups)) m.updateSearchGroups();
        if (!m.has(kOptionPublicAccounts)) m.updateSearchPublicAccounts();
        // Unconditional, because agent rows are built from recent conversations and no other
        // source would trigger them.
        m.updateSearchAgents();
      });
  observeResults(
      friendsViewModel_, list ? merge : [](CommonSearchViewModel& m) {
        if (!m.has(kOptionOrganization)) m.updateSearchContacts();
      });
  observeResults(
      organizationsViewModel_, list ? merge : [](CommonSearchViewModel& m) { m.updateSearchContacts(); });
  observeResults(
      groupsViewModel_, list ? merge : [](CommonSearchViewModel& m) { m.updateSearchGroups(); });
  observeResults(
      publicAccountsViewModel_,
      list ? merge : [](CommonSearchViewModel& m) { m.updateSearchPublicAccounts(); });
  // Server accounts never show in the aggregate lists.
  observeResults(networkPublicAccountsViewModel_, list ? merge : nullptr);

  const std::weak_ptr<CommonSearchViewModel> weak =
      std::static_pointer_cast<CommonSearchViewModel>(shared_from_this());
  // One source at most drives hasMore, with the same preference as requestNextPage: organization
  // first, then network accounts. Observing both would let one source overwrite the other's
  // answer.
  if (organizationsViewModel_) {
    observations_.observe(organizationsViewModel_, CommonSearchOrganizationsViewModel::kHasMoreDataKey,
                          plat::kObserveNew, [weak](const plat::KeyValueChange&) {
                            const auto self = weak.lock();
                            // The value is read from the source again instead of from the change,
                            // and the null check covers a callback that runs after clearSubModels.
                            if (self && self->organizationsViewModel_)
                              self->setHasMore(self->organizationsViewModel_->hasMoreData());
                          });
  } else if (networkPublicAccountsViewModel_) {
    observations_.observe(networkPublicAccountsViewModel_,
                          CommonSearchNetworkPublicAccountsViewModel::kHasMoreDataKey, plat::kObserveNew,
                          [weak](const plat::KeyValueChange&) {
                            const auto self = weak.lock();
                            if (self && self->networkPublicAccountsViewModel_)
                              self->setHasMore(self->networkPublicAccountsViewModel_->hasMoreData());
                          });
  }
  for (const auto& source : subModels_) {
    source->initSearchDataList();
    // The initial option runs the callback at registration, so isLoading reflects what
    // initSearchDataList has just started even if the source's key does not change afterwards.
    observations_.observe(source, CommonSearchSubViewModel::kIsLoadingKey,
                          plat::kObserveInitial | plat::kObserveNew, [weak](const plat::KeyValueChange&) {
                            if (const auto self = weak.lock()) self->updateLoadingState();
                          });
  }
}

void CommonSearchViewModel::unobserveViewModels() {
  observations_.unobserveAll();
}

// Recomputed over the sources instead of counted, so the result does not depend on how many
// notifications arrive or in what order. With no sources it gives false.
void CommonSearchViewModel::updateLoadingState() {
  bool loading = false;
  for (const auto& source : subModels_)
    if (source->isLoading()) {
      loading = true;
      break;
    }
  setIsLoading(loading);
}

// ---- keywords and pages

void CommonSearchViewModel::prepareSearch() {
  setRows(searchResults_, kSearchResultsKey, {});
  setRows(searchRecentContacts_, kSearchRecentContactsKey, {});
  setRows(searchContacts_, kSearchContactsKey, {});
  setRows(searchGroups_, kSearchGroupsKey, {});
  setRows(searchPublicAccounts_, kSearchPublicAccountsKey, {});
  // The sources' emptied results rebuild the lists (the function list among them) through the
  // observations.
  for (const auto& source : subModels_)
    source->prepareSearch();
}

void CommonSearchViewModel::searchWithKeyword(const std::string& keyword) {
  // Page 0 stands for the keyword search itself, so the first requestNextPage asks for page 1.
  currentPage_ = 0;
  setHasMore(true);
  // Set before the sources get the keyword, because viewMoreRow copies it into rows built from
  // their answers and requestNextPage compares against it.
  currentSearchString_ = keyword;
  for (const auto& source : subModels_)
    source->searchWithKeyword(keyword);
}

void CommonSearchViewModel::requestNextPage() {
  // While a source is still loading, no page is requested and the counter stays put; the flag is
  // reset so that the pull counts as finished.
  if (isLoading_) {
    setIsRequestingNextPage(false);
    return;
  }
  if (!organizationsViewModel_ && !networkPublicAccountsViewModel_) return;
  if (!has(kOptionOrganization) && !has(kOptionNetworkPublicAccounts)) return;
  setIsRequestingNextPage(true);
  // The counter moves before the answer is known, and done takes it back on failure. If page 3
  // fails while currentPage_ is still 3, it drops to 2 and the next pull asks for 3 again; if the
  // counter has moved on since, it is left alone.
  const std::uint64_t page = ++currentPage_;
  const std::string keyword = currentSearchString_;
  const std::weak_ptr<CommonSearchViewModel> weak =
      std::static_pointer_cast<CommonSearchViewModel>(shared_from_this());
  // Captures copies of the page and keyword, since the members may have changed by the time the
  // answer comes, and a weak pointer, so a pending request does not keep the model alive.
  const auto done = [weak, page, keyword](bool failed, bool hasMore) {
    const auto self = weak.lock();
    if (!self) return;
    // An answer for an earlier keyword only ends the request.
    if (self->currentSearchString_ == keyword) {
      // A failed page is asked for again on the next pull.
      if (failed && self->currentPage_ == page) --self->currentPage_;
      self->setHasMore(hasMore);
    }
    // Runs for outdated answers as well; otherwise a keyword change in the middle of a request
    // would leave the flag set.
    self->setIsRequestingNextPage(false);
  };
  if (organizationsViewModel_) {
    organizationsViewModel_->requestPage(page, [done](const auto&, const std::optional<plat::Error>& error,
                                                      bool hasMore) { done(error.has_value(), hasMore); });
  } else {
    networkPublicAccountsViewModel_->requestPage(static_cast<std::uint32_t>(page),
                                                 [done](const auto&, const std::optional<plat::Error>& error,
                                                        bool hasMore) { done(error.has_value(), hasMore); });
  }
}

// Works before and during searching: the organization is kept for the next initSubModels and
// passed on at once if the source exists. It does not repeat the current search.
void CommonSearchViewModel::setOrg(std::shared_ptr<UCOrganization> organization) {
  org_ = std::move(organization);
  if (organizationsViewModel_) organizationsViewModel_->setOrg(org_);
}

// ---- row builders

void CommonSearchViewModel::handleUser(const std::shared_ptr<UCUser>& user, const std::string& conversationId,
                                       Rows& results, IdSet& userIdSet) const {
  if (!user) return;
  const std::uint64_t uid = user->uid();
  // insert reports false for an id already in the set, so the caller's order of sources decides
  // which row stays. The later duplicate is dropped whole, including its conversationId.
  if (!userIdSet.insert(uid).second) return;
  auto row = std::make_shared<CommonSearchUserCellViewModel>();
  row->uid = uid;
  row->conversationId = conversationId;
  // A user without a display name still gets a row, with an empty title.
  row->searchTitle = user->uce_displayName().value_or("");
  const plat::Value exInfo = user->orgExInfo();
  const plat::Value code = exInfo["org_user_code"];
  // A code of 1024 gives the subhead "(1024)"; a null or empty code, or the setting being off,
  // leaves the subhead untouched.
  if (!code.isNull() && !code.stringValue().empty() && orgCodeVisible())
    row->subhead = "(" + code.stringValue() + ")";
  const plat::Value node = exInfo["node_name"];
  // Anything but a string, a missing node included, becomes empty content.
  row->content = node.isString() ? node.stringValue() : "";
  results.push_back(std::move(row));
}

void CommonSearchViewModel::handleGroupInfo(const std::optional<IMSGroup>& groupInfo,
                                            const std::string& conversationId, Rows& results,
                                            IdSet& groupIdSet) const {
  if (!groupInfo) return;
  if (!groupIdSet.insert(groupInfo->groupId).second) return;
  auto row = std::make_shared<CommonSearchGroupCellViewModel>();
  row->groupId = groupInfo->groupId;
  row->conversationId = conversationId;
  row->groupInfo = *groupInfo;
  row->searchTitle = groupInfo->name;
  if (groupInfo->tag == kOrganizationGroupTag) row->titlePrefixImageName = kOrganizationGroupIcon;
  results.push_back(std::move(row));
}

void CommonSearchViewModel::handleOfficialAccount(const std::optional<IMSOfficialAccount>& account,
                                                  Rows& results, IdSet& pspIdSet) const {
  if (!account) return;
  if (!pspIdSet.insert(account->pspId).second) return;
  auto row = std::make_shared<CommonSearchPublicAccountCellViewModel>();
  row->pspId = account->pspId;
  // Taken from the account itself, unlike users and groups, whose conversation id the caller
  // supplies.
  row->conversationId = account->converId;
  row->officialAccount = *account;
  // Looked up per account whatever source it came from, so a network result that the user already
  // follows is shown without the follow button.
  row->isSubscribed = getSubscribedOfficialAccountForPspId(account->pspId).has_value();
  if (!row->isSubscribed) {
    row->rightButtonAreaWidth = kFollowButtonAreaWidth;
    row->rightButtonTitle = text("PublicAccountDetailViewController_attention");
  }
  row->searchTitle = account->name;
  // Empty content is replaced by a single space, so the row's content is not an empty string.
  row->content = account->content.empty() ? " " : account->content;
  results.push_back(std::move(row));
}

// Takes no id set: a conversation yields at most one row, and callers pass each conversation once.
void CommonSearchViewModel::handleAgent(const std::shared_ptr<IMSConversation>& conversation,
                                        Rows& results) const {
  if (!conversation || !isPerson(*conversation)) return;
  const std::int64_t type = uriTypeOf(*conversation);
  const auto sdk = CommonSearchSDK::shared();
  std::string title;
  std::shared_ptr<IMSAgentUser> agent;
  switch (type) {
    case IMSURITypeGroupAgent:
      title = text("RecentMsgHandle_group_msg_assistant");
      break;
    case IMSURITypeSystem:
      title = text("RecentMsgHandle_friend_msg_assistant");
      break;
    case IMSURITypeSystem2:
      title = text("RecentMsgHandle_the_public_assistant");
      break;
    case IMSURITypeOtherAgent:
      agent = sdk->agentUser(*conversation);
      // Without an agent the title is empty, but the row is still appended.
      title = agent ? agent->cacheName : "";
      break;
    case IMSURITypeFileAssistant:
      title = text("Chat_PopUpMenu_File_Assistant_Title");
      break;
    default:
      // Ordinary people and official accounts end here, which lets updateSearchResults pass every
      // recent conversation on without sorting it first.
      return;
  }
  auto row = std::make_shared<CommonSearchAgentsViewModel>();
  row->searchTitle = title;
  // Reuses the agent fetched for the title; the other kinds, titled from localized text, are
  // looked up here.
  row->agentUser = agent ? agent : sdk->agentUser(*conversation);
  row->conversation = conversation;
  results.push_back(std::move(row));
}

std::optional<IMSOfficialAccount> CommonSearchViewModel::getSubscribedOfficialAccountForPspId(
    std::uint64_t pspId) const {
  return CommonSearchSDK::shared()->getSubscribedOfficialAccount(pspId, nullptr);
}

// Gives 0 without the recent source, though the merge loops do not get that far then, because
// recentResults is empty.
std::int64_t CommonSearchViewModel::uriTypeOf(const IMSConversation& conversation) const {
  return recentContactsViewModel_ ? recentContactsViewModel_->getUriTypeByConversation(conversation) : 0;
}

// Null when the conversation has no contact URI or the recent source is absent; handleUser then
// adds no row.
std::shared_ptr<UCUser> CommonSearchViewModel::recentUserOf(const IMSConversation& conversation) const {
  const auto uri = conversation.contactURI();
  return uri && recentContactsViewModel_ ? recentContactsViewModel_->getUserByContactUri(uri->uriString())
                                         : nullptr;
}

// Empty both without the source and before it has results. Loops over it may therefore use
// recentContactsViewModel_ directly, since their bodies run only when it exists. The vector is
// returned as a copy, so a loop does not walk the source's own container.
std::vector<std::shared_ptr<IMSConversation>> CommonSearchViewModel::recentResults() const {
  if (!recentContactsViewModel_ || !recentContactsViewModel_->searchResults()) return {};
  return *recentContactsViewModel_->searchResults();
}

// ---- list mode

void CommonSearchViewModel::updateSearchResults() {
  Rows results;
  // Separate sets, because ids are unique just within a kind: user 7 and group 7 both get a row,
  // while user 7 found in recents and again in friends gets one, with the recent conversation's
  // id.
  IdSet userIds, groupIds, pspIds;
  const auto sdk = CommonSearchSDK::shared();
  for (const auto& conversation : recentResults()) {
    if (!conversation) continue;
    if (isPerson(*conversation)) {
      const std::int64_t type = uriTypeOf(*conversation);
      if (type == IMSURITypeOfficialAccount)
        handleOfficialAccount(sdk->officialAccount(*conversation), results, pspIds);
      else if (type == IMSURITypePerson)
        handleUser(recentUserOf(*conversation), conversation->conversationID(), results, userIds);
    } else if (isGroup(*conversation)) {
      handleGroupInfo(recentContactsViewModel_->getGroupInfoByGroupId(conversation->groupId()),
                      conversation->conversationID(), results, groupIds);
    }
    handleAgent(conversation, results);
  }
  if (friendsViewModel_ && friendsViewModel_->searchResults())
    for (const auto& item : *friendsViewModel_->searchResults())
      handleUser(friendsViewModel_->getUserByContactUri(item.uri), item.convId, results, userIds);
  if (groupsViewModel_ && groupsViewModel_->searchResults())
    for (const auto& group : *groupsViewModel_->searchResults())
      handleGroupInfo(group, group.convId, results, groupIds);
  if (publicAccountsViewModel_ && publicAccountsViewModel_->searchResults())
    for (const auto& account : *publicAccountsViewModel_->searchResults())
      handleOfficialAccount(account, results, pspIds);
  if (networkPublicAccountsViewModel_ && networkPublicAccountsViewModel_->searchResults())
    for (const auto& account : *networkPublicAccountsViewModel_->searchResults())
      handleOfficialAccount(account, results, pspIds);
  if (organizationsViewModel_ && organizationsViewModel_->searchResults())
    for (const auto& user : *organizationsViewModel_->searchResults())
      handleUser(user, "", results, userIds);
  setRows(searchResults_, kSearchResultsKey, std::move(results));
}

// ---- aggregate mode

std::shared_ptr<CommonSearchHasMoreMarkViewModel> CommonSearchViewModel::viewMoreRow(long type) const {
  auto row = std::make_shared<CommonSearchHasMoreMarkViewModel>();
  row->type = type;
  row->currentSearchString = currentSearchString_;
  const bool recent = has(kOptionRecent);
  switch (type) {
    case CommonSearchHasMoreMarkViewModel::kContacts:
      row->title = text("IMCommonSearch_Aggregate_View_More_Contacts_Title");
      row->sectionTitle = text("IMCommonSearch_Aggregate_Contacts_Title");
      row->options = searchOptions_ & (kOptionRecent | kOptionFriends | kOptionOrganization);
      row->recentTypeOptions = searchOptions_ & kOptionRecent;
      break;
    case CommonSearchHasMoreMarkViewModel::kGroups:
      row->title = text("IMCommonSearch_Aggregate_View_More_Groups_Title");
      row->sectionTitle = text("CommonSearchComponent_Groups");
      row->options = searchOptions_ & (kOptionRecent | kOptionGroups);
      row->recentTypeOptions = recent ? CommonSearchRecentContactsViewModel::kRecentGroup : 0;
      break;
    default:
      row->title = text("IMCommonSearch_Aggregate_View_More_Function_Title");
      row->sectionTitle = text("IMCommonSearch_Aggregate_Function_Section_Title");
      row->options = searchOptions_ & kOptionRecent;
      row->recentTypeOptions = recent ? CommonSearchRecentContactsViewModel::kRecentFunction : 0;
      break;
  }
  return row;
}

// The cut comes before the title is inserted, so the size counts results alone. Four results
// become title, three rows and view-more (5 rows); exactly three become title and three rows, with
// viewMore unused. An empty section stays empty, without a title.
void CommonSearchViewModel::finishSection(Rows& rows, const std::string& title, bool cut,
                                          const std::shared_ptr<CommonSearchHasMoreMarkViewModel>& viewMore) {
  if (cut && rows.size() > kSectionRows) {
    rows.resize(kSectionRows);
    rows.push_back(viewMore);
  }
  if (rows.empty()) return;
  auto head = std::make_shared<CommonSearchSectionTitleViewModel>();
  head->title = title;
  rows.insert(rows.begin(), std::move(head));
}

void CommonSearchViewModel::updateSearchRecentsContacts() {
  Rows rows;
  IdSet uids;
  for (const auto& conversation : recentResults()) {
    if (!conversation || !isPerson(*conversation) || uriTypeOf(*conversation) != IMSURITypePerson) continue;
    const auto user = recentUserOf(*conversation);
    // Caps the list at three users while it is being built, so finishSection is called without a
    // cut and adds no view-more row. Users that handleUser rejects do not use up a place.
    if (rows.size() <= 2) handleUser(user, conversation->conversationID(), rows, uids);
  }
  finishSection(rows, text("IMCommonSearch_Aggregate_Most_Commonly_Use"), false, nullptr);
  setRows(searchRecentContacts_, kSearchRecentContactsKey, std::move(rows));
}

void CommonSearchViewModel::updateSearchContacts() {
  Rows rows;
  IdSet uids;
  // Seeds the set with the users already shown as most used, so they are not repeated here. The
  // cast skips the section title row. With recent users A, B, C and D, the first three are in the
  // other list and contacts start with D.
  for (const auto& row : searchRecentContacts_)
    if (const auto user = std::dynamic_pointer_cast<CommonSearchUserCellViewModel>(row))
      uids.insert(user->uid);
  for (const auto& conversation : recentResults())
    if (conversation && isPerson(*conversation) && uriTypeOf(*conversation) == IMSURITypePerson)
      handleUser(recentUserOf(*conversation), conversation->conversationID(), rows, uids);
  if (friendsViewModel_ && friendsViewModel_->searchResults())
    for (const auto& item : *friendsViewModel_->searchResults())
      handleUser(friendsViewModel_->getUserByContactUri(item.uri), item.convId, rows, uids);
  if (organizationsViewModel_ && organizationsViewModel_->searchResults())
    for (const auto& user : *organizationsViewModel_->searchResults())
      handleUser(user, "", rows, uids);
  // Called after the sources have been merged, so the view-more row appears when their distinct
  // users together exceed three, even if no single source has that many.
  finishSection(rows, text("IMCommonSearch_Aggregate_Contacts_Title"), true,
                viewMoreRow(CommonSearchHasMoreMarkViewModel::kContacts));
  setRows(searchContacts_, kSearchContactsKey, std::move(rows));
}

void CommonSearchViewModel::updateSearchGroups() {
  Rows rows;
  IdSet gids;
  // Recent groups go first, so a group that the groups source also returns keeps its place and
  // conversation id from the recent list.
  for (const auto& conversation : recentResults())
    if (conversation && isGroup(*conversation))
      handleGroupInfo(recentContactsViewModel_->getGroupInfoByGroupId(conversation->groupId()),
                      conversation->conversationID(), rows, gids);
  if (groupsViewModel_ && groupsViewModel_->searchResults())
    for (const auto& group : *groupsViewModel_->searchResults())
      handleGroupInfo(group, group.convId, rows, gids);
  finishSection(rows, text("CommonSearchComponent_Groups"), true,
                viewMoreRow(CommonSearchHasMoreMarkViewModel::kGroups));
  setRows(searchGroups_, kSearchGroupsKey, std::move(rows));
}

void CommonSearchViewModel::updateSearchPublicAccounts() {
  Rows rows;
  IdSet pspIds;
  const auto sdk = CommonSearchSDK::shared();
  for (const auto& conversation : recentResults())
    if (conversation && isPerson(*conversation) && uriTypeOf(*conversation) == IMSURITypeOfficialAccount)
      handleOfficialAccount(sdk->officialAccount(*conversation), rows, pspIds);
  if (publicAccountsViewModel_ && publicAccountsViewModel_->searchResults())
    for (const auto& account : *publicAccountsViewModel_->searchResults())
      handleOfficialAccount(account, rows, pspIds);
  // Not cut, so the followed accounts are listed in full, recent ones first. Network accounts are
  // not read here.
  finishSection(rows, text("IMCommonSearch_Aggregate_OfficialAccounts_Followed_Title"), false, nullptr);
  setRows(searchPublicAccounts_, kSearchPublicAccountsKey, std::move(rows));
}

void CommonSearchViewModel::updateSearchAgents() {
  Rows rows;
  // A null conversation needs no check here, as handleAgent skips it.
  for (const auto& conversation : recentResults())
    handleAgent(conversation, rows);
  finishSection(rows, text("IMCommonSearch_Aggregate_Function_Section_Title"), true,
                viewMoreRow(CommonSearchHasMoreMarkViewModel::kFunctions));
  setRows(searchAgents_, kSearchAgentsKey, std::move(rows));
}
