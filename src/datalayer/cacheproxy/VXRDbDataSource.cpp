/*
 * Runs one SQL template for two purposes: nextPage fetches a page of rows and getTotalCount counts
 * them. Both expand the template anew with the current arguments, so binding between the two calls
 * makes page and total disagree. The completion overloads all end in the three-block one, which
 * hands the count to the base class as a function.
 */
#include "datalayer/cacheproxy/VXRDbDataSource.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "foundation/orm/sqlite/Database.h"

VXRDbDataSource::VXRDbDataSource(std::string sql, std::shared_ptr<VXRDatabaseQueue> db)
    : sql_(std::move(sql)), db_(std::move(db)) {}

VXRSqlExpansion VXRDbDataSource::replaceArgument(const std::string& sqlTemplate) const {
  return VXRSqlExpansion::expand(sqlTemplate, bindParam());
}

void VXRDbDataSource::nextPageWithCompletion(Completion completion) {
  nextPageWithCompletion(std::move(completion), nullptr, nullptr);
}

void VXRDbDataSource::nextPageWithCompletion(Completion completion, Completion refresh) {
  nextPageWithCompletion(std::move(completion), std::move(refresh), nullptr);
}

void VXRDbDataSource::nextPageWithCompletion(Completion completion, Completion, Completion) {
  nextCountedPageWithCompletion([this] { return getTotalCount(); }, completion);
}

// The page number comes from the source's own page(), not from the parameter. A query that fails
// leaves the empty result made beforehand, so nullptr means only that there is no queue.
std::shared_ptr<VXRListMapResult> VXRDbDataSource::nextPage(std::int32_t, plat::Error*) {
  if (!db_) return nullptr;
  const auto statement = replaceArgument(sql_).page(page(), pageSize());
  auto out = std::make_shared<VXRListMapResult>();
  db_->inDatabase([&](sqlite::Database& db) {
    if (auto rows = db.executeQuery(statement.sql, statement.values))
      out = std::make_shared<VXRListMapResult>(*rows);
  });
  return out;
}

std::int32_t VXRDbDataSource::getTotalCount() {
  if (!db_) return 0;
  // A template without " from " has no count: its pages alone tell what there is.
  const auto count = replaceArgument(sql_).countStatement();
  if (!count) return 0;
  std::int32_t total = 0;
  db_->inDatabase([&](sqlite::Database& db) {
    // A failed count or a value that is no number leaves the total at 0.
    if (auto v = db.executeScalar(count->sql, count->values); v && v->isNumber()) total = v->intValue();
  });
  return total;
}

plat::Value::Array VXRDbDataSource::allItemsInListMap(const std::shared_ptr<VXRListMapResult>& result) const {
  plat::Value::Array rows;
  if (!result) return rows;
  // Moves the caller's cursor, so a second call on the same result finds no rows left.
  while (result->next())
    rows.push_back(result->resultDictionary());
  return rows;
}
