/*
 * Implements the observable values of the row models and the calls they make to the shared search
 * SDK. Setters wrap the write in changeValueForKey(), and key tables chained to the base table
 * make the values reachable by name. The organisation row either takes a name directly or clears
 * it and looks up a default, which is fetched on the global queue and stored on the main queue.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"

#include "foundation/categories/ZXUDictionaryHelper.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCOrganization.h"

const plat::KeyTable& CommonSearchCellViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<CommonSearchCellViewModel>(
              kSelectedStatusKey,
              [](const CommonSearchCellViewModel& m) {
                return plat::Value(static_cast<long long>(m.selectedStatus()));
              },
              [](CommonSearchCellViewModel& m, const plat::Value& v) {
                // A write by key goes through the setter, so it is announced like a direct call.
                m.setSelectedStatus(v.longLongValue());
              });
  return table;
}

void CommonSearchCellViewModel::setSelectedStatus(long status) {
  changeValueForKey(kSelectedStatusKey, [&] { selectedStatus_ = status; });
}

void CommonSearchPublicAccountCellViewModel::followOfficialAccountWithOfficialAccount(
    const IMSOfficialAccount& account, FollowSuccess success, FollowFailure failure) {
  CommonSearchSDK::shared()->subscribeOfficialAccount(account.pspId, std::move(success), std::move(failure));
}

const plat::KeyTable& CommonSearchOrgSwitchCellViewMdoel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<CommonSearchOrgSwitchCellViewMdoel>(
              kOrgNameKey, [](const CommonSearchOrgSwitchCellViewMdoel& m) {
                // No write function is registered for this key: the name is changed through
                // setOrgName(). An unset name reads as a default Value.
                return m.orgName() ? plat::Value(*m.orgName()) : plat::Value();
              });
  return table;
}

void CommonSearchOrgSwitchCellViewMdoel::setOrgName(std::optional<std::string> name) {
  changeValueForKey(kOrgNameKey, [&] { orgName_ = std::move(name); });
}

std::string CommonSearchOrgSwitchCellViewMdoel::nameOfOrganization(const UCOrganization& organization) {
  if (const auto full = zxu_safeStringObjectForKey(organization.orgExinfo, "org_full_name");
      full && !full->empty())
    return *full;
  // Reached when the extra is missing or empty. The last fallback, orgName, is returned even if it
  // is empty too.
  if (!organization.orgFullName.empty()) return organization.orgFullName;
  return organization.orgName;
}

void CommonSearchOrgSwitchCellViewMdoel::refreshOrg(const std::shared_ptr<UCOrganization>& organization) {
  if (organization) {
    setOrgName(nameOfOrganization(*organization));
    return;
  }
  // Clear first: the main-queue step below fills the name only while it is unset, so an old name
  // left here would block the looked-up one.
  setOrgName(std::nullopt);
  const std::weak_ptr<CommonSearchOrgSwitchCellViewMdoel> weak =
      std::static_pointer_cast<CommonSearchOrgSwitchCellViewMdoel>(shared_from_this());
  plat::DispatchQueue::global()->async([weak] {
    const auto own = CommonSearchSDK::shared()->currentOrganization(nullptr);
    // A lookup that gives nothing leaves the name unset.
    if (!own) return;
    const std::string name = nameOfOrganization(*own);
    plat::DispatchQueue::main()->async([weak, name] {
      // A name chosen meanwhile (the user switched) stays.
      const auto self = weak.lock();
      if (self && !self->orgName()) self->setOrgName(name);
    });
  });
}
