#pragma once
// The local search over the subscribed accounts: every search reads the provider's list again,
// keeps the accounts whose name, pinyin or index letters contain the text (case-insensitive, the
// text as typed; an empty text finds nothing), puts the shortest names first (accounts with names
// of equal length keep the provider's order) and gives each its latest-message preview. The
// results are published as a whole in "searchResultArray" (nothing at the start of a search and
// after a failed one); an account unsubscribed elsewhere leaves them at once. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/common/IPublicAccountDataProvider.h"
#include "platform/ui/KeyValueObserving.h"

class PublicAccountListLocalSearchViewModel : public plat::KeyValueObject,
                                              public IPublicAccountDataProviderClient {
 public:
  using Results = std::optional<std::vector<IPublicAccountInfoPtr>>;

  // Made and registered with the provider; it leaves the provider when released.
  static std::shared_ptr<PublicAccountListLocalSearchViewModel> create();
  PublicAccountListLocalSearchViewModel() = default;
  ~PublicAccountListLocalSearchViewModel() override;
  std::string className() const override { return "PublicAccountListLocalSearchViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  const Results& searchResultArray() const { return searchResultArray_; }
  void searchText(const std::string& text);

  unsigned answers() const override { return kUnsubscribed; }
  void onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId, const plat::Error& error) override;

  static IPublicAccountInfoPtr publicAccountInfoForPublicId(std::optional<std::uint64_t> publicId,
                                                            const std::vector<IPublicAccountInfoPtr>& list);
  // Whether the account's name, pinyin or index letters contain the lower-cased text.
  static bool matches(const IPublicAccountInfo& info, const std::string& lowerText);

 private:
  void setSearchResultArray(Results results);
  Results searchResultArray_;
};
