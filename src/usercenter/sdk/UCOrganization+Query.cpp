// The organisation layer's class operations: node conversion, id lookup and the abilities that
// take the queries over.
#include <mutex>

#include "foundation/ZXULog.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/base/ExactNumber.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCShareObject.h"

namespace {

std::mutex abilityMutex;
std::shared_ptr<UCOrgNodeAbility> organizationAbilityInstance;
std::shared_ptr<UCOrgNodeAbility> orgNodeAbilityInstance;

void inject(std::shared_ptr<UCOrgNodeAbility>& slot, std::shared_ptr<UCOrgNodeAbility> ability,
            const char* what) {
  if (!ability) return;
  std::lock_guard lock(abilityMutex);
  if (slot) {
    ZXU_LOG_ERROR("{} 能力注入: 已完成注入，无法再次注入", what);
    return;
  }
  slot = std::move(ability);
}

bool startsWith(const std::string& text, std::string_view prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<UCOrgNode>>> UCOrgNode::getOrgNodesFromJsonDictionaryArray(
    const plat::Value& array) {
  if (!array.isArray()) return std::nullopt;
  std::vector<std::shared_ptr<UCOrgNode>> nodes;
  for (const auto& element : array.arrayItems()) {
    if (element.isDictionary()) {
      auto node = UCOrgNode::fromJSONDictionary(element);
      plat::Value exinfo = plat::Value::dictionary();
      for (const auto& [key, value] : element.dictionaryItems()) {
        if (startsWith(key, "org__"))
          exinfo[key.substr(5)] = value;
        else if (startsWith(key, "org."))
          exinfo[key.substr(4)] = value;
      }
      if (node && node->orgExinfo.isDictionary())
        for (const auto& [key, value] : node->orgExinfo.dictionaryItems())
          exinfo[key] = value;
      if (!node) node = std::make_shared<UCOrgNode>();
      if (!exinfo.dictionaryItems().empty()) node->orgExinfo = exinfo;
      nodes.push_back(std::move(node));
    } else if (const auto node = element.as<UCOrgNode>()) {
      ZXU_LOG_DEBUG("getOrgNodesFromJsonDictionaryArray has UCOrgNode object");
      nodes.push_back(node);
    } else {
      return std::nullopt;
    }
  }
  return nodes;
}

void UCOrgNode::injectOrgNode(std::shared_ptr<UCOrgNodeAbility> ability) {
  inject(orgNodeAbilityInstance, std::move(ability), "OrgNode");
}

std::shared_ptr<UCOrgNodeAbility> UCOrgNode::orgNodeAbility() {
  std::lock_guard lock(abilityMutex);
  return orgNodeAbilityInstance;
}

void UCOrgNode::resetAbilityForTesting() {
  std::lock_guard lock(abilityMutex);
  orgNodeAbilityInstance.reset();
}

void UCOrganization::injectOrganization(std::shared_ptr<UCOrgNodeAbility> ability) {
  inject(organizationAbilityInstance, std::move(ability), "Organization");
}

std::shared_ptr<UCOrgNodeAbility> UCOrganization::organizationAbility() {
  std::lock_guard lock(abilityMutex);
  return organizationAbilityInstance;
}

void UCOrganization::resetAbilityForTesting() {
  std::lock_guard lock(abilityMutex);
  organizationAbilityInstance.reset();
}

namespace {

// The organisation a name names: an object whose "org_id", when there, is a whole number within
// 64 bits.
const AnswerDeclaration& organisationIdClass() {
  static const AnswerDeclaration declared =
      ModelClass::shape("organisation id", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        return !json.contains("org_id") || plat::exactly<std::uint64_t>(json["org_id"]).has_value();
      });
  return declared;
}

}  // namespace

std::uint64_t UCOrganization::getOrgIDWithName(const std::string& name, plat::Error* error) {
  const auto api = UCEnvironment::currentAPIURL();
  if (!api || name.empty()) {
    uc_requireArgumentError(error);
    return 0;
  }
  plat::Value answer;
  plat::Error failure;
  UCShareObject::restDaoManager()->POSTSynchronous(*api + "/organizations/actions/query",
                                                   plat::Value::dictionary({{"org_name", name}}), nullptr,
                                                   organisationIdClass(), &answer, &failure);
  const std::uint64_t id = failure ? 0 : answer["org_id"].unsignedLongLongValue();
  if (id == 0) {
    if (!failure) failure = plat::Error::withDescription(kUCErrorDomain, 0, "no organisation of that name");
    plat::setError(error, failure);
  }
  return id;
}
