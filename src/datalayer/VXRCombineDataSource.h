#pragma once
// Pages taken from several data sources in turn: a page is filled from the current child and,
// once a child has no more, from the next, until the page holds a page size of rows or the
// children are used up. Bindings and the page size go to every child.

#include <vector>

#include "datalayer/VXRDataSourceBase.h"

class VXRCombineDataSource : public VXRDataSourceBase {
 public:
  using DataSources = std::vector<std::shared_ptr<VXRDataSourceBase>>;

  explicit VXRCombineDataSource(DataSources dataSourceList);
  std::string className() const override { return "VXRCombineDataSource"; }

  const DataSources& dataSourceList() const { return dataSourceList_; }
  std::int32_t pointer() const { return pointer_; }

  // Its own page size, then every child's.
  void setPageSize(std::int32_t pageSize) override;
  // Passed to every child; the combined data source keeps no binding of its own.
  void bindArgument(const std::string& name, const plat::Value& value) override;

  // The child at the pointer; nullptr past the last.
  std::shared_ptr<VXRDataSourceBase> currentDataSource() const;
  // Moves the pointer on and answers the child there; nullptr past the last.
  std::shared_ptr<VXRDataSourceBase> nextDataSource();

  // The next page: filled, accumulated, then marked whether a further child follows.
  void nextPageWithCompletion(Completion completion) override;
  // A fresh page (total -1) filled by makeResult.
  std::shared_ptr<VXRListMapResult> nextPage(std::int32_t page, plat::Error* error = nullptr) override;
  // Fills the page being built from the children.
  void makeResult();
  // Pointer back to the first child and every child reset; this data source's own page counter
  // and results stay.
  void reset() override;

 private:
  DataSources dataSourceList_;
  std::shared_ptr<VXRListMapResult> tmpResult_;
  std::int32_t pointer_ = 0;
};
