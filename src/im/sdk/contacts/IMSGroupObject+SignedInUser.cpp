#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMServiceManager.h"

std::shared_ptr<IMSGroupObject> IMSGroupObject::init(IMSGroup group) {
  auto& facade = IMSManager::currentManager();
  const auto manager = facade.currentServiceManager();
  const std::uint64_t uid = manager ? manager->uid() : 0;
  const auto groups = facade.getMyGroups();
  if (!groups) return create(std::move(group), uid, nullptr, nullptr);
  return create(std::move(group), uid, groups->groupDB(), groups->memberDB(), groups);
}
