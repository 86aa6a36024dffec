#include "usercenter/sdk/UCOrgNode.h"

#include <map>
#include <mutex>

#include "net/ModelJSONAdapter.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCachedDao.h"
#include "usercenter/sdk/UCJSONFields.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCOrganizationDao.h"

namespace {

const ZXUFieldTable<UCOrgNode>& fields() {
  using N = UCOrgNode;
  using zxu_field::Dictionary;
  using zxu_field::Number;
  static const auto f = ZXUFieldTable<N>("UCOrgNode")
                            .field("node_id", &N::nodeId, Number{})
                            .required()
                            .field("parent_id", &N::parentId, Number{})
                            .field("org_id", &N::orgId, Number{})
                            .field("node_name", &N::nodeName)
                            .field("node_exinfo", &N::nodeExinfo, Dictionary{})
                            .field("org_exinfo", &N::orgExinfo, Dictionary{})
                            .field("user_amount", &N::userAmount, Number{});
  return f;
}

struct KeptOrganizations {
  std::mutex mutex;
  std::map<std::uint64_t, std::shared_ptr<UCOrganization>> byId;
};

KeptOrganizations& keptOrganizations() {
  static KeptOrganizations kept;
  return kept;
}

}  // namespace

std::shared_ptr<UCOrgNode> UCOrgNode::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto node = std::make_shared<UCOrgNode>();
  if (!uc_json::read(fields(), json, *node, error)) return nullptr;
  return node;
}

plat::Value UCOrgNode::JSONDictionary() const {
  return fields().write(*this);
}

std::shared_ptr<UCOrgNode> UCOrgNode::copy() const {
  auto node = std::make_shared<UCOrgNode>();
  fields().copy(*this, *node);
  node->enableIncrementUpdate = enableIncrementUpdate;
  node->isFirstIncrementFinishedStore = isFirstIncrementFinishedStore;
  return node;
}

bool UCOrgNode::isEqualNode(const UCOrgNode& other) const {
  return fields().equal(*this, other);
}

std::shared_ptr<UCOrganization> UCOrgNode::getOrganizationWithError(plat::Error* error) const {
  if (plat::isMainThread()) return keptOrganization(orgId);
  std::shared_ptr<UCOrganization> found;
  if (const auto ability = orgNodeAbility()) {
    found = ability->getOrganizationWithOrgID(orgId, error);
  } else {
    static const auto organizationClass = ModelClass::of<UCOrganization>("UCOrganization");
    UCOrganizationDao dao;
    const plat::Value arguments = UCCachedDao::argumentsWithBinding(
        plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)}}));
    found = dao.get(arguments, organizationClass, error).as<UCOrganization>();
  }
  if (found) {
    auto& kept = keptOrganizations();
    std::lock_guard lock(kept.mutex);
    kept.byId[orgId] = found;
    plat::ResetRegistry::addOnce<&UCOrgNode::forgetKeptOrganizations>();
  }
  return found;
}

std::shared_ptr<UCOrganization> UCOrgNode::keptOrganization(std::uint64_t orgId) {
  auto& kept = keptOrganizations();
  std::lock_guard lock(kept.mutex);
  const auto at = kept.byId.find(orgId);
  return at == kept.byId.end() ? nullptr : at->second;
}

void UCOrgNode::forgetKeptOrganizations() {
  auto& kept = keptOrganizations();
  std::lock_guard lock(kept.mutex);
  kept.byId.clear();
}
