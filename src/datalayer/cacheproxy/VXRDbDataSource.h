#pragma once
// Pages of an SQL query template run on basic.db. The template is a program constant or comes
// from a shipped definition; the bound arguments reach the database only as parameter values
// (see VXRSqlExpansion). Each page runs its queries afresh with the arguments bound at that
// moment, synchronously on the database queue; the completion runs before the call returns.

#include <memory>
#include <string>

#include "datalayer/VXRDataSourceBase.h"
#include "datalayer/VXRSqlExpansion.h"

class VXRDatabaseQueue;

class VXRDbDataSource : public VXRDataSourceBase {
 public:
  // Without a database queue every page is absent and the total 0.
  explicit VXRDbDataSource(std::string sql, std::shared_ptr<VXRDatabaseQueue> db = nullptr);
  std::string className() const override { return "VXRDbDataSource"; }

  const std::string& sql() const { return sql_; }
  const std::shared_ptr<VXRDatabaseQueue>& db() const { return db_; }

  // The template expanded with this data source's bound arguments.
  VXRSqlExpansion replaceArgument(const std::string& sqlTemplate) const;
  static VXRSqlExpansion replaceArgument(const std::string& sqlTemplate, const plat::Value& params) {
    return VXRSqlExpansion::expand(sqlTemplate, params);
  }

  void nextPageWithCompletion(Completion completion) override;
  // The same page; the refresh and done blocks are never called, as a database page is final
  // once read.
  void nextPageWithCompletion(Completion completion, Completion refresh);
  void nextPageWithCompletion(Completion completion, Completion refresh, Completion done);
  std::shared_ptr<VXRListMapResult> nextPage(std::int32_t page, plat::Error* error = nullptr) override;
  std::int32_t getTotalCount();
  // The latest page, never the accumulated result.
  std::shared_ptr<VXRListMapResult> result() override { return latestPage(); }
  // The rows after the result's cursor, in order; the cursor ends past the last row. Empty for
  // no result.
  plat::Value::Array allItemsInListMap(const std::shared_ptr<VXRListMapResult>& result) const;

 private:
  std::string sql_;
  std::shared_ptr<VXRDatabaseQueue> db_;
};
