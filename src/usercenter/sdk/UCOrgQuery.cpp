#include "usercenter/sdk/UCOrgQuery.h"

#include "foundation/ZXULog.h"
#include "net/ModelRecords.h"
#include "platform/base/ExactNumber.h"
#include "rest/cache/VXRCacheDao.h"
#include "usercenter/sdk/UCCachedDao.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

namespace uc_org {

bool valueLess(const plat::Value& a, const plat::Value& b) {
  if (a.isNumber() && b.isNumber()) return a.doubleValue() < b.doubleValue();
  if (a.isNull() != b.isNull()) return a.isNull();
  return a.stringValue() < b.stringValue();
}

plat::Value serverList(VXRCacheDao& dao, plat::Value arguments, std::int64_t size, std::uint64_t page,
                       const AnswerDeclaration& modelClass, plat::Error* error) {
  arguments["__count"] = static_cast<long long>(size);
  arguments["__page"] = static_cast<unsigned long long>(page);
  return dao.list(UCCachedDao::argumentsWithBinding(arguments), modelClass, error);
}

plat::Value serverDetail(VXRCacheDao& dao, plat::Value arguments, const AnswerDeclaration& modelClass,
                         plat::Error* error) {
  return dao.get(UCCachedDao::argumentsWithBinding(arguments), modelClass, error);
}

namespace {

plat::Error conversionError() {
  return plat::Error::withDescription(kUCErrorDomain, 0, "the answer holds rows that are not records");
}

}  // namespace

std::optional<std::vector<std::shared_ptr<UCOrgNode>>> nodesOf(const plat::Value& rows,
                                                               const plat::Error& failure,
                                                               plat::Error* error) {
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  auto nodes = UCOrgNode::getOrgNodesFromJsonDictionaryArray(rows.isNull() ? plat::Value::array() : rows);
  if (!nodes) plat::setError(error, conversionError());
  return nodes;
}

std::optional<std::vector<std::shared_ptr<UCUser>>> usersOf(const plat::Value& rows,
                                                            const plat::Error& failure, plat::Error* error) {
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  auto users = UCUser::getUsersFromJsonDictionaryArray(rows.isNull() ? plat::Value::array() : rows);
  if (!users) plat::setError(error, conversionError());
  return users;
}

std::optional<std::vector<std::shared_ptr<UCOrgNode>>> mappedNodesOf(const plat::Value& rows,
                                                                     const plat::Error& failure,
                                                                     plat::Error* error) {
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  std::vector<std::shared_ptr<UCOrgNode>> nodes;
  for (const auto& item : rows.arrayItems())
    if (const auto node = item.as<UCOrgNode>()) nodes.push_back(node);
  return nodes;
}

std::int64_t countOf(VXRCacheDao& dao, plat::Value arguments, const char* member) {
  // The count is what the answer is read for: an answer without it as a whole number is a failed
  // count, never an empty organisation.
  const auto declared =
      ModelClass::shape(member, AnswerRoot::Object, [member](const plat::Value& json, plat::Error*) {
        const auto count = plat::exactly<std::int64_t>(json[member]);
        return count && *count >= 0;
      });
  plat::Error failure;
  const plat::Value answer = serverDetail(dao, std::move(arguments), declared, &failure);
  // The cache reads a detail as its one record: an answer that is no object gives none, and no
  // error of its own.
  const auto count = answer.isDictionary() ? plat::exactly<std::int64_t>(answer[member]) : std::nullopt;
  if (failure || !count || *count < 0) {
    ZXU_LOG_ERROR("{}", failure ? failure.localizedDescription()
                                : std::string("the answer holds no whole \"") + member + "\"");
    return -1;
  }
  return *count;
}

const AnswerDeclaration& orgNodeClass() {
  static const auto nodeClass = ModelClass::of<UCOrgNode>("UCOrgNode");
  return nodeClass;
}

const AnswerDeclaration& orgNodeRows() {
  static const auto rows = model_records::of<UCOrgNode>("UCOrgNode", AnswerRoot::List);
  return rows;
}

const AnswerDeclaration& userRows() {
  static const auto rows = model_records::of<UCUser>("UCUser", AnswerRoot::List);
  return rows;
}

}  // namespace uc_org
