#pragma once
// The view models of the virtual-organisation picker: the top level and one per tree row. Loads
// run on each model's serial queue ("IMVirtualOrgViewModelTaskQueue", one
// "IMVirtualOrgCellViewModelTaskQueue" per row); results are stored and handed over on the main
// queue only, and a model released during a load gets nothing.
//
// The top level: the signed-in user's own organisation as one row; signed in without one,
// nothing; otherwise the virtual organisation's first level. A row's children are fetched again
// at every expansion.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/KeyValueObserving.h"

class UCOrganization;

// The text a row shows: the full name, else the "org_full_name" extra, else nothing.
std::string IMVirtualOrgDisplayName(const UCOrganization& organization);

class IMVirtualOrgCellViewModel : public plat::KeyValueObject {
 public:
  using Rows = std::vector<std::shared_ptr<IMVirtualOrgCellViewModel>>;
  using Completion = std::function<void(const Rows& rows, const std::string& errorText)>;

  static std::shared_ptr<IMVirtualOrgCellViewModel> initWithOrganization(
      std::shared_ptr<UCOrganization> organization);
  static Rows createCellViewModelsFromOrgs(const std::vector<std::shared_ptr<UCOrganization>>* orgs);
  std::string className() const override { return "IMVirtualOrgCellViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  std::uint64_t orgId() const { return orgId_; }
  const std::string& orgName() const { return orgName_; }
  void setOrgName(std::string name);
  bool isExpand() const { return isExpand_; }
  void setIsExpand(bool expand);
  std::uint64_t level() const { return level_; }
  void setLevel(std::uint64_t level);
  const Rows& childCellViewModels() const { return childCellViewModels_; }
  bool hasLoadedChildren() const { return loaded_; }
  bool isRefreshing() const { return isRefreshing_; }
  const std::string& errorText() const { return errorText_; }
  const std::shared_ptr<UCOrganization>& organization() const { return organization_; }

  // Main thread.
  void refreshChildCellViewModelsWithCompletion(Completion completion);

  explicit IMVirtualOrgCellViewModel(std::shared_ptr<UCOrganization> organization);

 private:
  std::uint64_t orgId_ = 0;
  std::string orgName_;
  bool isExpand_ = false;
  std::uint64_t level_ = 0;
  Rows childCellViewModels_;
  bool loaded_ = false;
  bool isRefreshing_ = false;
  std::string errorText_;
  std::shared_ptr<UCOrganization> organization_;
  std::shared_ptr<plat::DispatchQueue> taskQueue_;
};

class IMVirtualOrgViewModel : public std::enable_shared_from_this<IMVirtualOrgViewModel> {
 public:
  using Rows = IMVirtualOrgCellViewModel::Rows;
  IMVirtualOrgViewModel();
  const Rows& cellViewModels() const { return cellViewModels_; }
  const std::string& errorText() const { return errorText_; }
  // Main thread.
  void refreshCellViewModelsWithCompletion(IMVirtualOrgCellViewModel::Completion completion);
  static Rows createCellViewModelsFromOrgs(const std::vector<std::shared_ptr<UCOrganization>>* orgs) {
    return IMVirtualOrgCellViewModel::createCellViewModelsFromOrgs(orgs);
  }

 private:
  Rows cellViewModels_;
  std::string errorText_;
  std::shared_ptr<plat::DispatchQueue> taskQueue_;
};
