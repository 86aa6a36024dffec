/*
 * Fetches organisations away from the main thread and turns them into tree rows. Both refresh
 * methods take the same path: clear the old error, query OrganizationSDK and build the rows on the
 * model's serial queue, then store and report them on the main queue. The background block works
 * on captured copies and locals, and the model itself is reached again only through a weak pointer
 * on the main queue. Errors travel as text, where empty means no failure.
 */
#include "im/ui/addressbook/IMVirtualOrgViewModel.h"

#include "im/ui/addressbook/OrganizationSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "usercenter/sdk/UCOrganization.h"

std::string IMVirtualOrgDisplayName(const UCOrganization& organization) {
  if (!organization.orgFullName.empty()) return organization.orgFullName;
  // Extras are untyped: a number is shown through its description, and any type other than string
  // or number counts as missing.
  const plat::Value extra = organization.orgExinfo["org_full_name"];
  if (extra.isString()) return extra.stringValue();
  if (extra.isNumber()) return extra.description();
  return "";
}

const plat::KeyTable& IMVirtualOrgCellViewModel::classKeys() {
  using M = IMVirtualOrgCellViewModel;
  // Built once, on first use, and chained to the base class's keys. Children, error text and the
  // refreshing flag are not in it.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>("orgName", [](const M& m) { return plat::Value(m.orgName()); })
          .add<M>("isExpand", [](const M& m) { return plat::Value(m.isExpand()); })
          .add<M>("level",
                  [](const M& m) { return plat::Value(static_cast<unsigned long long>(m.level())); });
  return table;
}

IMVirtualOrgCellViewModel::IMVirtualOrgCellViewModel(std::shared_ptr<UCOrganization> organization)
    : organization_(std::move(organization)),
      taskQueue_(plat::DispatchQueue::serial("IMVirtualOrgCellViewModelTaskQueue")) {
  // Reads the member because the parameter has been moved from. A null organisation leaves id 0
  // and an empty name.
  if (organization_) {
    orgId_ = organization_->orgId;
    orgName_ = IMVirtualOrgDisplayName(*organization_);
  }
}

std::shared_ptr<IMVirtualOrgCellViewModel> IMVirtualOrgCellViewModel::initWithOrganization(
    std::shared_ptr<UCOrganization> organization) {
  return std::make_shared<IMVirtualOrgCellViewModel>(std::move(organization));
}

IMVirtualOrgCellViewModel::Rows IMVirtualOrgCellViewModel::createCellViewModelsFromOrgs(
    const std::vector<std::shared_ptr<UCOrganization>>* orgs) {
  Rows rows;
  if (!orgs) return rows;
  // Null entries are skipped, so row and source indexes can differ: with a null at index 1 of
  // three, row 1 comes from orgs[2].
  for (const auto& org : *orgs)
    if (org) rows.push_back(initWithOrganization(org));
  return rows;
}

void IMVirtualOrgCellViewModel::setOrgName(std::string name) {
  changeValueForKey("orgName", [&] { orgName_ = std::move(name); });
}

void IMVirtualOrgCellViewModel::setIsExpand(bool expand) {
  // The write goes through changeValueForKey so that observers of the key hear of it; assigning
  // isExpand_ directly would bypass them.
  changeValueForKey("isExpand", [&] { isExpand_ = expand; });
}

void IMVirtualOrgCellViewModel::setLevel(std::uint64_t level) {
  changeValueForKey("level", [&] { level_ = level; });
}

void IMVirtualOrgCellViewModel::refreshChildCellViewModelsWithCompletion(Completion completion) {
  errorText_.clear();
  isRefreshing_ = true;
  std::weak_ptr<IMVirtualOrgCellViewModel> weak =
      std::static_pointer_cast<IMVirtualOrgCellViewModel>(shared_from_this());
  // Copied now because the background block must not touch the model, which may be gone by then.
  const std::uint64_t orgId = orgId_;
  taskQueue_->async([weak, orgId, completion] {
    plat::Error error;
    const auto orgs = OrganizationSDK::shared()->subOrganizations(orgId, &error);
    Rows rows = createCellViewModelsFromOrgs(orgs ? &*orgs : nullptr);
    // A missing list counts as a failure only if the error has a domain or a nonzero code; with
    // neither, it is treated as no children.
    const bool failed = !orgs && (!error.domain.empty() || error.code != 0);
    const std::string errorText = failed ? imsdkErrorDescription(error) : "";
    plat::DispatchQueue::main()->async([weak, rows, errorText, completion] {
      const auto model = weak.lock();
      if (!model) return;
      // A failed load arrives here too, with empty rows: it replaces earlier children and sets
      // loaded_, so errorText_ is what marks the failure.
      model->childCellViewModels_ = rows;
      model->loaded_ = true;
      model->errorText_ = errorText;
      model->isRefreshing_ = false;
      // Called last, so the completion finds the model already updated.
      if (completion) completion(model->childCellViewModels_, model->errorText_);
    });
  });
}

IMVirtualOrgViewModel::IMVirtualOrgViewModel()
    : taskQueue_(plat::DispatchQueue::serial("IMVirtualOrgViewModelTaskQueue")) {}

void IMVirtualOrgViewModel::refreshCellViewModelsWithCompletion(
    IMVirtualOrgCellViewModel::Completion completion) {
  errorText_.clear();
  std::weak_ptr<IMVirtualOrgViewModel> weak = shared_from_this();
  taskQueue_->async([weak, completion] {
    const auto sdk = OrganizationSDK::shared();
    Rows rows;
    std::string errorText;
    // Signed in without an organisation matches neither branch: rows and error stay empty, and the
    // completion still runs.
    if (const auto own = sdk->currentOrganization()) {
      rows.push_back(IMVirtualOrgCellViewModel::initWithOrganization(own));
    } else if (!sdk->isAuthenticated()) {
      plat::Error error;
      const auto orgs = sdk->subOrganizations(0, &error);
      rows = createCellViewModelsFromOrgs(orgs ? &*orgs : nullptr);
      if (!orgs && (!error.domain.empty() || error.code != 0)) errorText = imsdkErrorDescription(error);
    }
    plat::DispatchQueue::main()->async([weak, rows, errorText, completion] {
      const auto model = weak.lock();
      if (!model) return;
      model->cellViewModels_ = rows;
      model->errorText_ = errorText;
      if (completion) completion(model->cellViewModels_, model->errorText_);
    });
  });
}
