#include "usercenter/sdk/UCOrgLocalCopy.h"

#include <charconv>

#include "datalayer/VXRMemberWrapper.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXULog.h"
#include "usercenter/sdk/OrganizationAllNodeListIncrementDao.h"
#include "usercenter/sdk/OrganizationUserIncrementDao.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::string trimmed(const std::string& text) {
  const char* blank = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(blank);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// LIKE's own wildcards in the key match themselves.
std::string likePattern(const std::string& key) {
  std::string pattern = "%";
  for (const char c : key) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

std::int32_t pageSizeOf(std::int64_t size) {
  return size < 1 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
}

std::int32_t pageOf(std::uint64_t page) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(page, INT32_MAX));
}

const char* kOwnRows = "_member_id = ?";

}  // namespace

plat::Value UCOrgLocalCopy::listArguments(std::uint64_t orgId) {
  return plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)}, {"realm", ""}});
}

std::uint64_t UCOrgLocalCopy::memberId() {
  const std::string seq = VXRMemberWrapper::sharedInstance().memberSeq();
  std::uint64_t id = 0;
  std::from_chars(seq.data(), seq.data() + seq.size(), id);
  return id;
}

std::vector<std::shared_ptr<UCOrgNode>> UCOrgLocalCopy::childNodes(std::uint64_t parentId, std::int64_t size,
                                                                   std::uint64_t page) {
  OrganizationAllNodeListIncrementDao dao;
  const plat::Value rows =
      dao.searchListCache(VXRSqlCondition(std::string("parent_id = ? and ") + kOwnRows,
                                          {plat::Value(static_cast<unsigned long long>(parentId)),
                                           plat::Value(static_cast<unsigned long long>(memberId()))}),
                          pageOf(page), pageSizeOf(size));
  auto nodes =
      UCOrgNode::getOrgNodesFromJsonDictionaryArray(rows).value_or(std::vector<std::shared_ptr<UCOrgNode>>{});
  auto stored = totals();
  for (const auto& node : nodes)
    if (const auto amount = stored.userAmount(node->nodeId)) node->userAmount = *amount;
  return nodes;
}

std::vector<std::shared_ptr<UCUser>> UCOrgLocalCopy::users(const std::string& condition,
                                                           std::vector<plat::Value> values, std::int64_t size,
                                                           std::uint64_t page) {
  values.emplace_back(static_cast<unsigned long long>(memberId()));
  OrganizationUserIncrementDao dao;
  const plat::Value rows =
      dao.searchListCache(VXRSqlCondition("(" + condition + ") and " + kOwnRows, std::move(values)),
                          pageOf(page), pageSizeOf(size));
  auto found = UCUser::getUsersFromJsonDictionaryArray(rows).value_or(std::vector<std::shared_ptr<UCUser>>{});
  ZXU_LOG_DEBUG("Retrive: {} person", found.size());
  return found;
}

std::vector<std::shared_ptr<UCUser>> UCOrgLocalCopy::usersInNode(std::uint64_t nodeId, std::int64_t size,
                                                                 std::uint64_t page) {
  return users("org__node_id = ?", {plat::Value(static_cast<unsigned long long>(nodeId))}, size, page);
}

std::vector<std::shared_ptr<UCUser>> UCOrgLocalCopy::allUsers(std::int64_t size, std::uint64_t page) {
  return users("1", {}, size, page);
}

std::vector<std::shared_ptr<UCUser>> UCOrgLocalCopy::searchUsers(const std::string& key, std::int64_t size,
                                                                 std::uint64_t page) {
  const plat::Value pattern(likePattern(trimmed(key)));
  return users(
      "nick_name_full like ? escape '\\' or nick_name_short like ? escape '\\' or nick_name like ? escape "
      "'\\' "
      "or user_id like ? escape '\\'",
      {pattern, pattern, pattern, pattern}, size, page);
}

UCOrganizationTotals UCOrgLocalCopy::totals() const {
  return UCOrganizationTotals(VXRDbManager::sharedInstance()->getDatabaseQueue(), memberId(), orgId_);
}

std::vector<UCOrgTreeSource::NodeRow> UCOrgLocalCopy::childNodes(std::uint64_t parentId, std::size_t offset,
                                                                 std::size_t limit) {
  if (limit == 0) return {};
  OrganizationAllNodeListIncrementDao dao;
  const plat::Value rows =
      dao.searchListCache(VXRSqlCondition(std::string("parent_id = ? and ") + kOwnRows,
                                          {plat::Value(static_cast<unsigned long long>(parentId)),
                                           plat::Value(static_cast<unsigned long long>(memberId()))}),
                          static_cast<std::int32_t>(offset / limit), static_cast<std::int32_t>(limit));
  std::vector<NodeRow> children;
  for (const auto& row : rows.arrayItems())
    children.push_back({row["node_id"].unsignedLongLongValue(), row["parent_id"].unsignedLongLongValue()});
  return children;
}

std::uint64_t UCOrgLocalCopy::userCount(std::uint64_t nodeId) {
  OrganizationUserIncrementDao dao;
  const auto count = dao.searchCountForListCache(
      VXRSqlCondition(std::string("org__node_id = ? and ") + kOwnRows,
                      {plat::Value(static_cast<unsigned long long>(nodeId)),
                       plat::Value(static_cast<unsigned long long>(memberId()))}));
  return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}
