/*
 * Filters the provider's account list by a text and publishes the matches under an observable key.
 * A search first clears the old results, then asks the provider for the list; the reply is
 * filtered, sorted, given previews and published in one step. Absent results and an empty list are
 * distinct states: the first means no finished search, the second a search without matches or one
 * whose matches have all been removed.
 */
#include "im/ui/publicaccount/PublicAccountListLocalSearchViewModel.h"

#include <algorithm>

#include "im/ui/common/PublicAccountDataProviderAdapter.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "platform/base/Text.h"

std::shared_ptr<PublicAccountListLocalSearchViewModel> PublicAccountListLocalSearchViewModel::create() {
  auto model = std::make_shared<PublicAccountListLocalSearchViewModel>();
  // Registration needs a shared_ptr to the model, which does not exist yet inside the constructor,
  // so it is done here.
  PublicAccountDataProviderAdapter::sharedInstance()->addClient(model);
  return model;
}

PublicAccountListLocalSearchViewModel::~PublicAccountListLocalSearchViewModel() {
  // The raw pointer is used because no shared_ptr to the model can be obtained once its destructor
  // runs.
  PublicAccountDataProviderAdapter::sharedInstance()->removeClient(this);
}

const plat::KeyTable& PublicAccountListLocalSearchViewModel::classKeys() {
  using M = PublicAccountListLocalSearchViewModel;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys()).add<M>("searchResultArray", [](const M& m) {
        // Observers can tell the two states apart: a null value for absent results, an empty array
        // for no matches.
        if (!m.searchResultArray_) return plat::Value();
        plat::Value::Array rows;
        for (const auto& info : *m.searchResultArray_)
          rows.push_back(publicAccountRow(info));
        return plat::Value(std::move(rows));
      });
  return table;
}

void PublicAccountListLocalSearchViewModel::setSearchResultArray(Results results) {
  changeValueForKey("searchResultArray", [&] { searchResultArray_ = std::move(results); });
}

bool PublicAccountListLocalSearchViewModel::matches(const IPublicAccountInfo& info,
                                                    const std::string& lowerText) {
  // Finding an empty string succeeds at position 0, so without this line every account with any of
  // the three fields would match.
  if (lowerText.empty()) return false;
  // Only the field is lower-cased here, so the caller must pass lower-cased text: "ab" matches
  // "Lab", but "AB" would match nothing. An absent field never matches.
  const auto contains = [&](const std::optional<std::string>& field) {
    return field && plat::text::lowercase(*field).find(lowerText) != std::string::npos;
  };
  return contains(info.name()) || contains(info.spell()) || contains(info.spellIndex());
}

void PublicAccountListLocalSearchViewModel::searchText(const std::string& text) {
  setSearchResultArray(std::nullopt);
  std::weak_ptr<PublicAccountListLocalSearchViewModel> weak =
      std::static_pointer_cast<PublicAccountListLocalSearchViewModel>(shared_from_this());
  const std::string lowerText = plat::text::lowercase(text);
  PublicAccountDataProviderAdapter::sharedInstance()->getPublicAccountList(
      [weak, lowerText](const std::vector<IPublicAccountInfoPtr>& list) {
        const auto model = weak.lock();
        if (!model) return;
        std::vector<IPublicAccountInfoPtr> found;
        for (const auto& info : list)
          if (info && matches(*info, lowerText)) found.push_back(info);
        // A stable order by name length: equal lengths keep the provider's order.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
          // An account matched by its other fields may have no name; it counts as length 0 and
          // comes before the named ones.
          return plat::text::utf16Length(a->name().value_or("")) <
                 plat::text::utf16Length(b->name().value_or(""));
        });
        // Done after filtering, so only matches are looked up, and before publishing, so observers
        // find the previews already set.
        for (const auto& info : found)
          info->setLastMessage(info->getLastMessage());
        model->setSearchResultArray(std::move(found));
      },
      [](const plat::Error&) {});
}

void PublicAccountListLocalSearchViewModel::onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId,
                                                                        const plat::Error& error) {
  if (error || !searchResultArray_) return;
  const auto found = publicAccountInfoForPublicId(publicId, *searchResultArray_);
  if (!found) return;
  // The remainder is built aside and published through the setter, so observers are notified.
  // Removing the last match publishes an empty list, not an absent one.
  std::vector<IPublicAccountInfoPtr> rest;
  for (const auto& info : *searchResultArray_)
    if (!samePublicAccount(info, found)) rest.push_back(info);
  setSearchResultArray(std::move(rest));
}

IPublicAccountInfoPtr PublicAccountListLocalSearchViewModel::publicAccountInfoForPublicId(
    std::optional<std::uint64_t> publicId, const std::vector<IPublicAccountInfoPtr>& list) {
  for (const auto& info : list)
    if (info && info->publicId() == publicId) return info;
  return nullptr;
}
