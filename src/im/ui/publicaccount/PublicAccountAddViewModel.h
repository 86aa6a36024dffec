#pragma once
// The rows of the discovery page, page by page (20 accounts a page): recommended accounts, or the
// server's search results for searchString. Page 0 replaces the rows, later pages append. An
// answer that no longer belongs to the list (another mode, another search text, another page, or
// a request overtaken by a newer first page) is dropped. A failed page keeps loading possible and
// asks for the same page again next time; a request for the next page while one runs does
// nothing. Every property is observable, every assignment heard. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/common/IPublicAccountDataProvider.h"
#include "platform/ui/KeyValueObserving.h"

class PublicAccountAddViewModel : public plat::KeyValueObject, public IPublicAccountDataProviderClient {
 public:
  using Accounts = std::optional<std::vector<IPublicAccountInfoPtr>>;
  static constexpr std::uint32_t kPageSize = 20;

  // Made and registered with the provider; it leaves the provider when released.
  static std::shared_ptr<PublicAccountAddViewModel> create();
  PublicAccountAddViewModel() = default;
  ~PublicAccountAddViewModel() override;
  std::string className() const override { return "PublicAccountAddViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  const Accounts& publicAccounts() const { return publicAccounts_; }
  bool isRecommanded() const { return isRecommanded_; }
  void setIsRecommanded(bool on);
  bool hasMore() const { return hasMore_; }
  bool isLoading() const { return isLoading_; }
  const std::string& searchString() const { return searchString_; }
  void setSearchString(std::string text);
  const std::optional<std::string>& errorMessage() const { return errorMessage_; }
  std::int32_t currentPage() const { return currentPage_; }
  bool requesting() const { return requesting_; }

  void requestFirstPage();
  void requestNextPage();
  // Search mode with the text as typed, from the first page.
  void searchFirstPageDataListForSearchString(const std::string& text);
  // An enterprise account counts as followed while it is visible to the user.
  bool isSubscribed(const IPublicAccountInfoPtr& info) const;
  void updatePublicAccountInfo(const IPublicAccountInfoPtr& info);
  static IPublicAccountInfoPtr publicAccountInfoForPublicId(std::optional<std::uint64_t> publicId,
                                                            const std::vector<IPublicAccountInfoPtr>& list);

  unsigned answers() const override { return kSubscribed | kUnsubscribed; }
  void onPublicAccountSubscribed(const IPublicAccountInfoPtr& info, const plat::Error& error) override;
  void onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId, const plat::Error& error) override;

 private:
  struct Request {
    std::uint64_t generation = 0;
    bool recommended = true;
    std::string searchString;
    std::int32_t page = 0;
  };
  void request();
  void requstRecommendData(const Request& request);
  void requestSearchData(const Request& request);
  bool stillWanted(const Request& request) const;
  void mergeNewPublicAccounts(const Request& request, const Accounts& accounts, bool isMore);
  void handleError(const Request& request, const plat::Error& error);
  void setPublicAccounts(Accounts accounts);
  void setHasMore(bool on);
  void setIsLoading(bool on);
  void setErrorMessage(std::optional<std::string> text);
  void setCurrentPage(std::int32_t page);
  void setRequesting(bool on);
  std::weak_ptr<PublicAccountAddViewModel> weakSelf();

  Accounts publicAccounts_;
  bool isRecommanded_ = true;
  bool hasMore_ = false;
  bool isLoading_ = false;
  std::string searchString_;
  std::optional<std::string> errorMessage_;
  std::int32_t currentPage_ = -1;
  bool requesting_ = false;
  std::uint64_t generation_ = 0;
};
