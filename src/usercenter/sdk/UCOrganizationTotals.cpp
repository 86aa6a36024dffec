#include "usercenter/sdk/UCOrganizationTotals.h"

#include <chrono>
#include <ctime>
#include <set>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/dispatch/Clock.h"
#include "platform/files/UserDefaults.h"

namespace {

std::vector<UCOrgTreeSource::NodeRow> allChildren(UCOrgTreeSource& source, std::uint64_t parentId) {
  std::vector<UCOrgTreeSource::NodeRow> children;
  for (std::size_t offset = 0;; offset += UCOrganizationTotals::kPageSize) {
    const auto page = source.childNodes(parentId, offset, UCOrganizationTotals::kPageSize);
    children.insert(children.end(), page.begin(), page.end());
    if (page.size() < UCOrganizationTotals::kPageSize) break;
  }
  return children;
}

}  // namespace

UCOrganizationTotals::UCOrganizationTotals(std::shared_ptr<VXRDatabaseQueue> database, std::uint64_t memberId,
                                           std::uint64_t orgId)
    : database_(std::move(database)), memberId_(memberId), orgId_(orgId) {}

bool UCOrganizationTotals::tableExists() {
  if (!database_) return false;
  return database_->inDatabase([](sqlite::Database& db) {
    const auto found = db.executeScalar(
        "select count(*) from sqlite_master where type = 'table' and name = ?", {kTableName});
    return found && found->integerValue() > 0;
  });
}

bool UCOrganizationTotals::createTable() {
  if (!database_) return false;
  return database_->inDatabase([](sqlite::Database& db) {
    return db.executeStatements(std::string("CREATE TABLE if not exists ") + kTableName +
                                "(member_id int not null, org_id int not null, node_id int not null, "
                                "parent_id int not null, user_amount int not null, "
                                "primary key (member_id, org_id, node_id))");
  });
}

bool UCOrganizationTotals::store(const std::vector<Total>& totals) {
  if (!database_) return false;
  // One transaction: all totals of a recount are stored, or none.
  return database_->inTransaction([&](sqlite::Database& db, bool& rollback) {
    for (const auto& total : totals) {
      if (!db.executeUpdate(
              std::string("INSERT OR REPLACE INTO ") + kTableName +
                  " (member_id, org_id, node_id, parent_id, user_amount) VALUES (?, ?, ?, ?, ?)",
              {static_cast<unsigned long long>(memberId_), static_cast<unsigned long long>(orgId_),
               static_cast<unsigned long long>(total.nodeId), static_cast<unsigned long long>(total.parentId),
               static_cast<unsigned long long>(total.users)})) {
        ZXU_LOG_ERROR("cannot store the total of node {}: {}", total.nodeId, db.lastErrorMessage());
        rollback = true;
        return;
      }
    }
  });
}

bool UCOrganizationTotals::recount(UCOrgTreeSource& source) {
  if (!createTable()) return false;
  struct Frame {
    UCOrgTreeSource::NodeRow row;
    std::vector<UCOrgTreeSource::NodeRow> children;
    std::size_t next = 0;
    std::uint64_t total = 0;
  };
  std::set<std::uint64_t> visited;
  std::vector<Total> totals;
  for (const auto& root : allChildren(source, 0)) {
    if (!visited.insert(root.nodeId).second) continue;
    std::vector<Frame> stack;
    stack.push_back({root, allChildren(source, root.nodeId), 0, source.userCount(root.nodeId)});
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next < top.children.size()) {
        const auto child = top.children[top.next++];
        // A node reached a second time (a loop in the parent data) is not counted again.
        if (!visited.insert(child.nodeId).second) continue;
        Frame frame{child, allChildren(source, child.nodeId), 0, source.userCount(child.nodeId)};
        stack.push_back(std::move(frame));
        continue;
      }
      const Frame done = std::move(stack.back());
      stack.pop_back();
      totals.push_back({done.row.nodeId, done.row.parentId, done.total});
      if (!stack.empty()) stack.back().total += done.total;
    }
  }
  const bool stored = store(totals);
  if (stored) ZXU_LOG_IF_UNWRITTEN(plat::UserDefaults::standard()->setObject(today(), stampKey()));
  return stored;
}

std::optional<std::uint64_t> UCOrganizationTotals::userAmount(std::uint64_t nodeId) {
  if (!database_ || !tableExists()) return std::nullopt;
  return database_->inDatabase([&](sqlite::Database& db) -> std::optional<std::uint64_t> {
    const auto value =
        db.executeScalar(std::string("SELECT user_amount FROM ") + kTableName +
                             " WHERE member_id = ? AND org_id = ? AND node_id = ?",
                         {static_cast<unsigned long long>(memberId_), static_cast<unsigned long long>(orgId_),
                          static_cast<unsigned long long>(nodeId)});
    if (!value || value->isNull()) return std::nullopt;
    return value->unsignedLongLongValue();
  });
}

std::string UCOrganizationTotals::stampKey() const {
  return std::string(kLastUpdatedTimeKey) + "_" + std::to_string(memberId_) + "_" + std::to_string(orgId_);
}

std::string UCOrganizationTotals::today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(plat::Clock::current().now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

bool UCOrganizationTotals::isComputedToday() const {
  return plat::UserDefaults::standard()->stringForKey(stampKey()) == today();
}
