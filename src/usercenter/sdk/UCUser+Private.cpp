// The user's lookups through the user-centre service: the detail fetches without an injected
// ability, the searches by extra properties, the registration of extra properties and the
// users by ids or names.
#include <algorithm>

#include "foundation/categories/ZXUStringHelper.h"
#include "net/ModelJSONAdapter.h"
#include "net/ModelRecords.h"
#include "net/ZXURestRequestOperationManager.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCExInfoUserListDao.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeDao.h"
#include "usercenter/sdk/UCOrgNodeOfUserDao.h"
#include "usercenter/sdk/UCRealmUserListDao.h"
#include "usercenter/sdk/UCShareObject.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserDao.h"
#include "usercenter/sdk/UCUserNameUserListDao.h"
#include "usercenter/sdk/UserExinfoSearchModel.h"

namespace {

// The declaration is built at the first call and shared by the later ones; C++ makes the first
// initialisation of a local static thread-safe, so lookups on several threads may race to it.
AnswerDeclaration userClass() {
  static const auto c = ModelClass::of<UCUser>("UCUser");
  return c;
}

AnswerDeclaration nodeClass() {
  static const auto c = ModelClass::of<UCOrgNode>("UCOrgNode");
  return c;
}

// The users of a mapped answer: one user or a list of them.
std::optional<UCUserList> usersOf(const plat::Value& answer) {
  // A lone user is wrapped, so callers handle one shape: an answer of one user gives a list of
  // one.
  if (const auto one = answer.as<UCUser>()) return UCUserList{one};
  // Nothing here differs from an empty list: an answer of [] goes on and gives a list of length 0.
  if (!answer.isArray()) return std::nullopt;
  UCUserList users;
  // Items that were not mapped to a user are dropped, so the result can be shorter than the
  // answer, and an index in it need not be the index in the answer.
  for (const auto& item : answer.arrayItems())
    if (const auto user = item.as<UCUser>()) users.push_back(user);
  return users;
}

// The constant false lets the functions that return bool set the error and leave in one statement;
// the others call this and then return their own empty value.
bool failMissing(plat::Error* error) {
  uc_requireArgumentError(error);
  return false;
}

}  // namespace

// No error is passed on, so a failure shows only as a null result, which checkDetail takes as a
// reason to leave the realm unmarked. The cast gives the value one fixed integer type, since
// std::uint64_t is a different type from one platform to another.
std::shared_ptr<UCUser> UCUser::fetchUser(std::uint64_t uid, const std::string& realm) {
  UCUserDao dao;
  const plat::Value arguments =
      plat::Value::dictionary({{"user_id", static_cast<unsigned long long>(uid)}, {"realm", realm}});
  return dao.get(arguments, userClass()).as<UCUser>();
}

// Reads the node by its pair of ids, and like fetchUser reports a failure only as null;
// checkDetail then keeps the shorter node it already has.
std::shared_ptr<UCOrgNode> UCUser::fetchOrgNode(std::uint64_t orgId, std::uint64_t nodeId) {
  UCOrgNodeDao dao;
  const plat::Value arguments =
      plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)},
                               {"node_id", static_cast<unsigned long long>(nodeId)}});
  return dao.get(arguments, nodeClass()).as<UCOrgNode>();
}

// Asks anew at each call and stores nothing in this user: neither the node that orgNode() answers
// nor the record of loaded realms changes, so it takes no load lock.
std::shared_ptr<UCOrgNode> UCUser::getUserOrgNode(std::uint64_t orgId, plat::Error* error) {
  UCOrgNodeOfUserDao dao;
  const plat::Value arguments = plat::Value::dictionary({{"user_id", static_cast<unsigned long long>(uid())},
                                                         {"org_id", static_cast<unsigned long long>(orgId)}});
  return dao.get(arguments, nodeClass(), error).as<UCOrgNode>();
}

// The two lists are paired by index: {"a", "b"} with {"x", "y"} asks for user a of organisation x
// and user b of organisation y. The mapped answer is returned as it came, one user or a list,
// without passing through usersOf.
plat::Value UCUser::getUserIdsByUserNames(const std::vector<std::string>& userNames,
                                          const std::vector<std::string>& orgNames, plat::Error* error) {
  // Equal lengths are a precondition of the loop below, which indexes orgNames with the positions
  // of userNames.
  if (userNames.empty() || userNames.size() != orgNames.size()) {
    failMissing(error);
    return {};
  }
  plat::Value body = plat::Value::array();
  for (std::size_t i = 0; i < userNames.size(); ++i)
    body.push_back(plat::Value::dictionary({{"user_name", userNames[i]}, {"org_name", orgNames[i]}}));
  UCUserNameUserListDao dao;
  return dao.post(body, plat::Value::dictionary(),
                  model_records::of<UCUser>("UCUser", AnswerRoot::ObjectOrList), error);
}

// The checks are left to registerUserExInfoForScopeType; this method only fixes the scope type
// that tells the server how to read the value.
bool UCUser::registerUserExInfoForRealm(const std::string& realm,
                                        const std::vector<std::string>& propertyNames,
                                        const std::vector<std::string>& propertyTypes, plat::Error* error) {
  return registerUserExInfoForScopeType("realm", realm, propertyNames, propertyTypes, error);
}

// The organisation id travels as a number in the scope value, where the realm form sends a string;
// this is why the shared method takes a plat::Value.
bool UCUser::registerUserExInfoForOrgId(std::uint64_t orgId, const std::vector<std::string>& propertyNames,
                                        const std::vector<std::string>& propertyTypes, plat::Error* error) {
  return registerUserExInfoForScopeType("org", static_cast<unsigned long long>(orgId), propertyNames,
                                        propertyTypes, error);
}

bool UCUser::registerUserExInfoForScopeType(const std::string& scopeType, const plat::Value& scopeValue,
                                            const std::vector<std::string>& propertyNames,
                                            const std::vector<std::string>& propertyTypes,
                                            plat::Error* error) {
  // Everything is checked before a request is built. The size test also keeps propertyTypes[i]
  // within range in the loop over propertyNames.
  if (zxu_isEmpty(scopeType) || zxu_stringIsEmpty(scopeValue) || propertyNames.empty() ||
      propertyNames.size() != propertyTypes.size())
    return failMissing(error);
  // Without an address for the service there is nothing to send to, and the caller gets the same
  // error as for a missing argument.
  const auto api = UCEnvironment::currentAPIURL();
  if (!api) return failMissing(error);
  plat::Value properties = plat::Value::array();
  // Each name and its type become one entry, so the order of the two lists must agree; a name
  // given twice is sent twice.
  for (std::size_t i = 0; i < propertyNames.size(); ++i)
    properties.push_back(
        plat::Value::dictionary({{"property_name", propertyNames[i]}, {"property_type", propertyTypes[i]}}));
  const plat::Value body = plat::Value::dictionary(
      {{"property_scope_type", scopeType}, {"property_scope_value", scopeValue}, {"propertys", properties}});
  plat::Value answer;
  plat::Error failure;
  // Blocks the calling thread until the request ends. The answer's content is not used below: the
  // outcome rests on the failure and the status alone.
  const auto operation = UCShareObject::restDaoManager()->POSTSynchronous(
      *api + "/users/extend/actions/register", body, nullptr, ModelClass::notRead(), &answer, &failure);
  // Handed over before the status is judged, so the returned bool and not the error tells the
  // outcome: a 200 without a failure still gives false.
  plat::setError(error, failure);
  // Done only on a 201 whose body the declaration took.
  return !failure && operation && operation->response() && operation->response()->statusCode == 201;
}

std::optional<UCUserList> UCUser::searchUsersByScopeType(
    const std::string& scopeType, const plat::Value& scopeValue,
    const std::vector<std::string>& propertyNames, const std::vector<std::string>& propertyValues,
    const std::vector<std::string>& operators, const std::string& orderProperty, const std::string& orderType,
    std::int64_t size, std::int64_t pageNum, plat::Error* error) {
  // Names, values and operators are three parallel lists, and all must have the same length
  // because one index reads all three below. The size and page number are passed on unchecked.
  if (zxu_isEmpty(scopeType) || zxu_stringIsEmpty(scopeValue) || propertyNames.empty() ||
      propertyValues.size() != propertyNames.size() || operators.size() != propertyNames.size() ||
      zxu_isEmpty(orderProperty) || zxu_isEmpty(orderType)) {
    failMissing(error);
    return std::nullopt;
  }
  UserExinfoSearchModel model;
  model.scopeType = scopeType;
  model.scopeValue = scopeValue;
  model.size = size;
  model.pageNum = pageNum;
  model.orderProperty = orderProperty;
  model.orderType = orderType;
  // Condition i is made of name i, value i and operator i, in that order of members; two names
  // therefore give two conditions.
  std::vector<UCUserExinfoProperty> conditions;
  for (std::size_t i = 0; i < propertyNames.size(); ++i)
    conditions.push_back({propertyNames[i], propertyValues[i], operators[i]});
  UCExInfoUserListDao dao;
  // The caller may pass no error pointer, so the failure is caught in a local one; without it a
  // failed request could not be told from an answer with no users.
  plat::Error failure;
  const plat::Value answer =
      dao.post(uc_userExinfoSearchBody(model, conditions), plat::Value::dictionary(), userClass(), &failure);
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  // An answer that arrives without a failure but is neither a user nor a list gives nothing, and
  // the error is then left untouched.
  return usersOf(answer);
}

// Turns the flag into the "asc" or "desc" that the shared search sends; a blank realm or order
// property is refused there, before anything is sent.
std::optional<UCUserList> UCUser::searchUsersByRealm(const std::string& realm,
                                                     const std::vector<std::string>& propertyNames,
                                                     const std::vector<std::string>& propertyValues,
                                                     const std::vector<std::string>& operators,
                                                     const std::string& orderProperty, bool isAscending,
                                                     std::int64_t size, std::int64_t pageNum,
                                                     plat::Error* error) {
  return searchUsersByScopeType("realm", realm, propertyNames, propertyValues, operators, orderProperty,
                                isAscending ? "asc" : "desc", size, pageNum, error);
}

// The same search with the numeric organisation id as its scope value; the filters, the order and
// the paging go through unchanged.
std::optional<UCUserList> UCUser::searchUsersByOrgId(std::uint64_t orgId,
                                                     const std::vector<std::string>& propertyNames,
                                                     const std::vector<std::string>& propertyValues,
                                                     const std::vector<std::string>& operators,
                                                     const std::string& orderProperty, bool isAscending,
                                                     std::int64_t size, std::int64_t pageNum,
                                                     plat::Error* error) {
  return searchUsersByScopeType("org", static_cast<unsigned long long>(orgId), propertyNames, propertyValues,
                                operators, orderProperty, isAscending ? "asc" : "desc", size, pageNum, error);
}

std::optional<UCUserList> UCUser::getUsersByUserIds(const std::vector<std::uint64_t>& userIds,
                                                    const std::optional<std::string>& realm,
                                                    plat::Error* error) {
  // An empty list is refused here instead of being posted as an empty array.
  if (userIds.empty()) {
    failMissing(error);
    return std::nullopt;
  }
  plat::Value body = plat::Value::array();
  // Each id becomes its own object: {7, 9} is sent as [{"user_id": 7}, {"user_id": 9}]. Duplicates
  // are not removed.
  for (const std::uint64_t id : userIds)
    body.push_back(plat::Value::dictionary({{"user_id", static_cast<unsigned long long>(id)}}));
  UCRealmUserListDao dao;
  plat::Error failure;
  // The ids go in the body and the realm in the separate parameters, where a missing realm is sent
  // as "".
  const plat::Value answer =
      dao.post(body, plat::Value::dictionary({{"realm", realm.value_or("")}}), userClass(), &failure);
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  // The users keep the order of the answer, which need not be that of userIds, so match them by
  // uid and not by position.
  return usersOf(answer);
}
