/*
 * Finds an organisation's users for the typed keyword and adds further pages below the first. A
 * search starts on the main thread, waits and queries on the search queue, and comes back to the
 * main thread, where keyword and organisation id are compared again before anything is shown.
 * Paging takes the same route and also compares the page number. Changing the organisation through
 * setOrg starts the search again, and so does the first search itself when it has to look up the
 * user's own organisation. Run initSearchDataList before searching, since searches wait for its
 * gate.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchOrganizationsViewModel.h"

#include "im/ui/component/IMSComponent.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Text.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

std::shared_ptr<CommonSearchOrganizationsViewModel>
CommonSearchOrganizationsViewModel::initWithDataRequestQueue(plat::DispatchQueuePtr dataRequestQueue,
                                                             plat::DispatchQueuePtr searchQueue) {
  return std::make_shared<CommonSearchOrganizationsViewModel>(std::move(dataRequestQueue),
                                                              std::move(searchQueue));
}

const plat::KeyTable& CommonSearchOrganizationsViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&CommonSearchSubViewModel::classKeys())
          .add<CommonSearchOrganizationsViewModel>(
              kHasMoreDataKey,
              [](const CommonSearchOrganizationsViewModel& m) { return plat::Value(m.hasMoreData()); });
  return table;
}

std::string CommonSearchOrganizationsViewModel::groupTitle() const {
  return IMBundleManager::localizedText("AddGroupMemberViewController_header_lb_Title_organization");
}

std::vector<ZXUSortDescriptor> CommonSearchOrganizationsViewModel::getSortedDescriptors() {
  return {{"uce_displayName.length", true},
          {"uce_displayName", true},
          {"nickNameShort", true},
          {"nickNameFull", true}};
}

// Neither replacement brings in the other's character, so their order does not matter: "50%_a"
// becomes "50\%\_a".
std::string CommonSearchOrganizationsViewModel::escapedKeyword(const std::string& keyword) {
  std::string escaped = keyword;
  plat::text::replaceAll(escaped, "%", "\\%");
  plat::text::replaceAll(escaped, "_", "\\_");
  return escaped;
}

// Zero stands for no organisation. Comparing ids instead of pointers lets a freshly fetched record
// of the same organisation count as unchanged.
std::uint64_t CommonSearchOrganizationsViewModel::idOf(const std::shared_ptr<UCOrganization>& organization) {
  return organization ? organization->orgId : 0;
}

void CommonSearchOrganizationsViewModel::configure(UCOrganization& organization) {
  organization.enableIncrementUpdate = IMSComponent::enableFetchOrganizationAutomatically();
  organization.userSortDescriptors = getSortedDescriptors();
}

void CommonSearchOrganizationsViewModel::setHasMoreData(bool hasMore) {
  changeValueForKey(kHasMoreDataKey, [&] { hasMoreData_ = hasMore; });
}

void CommonSearchOrganizationsViewModel::initSearchDataList() {
  if (!startDataRequest()) return;
  // Nothing to load: the gate only has to open.
  loadData("CommonSearchOrganizationsViewModel", [](CommonSearchSubViewModel&) {});
}

void CommonSearchOrganizationsViewModel::searchWithKeyword(const std::string& keyword) {
  if (!hasRequestData()) return;
  setCurrentSearchString(keyword);
  setIsLoading(true);
  const std::uint64_t orgId = idOf(org());
  const auto weak = weakSelf<CommonSearchOrganizationsViewModel>();
  searchQueue()->async([weak, keyword, orgId] {
    const auto self = weak.lock();
    if (!self) return;
    std::optional<Results> results;
    // An empty keyword skips the wait and the query but still posts back, so handleSearchComplete
    // runs without results and switches has-more off.
    if (!keyword.empty()) {
      self->waitForData();
      if (self->superseded(keyword)) return;
      results = self->searchSafely(keyword);
    }
    plat::DispatchQueue::main()->async([weak, keyword, orgId, results = std::move(results)]() mutable {
      const auto self = weak.lock();
      if (self && self->currentSearchString() == keyword && idOf(self->org()) == orgId)
        self->handleSearchComplete(std::move(results));
    });
  });
}

std::optional<CommonSearchOrganizationsViewModel::Results>
CommonSearchOrganizationsViewModel::getSearchResultsForKeyword(const std::string& keyword) {
  const std::string escaped = escapedKeyword(keyword);
  if (plat::text::trimWhitespaceAndNewlines(escaped).empty()) return std::nullopt;
  // Page 0 becomes current again, so an answer for, say, page 2 of the same keyword that is still
  // on its way to the main thread is no longer appended.
  currentRequestPage_ = 0;
  const auto sdk = CommonSearchSDK::shared();
  auto organization = org();
  if (!organization) {
    organization = sdk->currentOrganization(nullptr);
    // This goes from no organisation to, say, id 5, so setOrg posts a new search. The running one
    // started with id 0, and its answer is dropped at the id check; the repeated search delivers
    // the rows.
    setOrg(organization);
  }
  if (!organization) return std::nullopt;
  configure(*organization);
  return sdk->searchOrganizationUsers(*organization, escaped, kPageSize, 0, nullptr);
}

void CommonSearchOrganizationsViewModel::handleSearchComplete(std::optional<Results> results) {
  const std::size_t count = results ? results->size() : 0;
  CommonSearchSubViewModelOf::handleSearchComplete(std::move(results));
  // A full page means there may be more: 20 users give true, 19 give false. With exactly 20
  // matches in all, the next page comes back empty and turns the flag off.
  setHasMoreData(count > static_cast<std::size_t>(kPageSize - 1));
}

void CommonSearchOrganizationsViewModel::requestPage(std::uint64_t page, PageCompletion completion) {
  const std::string keyword = currentSearchString();
  if (keyword.empty()) {
    setHasMoreData(false);
    if (completion) completion(std::nullopt, std::nullopt, false);
    return;
  }
  const std::uint64_t orgId = idOf(org());
  const auto weak = weakSelf<CommonSearchOrganizationsViewModel>();
  searchQueue()->async([weak, keyword, page, orgId, completion = std::move(completion)] {
    const auto self = weak.lock();
    if (!self) return;
    self->currentRequestPage_ = page;
    std::optional<Results> results;
    std::optional<plat::Error> error;
    // The same keyword form as the first page, so the pages of one keyword belong together.
    const std::string escaped = escapedKeyword(keyword);
    if (!plat::text::trimWhitespaceAndNewlines(escaped).empty()) {
      plat::Error failure;
      try {
        const auto sdk = CommonSearchSDK::shared();
        const auto own = sdk->currentOrganization(nullptr);
        const auto organization = self->org();
        // An organisation other than the user's own selects the virtual search. If the own one
        // cannot be had, idOf gives 0, so a set organisation with a nonzero id also goes this way.
        if (organization && organization->orgId != idOf(own)) {
          results = sdk->searchVirtualOrganizationUsers(orgId, escaped, kPageSize,
                                                        static_cast<std::int64_t>(page), &failure);
        } else if (const auto target = own ? own : organization) {
          configure(*target);
          results = sdk->searchOrganizationUsers(*target, escaped, kPageSize, page, &failure);
        } else {
          failure = plat::Error::withDescription("CommonSearch", -1, "no organisation");
        }
      } catch (const std::exception& e) {
        // An exception becomes an ordinary error, so the completion still runs and has-more stays
        // on for another try at the page.
        failure = plat::Error::withDescription("CommonSearch", -1, e.what());
      }
      if (!results) error = failure;
    }
    plat::DispatchQueue::main()->async([weak, keyword, page, orgId, completion, results, error] {
      const bool hasMore =
          error.has_value() || (results && results->size() > static_cast<std::size_t>(kPageSize - 1));
      // Runs before the checks below, so the requester hears back even when its keyword, page or
      // organisation is no longer current; the shared results and flag are then left alone.
      if (completion) completion(results, error, hasMore);
      const auto self = weak.lock();
      if (!self || self->currentRequestPage_ != page || self->currentSearchString() != keyword ||
          idOf(self->org()) != orgId)
        return;
      self->setHasMoreData(hasMore);
      if (!results || results->empty()) return;
      Results all = self->searchResults().value_or(Results{});
      all.insert(all.end(), results->begin(), results->end());
      self->setSearchResults(std::move(all));
    });
  });
}

void CommonSearchOrganizationsViewModel::setOrg(std::shared_ptr<UCOrganization> organization) {
  // Both ids are read before the pointer is moved into org_. The new object is stored even when
  // its id is unchanged.
  const std::uint64_t newId = idOf(organization);
  const std::uint64_t oldId = idOf(org_.get());
  const bool hadOne = org_.get() != nullptr;
  org_.set(std::move(organization));
  // 5 to 5 and none to none end here, as does an empty keyword; 5 to none, or none to 5, searches
  // again.
  if ((hadOne && newId == oldId) || (!hadOne && !org_.get()) || currentSearchString().empty()) return;
  if (plat::isMainThread()) {
    searchWithKeyword(currentSearchString());
    return;
  }
  // Chosen during a search: the new search starts from the main thread, behind the running one.
  const auto weak = weakSelf<CommonSearchOrganizationsViewModel>();
  plat::DispatchQueue::main()->async([weak] {
    const auto self = weak.lock();
    if (self && !self->currentSearchString().empty()) self->searchWithKeyword(self->currentSearchString());
  });
}
