#pragma once
// The subscribed accounts in three categories by register type: school services (6), club
// activities (7) and colourful life (any other or none), always in that sort order: colourful
// life, school services, club activities. The provider's follow, collect and cancel reports keep
// it current; a change reported twice (by the user's own operation and by the server's notice)
// takes effect once. Every change publishes "categoryList" as a whole; "isLoading" is yes while
// a load runs. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/common/IPublicAccountDataProvider.h"
#include "im/ui/common/PublicAccountInfoCategory.h"
#include "platform/ui/KeyValueObserving.h"

class PublicAccountListViewModel : public plat::KeyValueObject, public IPublicAccountDataProviderClient {
 public:
  using CategoryPtr = std::shared_ptr<PublicAccountInfoCategory>;
  static constexpr const char* kColorfulLifeKey = "PublicAccountListViewController_colorful_life";
  static constexpr const char* kSchoolServicesKey = "PublicAccountListViewController_school_services";
  static constexpr const char* kClubActivityKey = "PublicAccountListViewController_club_activity";

  // Made and registered with the provider; it leaves the provider when released.
  static std::shared_ptr<PublicAccountListViewModel> create();
  PublicAccountListViewModel() = default;
  ~PublicAccountListViewModel() override;
  std::string className() const override { return "PublicAccountListViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void refresh();
  // Nothing until the first successful load.
  const std::optional<std::vector<CategoryPtr>>& categoryList() const { return categoryList_; }
  bool isLoading() const { return isLoading_; }
  const std::vector<IPublicAccountInfoPtr>& publicAccountInfoList() const { return publicAccountInfoList_; }

  unsigned answers() const override {
    return kSubscribed | kUnsubscribed | kCollected | kUncollected | kCancel;
  }
  void onPublicAccountSubscribed(const IPublicAccountInfoPtr& info, const plat::Error& error) override;
  void onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId, const plat::Error& error) override;
  void onPublicAccountCollected(const IPublicAccountInfoPtr& info, const plat::Error& error) override;
  void onPublicAccountUncollected(std::optional<std::uint64_t> publicId, const plat::Error& error) override;
  void onPublicAccountCancel(const IPublicAccountInfoPtr& info) override;

  static std::string getCategoryNameFromRegisterType(std::optional<long> registerType);
  static long getSortIndexForCategoryName(const std::optional<std::string>& name);
  static IPublicAccountInfoPtr publicAccountInfoForPublicId(std::optional<std::uint64_t> publicId,
                                                            const std::vector<IPublicAccountInfoPtr>& list);

 private:
  void setIsLoading(bool loading);
  void initCategoryList();
  void insertPublicAccountInfo(const IPublicAccountInfoPtr& info);
  void deletePublicAccountInfo(const IPublicAccountInfoPtr& info);
  void added(const IPublicAccountInfoPtr& info, const plat::Error& error);
  void removed(std::optional<std::uint64_t> publicId, const plat::Error& error);
  CategoryPtr getPublicAccountInfoCategoryByCategoryName(const std::string& name) const;
  void sortCategoryList();
  void resetCategoryList();

  std::vector<IPublicAccountInfoPtr> publicAccountInfoList_;
  std::vector<CategoryPtr> publicAccountInfoCategoryList_;
  std::optional<std::vector<CategoryPtr>> categoryList_;
  bool isLoading_ = false;
};
