#pragma once
// The search source behind search option 0x20: the users of an organisation, searched through
// the user centre 20 at a time. The first page comes with each keyword; the owner asks for
// further pages. Every page searches the same keyword form ("%" and "_" escaped), so the pages of
// one keyword belong together. Answers to a request that was superseded (another keyword, page or
// organisation) are dropped. An organisation other than the user's own (a virtual organisation's)
// is searched through the virtual-organisation service on further pages.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/orm/ZXUSortDescriptor.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"

class UCOrganization;
class UCUser;

class CommonSearchOrganizationsViewModel : public CommonSearchSubViewModelOf<std::shared_ptr<UCUser>> {
 public:
  static constexpr const char* kHasMoreDataKey = "hasMoreData";
  static constexpr std::int64_t kPageSize = 20;

  using PageCompletion = std::function<void(const std::optional<Results>& results,
                                            const std::optional<plat::Error>& error, bool hasMore)>;

  static std::shared_ptr<CommonSearchOrganizationsViewModel> initWithDataRequestQueue(
      plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue);
  using CommonSearchSubViewModelOf::CommonSearchSubViewModelOf;
  std::string className() const override { return "CommonSearchOrganizationsViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  std::string groupTitle() const override;

  // Observable (main thread).
  bool hasMoreData() const { return hasMoreData_; }
  std::shared_ptr<UCOrganization> org() const { return org_.get(); }
  std::uint64_t currentRequestPage() const { return currentRequestPage_; }

  void initSearchDataList() override;
  void searchWithKeyword(const std::string& keyword) override;
  std::optional<Results> getSearchResultsForKeyword(const std::string& keyword) override;
  void handleSearchComplete(std::optional<Results> results) override;

  // One further page (main thread); the completion runs on the main queue.
  void requestPage(std::uint64_t page, PageCompletion completion);
  // Switches the organisation searched in; a new id searches the shown keyword again.
  void setOrg(std::shared_ptr<UCOrganization> organization);

  static std::vector<ZXUSortDescriptor> getSortedDescriptors();
  // "%" becomes "\%", then "_" becomes "\_".
  static std::string escapedKeyword(const std::string& keyword);

 private:
  void setHasMoreData(bool hasMore);
  // The organisation configured for a search: the increment switch and the sort order.
  static void configure(UCOrganization& organization);
  static std::uint64_t idOf(const std::shared_ptr<UCOrganization>& organization);

  bool hasMoreData_ = false;
  plat::Guarded<std::shared_ptr<UCOrganization>> org_;
  std::atomic<std::uint64_t> currentRequestPage_{0};
};
