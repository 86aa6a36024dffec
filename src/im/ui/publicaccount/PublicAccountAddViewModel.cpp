/*
 * Turns page requests to the shared data provider into one growing list and reports its state
 * through key-value observing. Each request takes a snapshot of generation, mode, search text and
 * page, which travels inside the answer closures; an answer is merged only if its snapshot still
 * matches the model. All state except generation_ is written through setters that notify, so
 * observers see the changes in the order of the setter calls. Follow and unfollow events end in a
 * new assignment of the rows.
 */
#include "im/ui/publicaccount/PublicAccountAddViewModel.h"

#include "im/ui/common/PublicAccountDataProviderAdapter.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "im/ui/shell/CommonMethods.h"

namespace {

std::shared_ptr<PublicAccountDataProviderAdapter> provider() {
  return PublicAccountDataProviderAdapter::sharedInstance();
}

}  // namespace

std::shared_ptr<PublicAccountAddViewModel> PublicAccountAddViewModel::create() {
  auto model = std::make_shared<PublicAccountAddViewModel>();
  // Registration takes a shared_ptr to the model, which does not exist yet inside the constructor,
  // so it happens here.
  provider()->addClient(model);
  return model;
}

PublicAccountAddViewModel::~PublicAccountAddViewModel() {
  // Passes the raw pointer, since no shared_ptr to the object can be made any more in its
  // destructor.
  provider()->removeClient(this);
}

const plat::KeyTable& PublicAccountAddViewModel::classKeys() {
  using M = PublicAccountAddViewModel;
  // Extends the base class's keys. The strings have to match those given to changeValueForKey and
  // to the observers.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>("publicAccounts",
                  [](const M& m) {
                    if (!m.publicAccounts_) return plat::Value();
                    plat::Value::Array rows;
                    for (const auto& info : *m.publicAccounts_)
                      rows.push_back(publicAccountRow(info));
                    return plat::Value(std::move(rows));
                  })
          .add<M>("isRecommanded", [](const M& m) { return plat::Value(m.isRecommanded_); })
          .add<M>("hasMore", [](const M& m) { return plat::Value(m.hasMore_); })
          .add<M>("isLoading", [](const M& m) { return plat::Value(m.isLoading_); })
          .add<M>("searchString", [](const M& m) { return plat::Value(m.searchString_); })
          .add<M>("errorMessage",
                  [](const M& m) { return m.errorMessage_ ? plat::Value(*m.errorMessage_) : plat::Value(); })
          .add<M>("currentPage", [](const M& m) { return plat::Value(m.currentPage_); })
          .add<M>("requesting", [](const M& m) { return plat::Value(m.requesting_); });
  return table;
}

std::weak_ptr<PublicAccountAddViewModel> PublicAccountAddViewModel::weakSelf() {
  return std::static_pointer_cast<PublicAccountAddViewModel>(shared_from_this());
}

void PublicAccountAddViewModel::setPublicAccounts(Accounts accounts) {
  changeValueForKey("publicAccounts", [&] { publicAccounts_ = std::move(accounts); });
}
void PublicAccountAddViewModel::setIsRecommanded(bool on) {
  changeValueForKey("isRecommanded", [&] { isRecommanded_ = on; });
}
void PublicAccountAddViewModel::setHasMore(bool on) {
  changeValueForKey("hasMore", [&] { hasMore_ = on; });
}
void PublicAccountAddViewModel::setIsLoading(bool on) {
  changeValueForKey("isLoading", [&] { isLoading_ = on; });
}
void PublicAccountAddViewModel::setSearchString(std::string text) {
  changeValueForKey("searchString", [&] { searchString_ = std::move(text); });
}
void PublicAccountAddViewModel::setErrorMessage(std::optional<std::string> text) {
  changeValueForKey("errorMessage", [&] { errorMessage_ = std::move(text); });
}
void PublicAccountAddViewModel::setCurrentPage(std::int32_t page) {
  changeValueForKey("currentPage", [&] { currentPage_ = page; });
}
void PublicAccountAddViewModel::setRequesting(bool on) {
  changeValueForKey("requesting", [&] { requesting_ = on; });
}

void PublicAccountAddViewModel::requestFirstPage() {
  // Raised before the rows are cleared, so the page hides its empty view before the tables go
  // blank.
  setIsLoading(true);
  setCurrentPage(-1);
  setHasMore(false);
  setPublicAccounts(std::nullopt);
  // A first page overtakes whatever was still on its way.
  ++generation_;
  // Without this, requestNextPage would return at once while an older request is still running.
  setRequesting(false);
  requestNextPage();
}

void PublicAccountAddViewModel::requestNextPage() {
  if (requesting_) return;
  // -1 gives 0, 0 gives 1 and anything below -1 gives 0, so a requested page is never negative and
  // can be cast to unsigned for the offset.
  setCurrentPage(currentPage_ < -1 ? 0 : currentPage_ + 1);
  request();
}

void PublicAccountAddViewModel::searchFirstPageDataListForSearchString(const std::string& text) {
  // Mode and text come before requestFirstPage, since request() copies them and the page's empty
  // message reads them as soon as the rows are cleared.
  setIsRecommanded(false);
  setSearchString(text);
  requestFirstPage();
}

void PublicAccountAddViewModel::request() {
  // The flag and the snapshot are in place before the provider is called, so even an answer given
  // at once would match and leave the flag lowered.
  setRequesting(true);
  const Request current{++generation_, isRecommanded_, searchString_, currentPage_};
  if (current.recommended)
    requstRecommendData(current);
  else
    requestSearchData(current);
}

void PublicAccountAddViewModel::requstRecommendData(const Request& request) {
  const auto weak = weakSelf();
  // The offset counts accounts, not pages: page 3 starts at 60. The closures hold the model
  // weakly, so an answer does nothing once the model is released.
  provider()->getRecommendedPubliclAccounts(
      static_cast<std::uint32_t>(request.page) * kPageSize, kPageSize,
      [weak, request](const Accounts& accounts, bool hasMore) {
        if (const auto model = weak.lock()) model->mergeNewPublicAccounts(request, accounts, hasMore);
      },
      [weak, request](const plat::Error& error) {
        if (const auto model = weak.lock()) model->handleError(request, error);
      });
}

void PublicAccountAddViewModel::requestSearchData(const Request& request) {
  const auto weak = weakSelf();
  provider()->searchPublicAccountWithName(
      request.searchString, static_cast<std::uint32_t>(request.page) * kPageSize, kPageSize,
      [weak, request](const Accounts& accounts, bool hasMore) {
        if (const auto model = weak.lock()) model->mergeNewPublicAccounts(request, accounts, hasMore);
      },
      [weak, request](const plat::Error& error) {
        if (const auto model = weak.lock()) model->handleError(request, error);
      });
}

bool PublicAccountAddViewModel::stillWanted(const Request& request) const {
  // With generation 4 running, a new first page counts to 5 and its request to 6, so the answer
  // carrying 4 fails here. Mode and text are compared below because they can be set without a new
  // request.
  if (request.generation != generation_ || request.page != currentPage_) return false;
  if (request.recommended) return isRecommanded_;
  return !isRecommanded_ && request.searchString == searchString_;
}

void PublicAccountAddViewModel::mergeNewPublicAccounts(const Request& request, const Accounts& accounts,
                                                       bool isMore) {
  if (!stillWanted(request)) return;
  if (currentPage_ == 0) {
    setPublicAccounts(accounts);
  } else {
    std::vector<IPublicAccountInfoPtr> merged =
        publicAccounts_.value_or(std::vector<IPublicAccountInfoPtr>{});
    // A missing list adds nothing, yet the rows are assigned again, so observers hear that the
    // page has ended.
    if (accounts) merged.insert(merged.end(), accounts->begin(), accounts->end());
    setPublicAccounts(std::move(merged));
  }
  setHasMore(isMore);
  setIsLoading(false);
  setRequesting(false);
}

void PublicAccountAddViewModel::handleError(const Request& request, const plat::Error& error) {
  if (!stillWanted(request)) return;
  setErrorMessage(imsdkErrorDescription(error));
  // A normal merge without rows: a failed page 2 leaves the rows of pages 0 and 1 as they are and
  // keeps hasMore true. currentPage_ is lowered only afterwards, as stillWanted would otherwise
  // reject the request.
  mergeNewPublicAccounts(request, std::vector<IPublicAccountInfoPtr>{}, true);
  setIsLoading(false);
  setRequesting(false);
  // The next load asks for the failed page again.
  setCurrentPage(currentPage_ - 1);
}

bool PublicAccountAddViewModel::isSubscribed(const IPublicAccountInfoPtr& info) const {
  if (!info) return false;
  if (info->isEnterpriseisAccount()) return info->isVisible();
  return provider()->isSubscribedPublicAccount(info);
}

void PublicAccountAddViewModel::updatePublicAccountInfo(const IPublicAccountInfoPtr& info) {
  if (!info || !publicAccounts_) return;
  // Works on a copy so that the change reaches observers through the setter, and only if an entry
  // matched. Every matching entry is replaced, not just the first.
  auto accounts = *publicAccounts_;
  bool replaced = false;
  for (auto& entry : accounts)
    if (samePublicAccount(entry, info)) {
      entry = info;
      replaced = true;
    }
  if (replaced) setPublicAccounts(std::move(accounts));
}

IPublicAccountInfoPtr PublicAccountAddViewModel::publicAccountInfoForPublicId(
    std::optional<std::uint64_t> publicId, const std::vector<IPublicAccountInfoPtr>& list) {
  // The first match wins, and null entries are passed over.
  for (const auto& info : list)
    if (info && info->publicId() == publicId) return info;
  return nullptr;
}

void PublicAccountAddViewModel::onPublicAccountSubscribed(const IPublicAccountInfoPtr& info,
                                                          const plat::Error& error) {
  if (!error) updatePublicAccountInfo(info);
}

void PublicAccountAddViewModel::onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId,
                                                            const plat::Error& error) {
  if (error || !publicAccounts_ || !publicAccountInfoForPublicId(publicId, *publicAccounts_)) return;
  // The same rows again: the tables reload and the row's follow button comes back.
  setPublicAccounts(publicAccounts_);
}
