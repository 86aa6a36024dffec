/*
 * Keeps the followed accounts grouped into categories and in step with the provider's events.
 * There are three layers: the flat account list, the working categories derived from it, and the
 * published categoryList_, which changes only in resetCategoryList. A refresh or a cancelled
 * account rebuilds the categories from the flat list, while a single addition or removal edits
 * both in place; either way resetCategoryList must follow, or observers are not told.
 */
#include "im/ui/publicaccount/PublicAccountListViewModel.h"

#include <algorithm>

#include "im/ui/common/PublicAccountDataProviderAdapter.h"
#include "im/ui/shell/IMBundleManager.h"

std::shared_ptr<PublicAccountListViewModel> PublicAccountListViewModel::create() {
  auto model = std::make_shared<PublicAccountListViewModel>();
  // The provider is given a shared_ptr, so this cannot move into the constructor, where none
  // exists yet.
  PublicAccountDataProviderAdapter::sharedInstance()->addClient(model);
  return model;
}

PublicAccountListViewModel::~PublicAccountListViewModel() {
  PublicAccountDataProviderAdapter::sharedInstance()->removeClient(this);
}

const plat::KeyTable& PublicAccountListViewModel::classKeys() {
  using M = PublicAccountListViewModel;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>("categoryList",
                  [](const M& m) {
                    // The key's value is only the number of categories, or null before the first
                    // load; observers read the content through the accessor.
                    return m.categoryList_
                               ? plat::Value(static_cast<unsigned long long>(m.categoryList_->size()))
                               : plat::Value();
                  })
          .add<M>("isLoading", [](const M& m) { return plat::Value(m.isLoading_); });
  return table;
}

// Notifies on every call, even when the value stays the same.
void PublicAccountListViewModel::setIsLoading(bool loading) {
  changeValueForKey("isLoading", [&] { isLoading_ = loading; });
}

void PublicAccountListViewModel::refresh() {
  setIsLoading(true);
  // A pending request does not keep the model alive; a reply that arrives after its release is
  // dropped.
  std::weak_ptr<PublicAccountListViewModel> weak =
      std::static_pointer_cast<PublicAccountListViewModel>(shared_from_this());
  PublicAccountDataProviderAdapter::sharedInstance()->getPublicAccountList(
      [weak](const std::vector<IPublicAccountInfoPtr>& list) {
        const auto model = weak.lock();
        if (!model) return;
        // The reply replaces the whole flat list, so the categories are rebuilt from scratch
        // instead of being merged.
        model->publicAccountInfoList_ = list;
        model->initCategoryList();
        model->resetCategoryList();
        // Comes last, so that when observers hear that loading has ended the new categories are
        // already published.
        model->setIsLoading(false);
      },
      [weak](const plat::Error&) {
        // A failed load leaves the accounts and categories as they were and only ends the loading
        // state.
        if (const auto model = weak.lock()) model->setIsLoading(false);
      });
}

// Any type other than 7 or 6 falls into the default category, and so does an absent one, because
// an empty optional equals neither number.
std::string PublicAccountListViewModel::getCategoryNameFromRegisterType(std::optional<long> registerType) {
  if (registerType == 7) return IMBundleManager::localizedText(kClubActivityKey);
  if (registerType == 6) return IMBundleManager::localizedText(kSchoolServicesKey);
  return IMBundleManager::localizedText(kColorfulLifeKey);
}

// Ranks by the localized text, the same text that names the category, so both must come from the
// same keys. Type 6, for instance, gives the school services name and rank 1, between colorful
// life at 0 and club activities at 2.
long PublicAccountListViewModel::getSortIndexForCategoryName(const std::optional<std::string>& name) {
  if (!name) return 3;
  if (*name == IMBundleManager::localizedText(kColorfulLifeKey)) return 0;
  if (*name == IMBundleManager::localizedText(kSchoolServicesKey)) return 1;
  if (*name == IMBundleManager::localizedText(kClubActivityKey)) return 2;
  return 3;
}

PublicAccountListViewModel::CategoryPtr
PublicAccountListViewModel::getPublicAccountInfoCategoryByCategoryName(const std::string& name) const {
  for (const auto& category : publicAccountInfoCategoryList_)
    if (category->categoryName() == name) return category;
  return nullptr;
}

void PublicAccountListViewModel::sortCategoryList() {
  // The sort reorders the categories only; accounts inside each one stay in their order of
  // arrival.
  std::stable_sort(publicAccountInfoCategoryList_.begin(), publicAccountInfoCategoryList_.end(),
                   [](const CategoryPtr& a, const CategoryPtr& b) {
                     return getSortIndexForCategoryName(a->categoryName()) <
                            getSortIndexForCategoryName(b->categoryName());
                   });
}

// Creates a category when its first account appears, so none is ever empty. Null entries stay in
// the flat list but are not grouped.
void PublicAccountListViewModel::initCategoryList() {
  publicAccountInfoCategoryList_.clear();
  for (const auto& info : publicAccountInfoList_) {
    if (!info) continue;
    const std::string name = getCategoryNameFromRegisterType(info->registerType());
    auto category = getPublicAccountInfoCategoryByCategoryName(name);
    if (!category) {
      category = std::make_shared<PublicAccountInfoCategory>(name);
      publicAccountInfoCategoryList_.push_back(category);
    }
    category->publicAccountInfos().push_back(info);
  }
  sortCategoryList();
}

void PublicAccountListViewModel::resetCategoryList() {
  changeValueForKey("categoryList", [&] { categoryList_ = publicAccountInfoCategoryList_; });
}

void PublicAccountListViewModel::insertPublicAccountInfo(const IPublicAccountInfoPtr& info) {
  if (!info) return;
  publicAccountInfoList_.push_back(info);
  const std::string name = getCategoryNameFromRegisterType(info->registerType());
  auto category = getPublicAccountInfoCategoryByCategoryName(name);
  if (!category) {
    category = std::make_shared<PublicAccountInfoCategory>(name);
    // Only a new category can upset the order, so the sort runs in this branch alone; an account
    // joining an existing category goes to its end.
    publicAccountInfoCategoryList_.push_back(category);
    sortCategoryList();
  }
  category->publicAccountInfos().push_back(info);
}

// Keeps both layers in step by erasing the account from the flat list and from the category its
// register type leads to.
void PublicAccountListViewModel::deletePublicAccountInfo(const IPublicAccountInfoPtr& info) {
  if (!info) return;
  std::erase_if(publicAccountInfoList_, [&](const auto& entry) { return samePublicAccount(entry, info); });
  const auto category =
      getPublicAccountInfoCategoryByCategoryName(getCategoryNameFromRegisterType(info->registerType()));
  if (!category) return;
  std::erase_if(category->publicAccountInfos(),
                [&](const auto& entry) { return samePublicAccount(entry, info); });
  // An emptied category is dropped, which matches initCategoryList, where a category exists only
  // if it has an account.
  if (category->publicAccountInfos().empty()) std::erase(publicAccountInfoCategoryList_, category);
}

void PublicAccountListViewModel::added(const IPublicAccountInfoPtr& info, const plat::Error& error) {
  if (error || !info) return;
  // The same account can be announced as both subscribed and collected. The second event finds it
  // by its id and stops here, so it is neither listed twice nor published again.
  if (publicAccountInfoForPublicId(info->publicId(), publicAccountInfoList_)) return;
  insertPublicAccountInfo(info);
  resetCategoryList();
}

void PublicAccountListViewModel::removed(std::optional<std::uint64_t> publicId, const plat::Error& error) {
  if (error) return;
  // The result is a shared_ptr of its own, so the account stays valid while its entries are erased
  // from the lists. An unknown id ends here without a notification.
  const auto found = publicAccountInfoForPublicId(publicId, publicAccountInfoList_);
  if (!found) return;
  deletePublicAccountInfo(found);
  resetCategoryList();
}

void PublicAccountListViewModel::onPublicAccountSubscribed(const IPublicAccountInfoPtr& info,
                                                           const plat::Error& error) {
  added(info, error);
}

void PublicAccountListViewModel::onPublicAccountCollected(const IPublicAccountInfoPtr& info,
                                                          const plat::Error& error) {
  added(info, error);
}

void PublicAccountListViewModel::onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId,
                                                             const plat::Error& error) {
  removed(publicId, error);
}

void PublicAccountListViewModel::onPublicAccountUncollected(std::optional<std::uint64_t> publicId,
                                                            const plat::Error& error) {
  removed(publicId, error);
}

// The cancelled account keeps its place; only its state changes.
void PublicAccountListViewModel::onPublicAccountCancel(const IPublicAccountInfoPtr& info) {
  if (!info) return;
  const auto found =
      std::find_if(publicAccountInfoList_.begin(), publicAccountInfoList_.end(),
                   [&](const auto& entry) { return entry && entry->publicId() == info->publicId(); });
  if (found == publicAccountInfoList_.end()) return;
  *found = info;
  // The new object may carry another register type than the one it replaces, so the categories are
  // regrouped in full instead of swapping one entry.
  initCategoryList();
  resetCategoryList();
}

IPublicAccountInfoPtr PublicAccountListViewModel::publicAccountInfoForPublicId(
    std::optional<std::uint64_t> publicId, const std::vector<IPublicAccountInfoPtr>& list) {
  // Returns the first match in list order and skips null entries, so callers need to test only the
  // result.
  for (const auto& info : list)
    if (info && info->publicId() == publicId) return info;
  return nullptr;
}
