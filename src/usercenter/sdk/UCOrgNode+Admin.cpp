// The node administration calls of the user centre's management paths.
#include "net/ModelRecords.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLEncoding.h"
#include "usercenter/sdk/UCCachedDao.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCShareObject.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UserInOrgNodeDao.h"

namespace {

// The node's users address at the user centre, followed by `tail`; nothing without an address.
std::optional<std::string> usersAddress(const UCOrgNode& node, const std::string& tail) {
  const auto api = UCEnvironment::currentAPIURL();
  if (!api) return std::nullopt;
  return *api + "/organizations/" + std::to_string(node.orgId) + "/orgnodes/" + std::to_string(node.nodeId) +
         "/users" + tail;
}

bool post(const std::optional<std::string>& address, const plat::Value& body, plat::Error* error) {
  if (!address) {
    uc_requireArgumentError(error);
    return false;
  }
  plat::Value answer;
  plat::Error failure;
  UCShareObject::restDaoManager()->POSTSynchronous(*address, body, nullptr, ModelClass::notRead(), &answer,
                                                   &failure);
  if (failure) plat::setError(error, failure);
  return !failure;
}

}  // namespace

bool UCOrgNode::addUserToOrgNode(const plat::Value& body, plat::Error* error) const {
  return post(usersAddress(*this, "/actions/reference"), body, error);
}

bool UCOrgNode::delUserFromOrgNode(const plat::Value& body, plat::Error* error) const {
  return post(usersAddress(*this, "/actions/delete"), body, error);
}

bool UCOrgNode::updateUserFromOrgNode(const plat::Value& body, std::uint64_t uid, plat::Error* error) const {
  return post(usersAddress(*this, "/" + std::to_string(uid) + "/actions/update"), body, error);
}

std::shared_ptr<UCUser> UCOrgNode::getFromOrgNodeByUid(std::uint64_t uid, plat::Error* error) const {
  UserInOrgNodeDao dao;
  const plat::Value answer = dao.get(UCCachedDao::argumentsWithBinding(plat::Value::dictionary(
                                         {{"org_id", static_cast<unsigned long long>(orgId)},
                                          {"node_id", static_cast<unsigned long long>(nodeId)},
                                          {"user_id", static_cast<unsigned long long>(uid)}})),
                                     model_records::of<UCUser>("UCUser", AnswerRoot::ObjectOrList), error);
  if (answer.isNull()) return nullptr;
  const auto users =
      UCUser::getUsersFromJsonDictionaryArray(answer.isArray() ? answer : plat::Value::array({answer}));
  return users && !users->empty() ? users->front() : nullptr;
}

bool UCOrgNode::resetOrganizationPassword(const std::optional<std::string>& newPassword, std::uint64_t userId,
                                          plat::Error* error) const {
  const auto address = usersAddress(*this, "/" + std::to_string(userId) + "/password");
  const auto digest = newPassword && !newPassword->empty()
                          ? stringByEncryptSaltMD5WithPasswordContent(newPassword)
                          : std::nullopt;
  if (!digest || !address) {
    uc_requireArgumentError(error);
    return false;
  }
  plat::Value answer;
  plat::Error failure;
  const auto operation = UCShareObject::restDaoManager()->PUTSynchronous(
      *address, plat::Value::dictionary({{"new_password", *digest}}), uc_carriesCredential(),
      ModelClass::notRead(), &answer, &failure);
  const auto response = operation ? operation->response() : std::nullopt;
  if (failure) {
    plat::setError(error, failure);
    return false;
  }
  return response && response->statusCode == 200;
}
