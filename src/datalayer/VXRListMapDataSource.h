#pragma once
// A data source over rows given up front. Every page is the whole list: page 0, page size one
// more than the rows, total the number of rows, so it never asks for more. Each load appends
// the rows to the accumulated result again; the data source's own page counter does not move.

#include "datalayer/VXRDataSourceBase.h"

class VXRListMapDataSource : public VXRDataSourceBase {
 public:
  explicit VXRListMapDataSource(plat::Value::Array data = {});
  std::string className() const override { return "VXRListMapDataSource"; }

  const plat::Value::Array& data() const { return data_; }

  // Builds the page and accumulates it.
  void nextPage();
  using VXRDataSourceBase::nextPage;
  // nextPage, then the completion (when given) with this data source. The refresh block is
  // never called.
  void nextPageWithCompletion(Completion completion) override;
  void nextPageWithCompletion(Completion completion, Completion refresh);

 private:
  plat::Value::Array data_;
};
