#pragma once
// The root of every data source: a paging counter, bound arguments, the latest page and the
// accumulation of all pages so far. The operations are the data-source protocol; this class
// answers each with "nothing" and subclasses override what they serve.
//
// A data source starts before its first page (page -1, no results). Each page request moves the
// counter on, replaces the latest page and grows the accumulated result; reset() returns to the
// start but keeps the bound arguments. A data source is used by one retrieval at a time and is
// not internally synchronised.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "datalayer/VXRDataSourceListener.h"
#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class VXRListMapResult;

class VXRDataSourceBase : public plat::Object {
 public:
  using Completion = std::function<void(const std::shared_ptr<VXRDataSourceBase>& dataSource)>;
  using ListenerPtr = std::shared_ptr<VXRDataSourceListener>;
  static constexpr std::int32_t kDefaultPageSize = 100;

  VXRDataSourceBase() = default;
  ~VXRDataSourceBase() override = default;
  std::string className() const override { return "VXRDataSourceBase"; }

  // --- Arguments
  // bindArgument for each entry of the dictionary.
  virtual void bindArguments(const plat::Value& arguments);
  // Stores the value under "${name}" (replacing); a null value is not stored.
  virtual void bindArgument(const std::string& name, const plat::Value& value);
  // Placeholder text -> value; null until the first binding.
  const plat::Value& bindParam() const { return bindParam_; }

  virtual void setAlias(plat::Value alias) { alias_ = std::move(alias); }
  const plat::Value& alias() const { return alias_; }
  virtual void setActionField(plat::Value actionField) { actionField_ = std::move(actionField); }
  const plat::Value& actionField() const { return actionField_; }

  // --- Results
  // The accumulated result once there is one; before that the latest page, handed this data
  // source's script context and converter name.
  virtual std::shared_ptr<VXRListMapResult> result();
  virtual std::shared_ptr<VXRListMapResult> allResult() { return allResult_; }
  // allModelsOfClass with modelClass().
  virtual plat::Value allModels();
  // fetchAllResult, then the accumulated rows as models of the class (null when they do not map),
  // or the rows themselves without a class; null before any page.
  virtual plat::Value allModelsOfClass(const ModelClassPtr& modelClass);
  // Adds one page to the accumulated result (made empty of the page's kind first): its rows, then
  // its total, page, page size, data-source and load-more flags, alias and action fields, this
  // data source's script context and converter name, and its global part.
  virtual void addToAllResult(const std::shared_ptr<VXRListMapResult>& page);
  // Page -1, latest page and accumulated result dropped; bound arguments stay.
  virtual void reset();

  // --- Loading (the base loads nothing and calls nothing)
  virtual void nextPageWithCompletion(Completion completion);
  virtual std::shared_ptr<VXRListMapResult> nextPage(std::int32_t page, plat::Error* error = nullptr);
  virtual std::shared_ptr<VXRListMapResult> retrieveData(bool forceRequest, plat::Error* error = nullptr);
  virtual std::shared_ptr<VXRListMapResult> retrieveDataIsForceRequest(bool forceRequest) {
    return retrieveData(forceRequest, nullptr);
  }
  virtual void retrieveDataWithListener(ListenerPtr listener, bool forceRequest);
  virtual void nextPageWithListener(ListenerPtr listener);
  virtual bool hasRefreshResult() { return false; }
  virtual void useRefreshResult() {}
  virtual bool cacheExpire() { return false; }
  virtual void cancel() {}
  virtual void fetchAllResult() {}
  virtual void clearJsContext() {}

  // --- Accessors
  std::int32_t page() const { return page_; }
  virtual void setPage(std::int32_t page) { page_ = page; }
  std::int32_t pageSize() const { return pageSize_; }
  virtual void setPageSize(std::int32_t pageSize) { pageSize_ = pageSize; }
  bool hasNextPage() const { return hasNextPage_; }
  void setHasNextPage(bool hasNext) { hasNextPage_ = hasNext; }
  const plat::Value& jsContext() const { return jsContext_; }
  void setJsContext(plat::Value context) { jsContext_ = std::move(context); }
  const std::string& jsConvertorFile() const { return jsConvertorFile_; }
  void setJsConvertorFile(std::string file) { jsConvertorFile_ = std::move(file); }
  const ModelClassPtr& modelClass() const { return modelClass_; }
  // The latest page as stored (result() prefers the accumulated one).
  const std::shared_ptr<VXRListMapResult>& latestPage() const { return result_; }
  void setModelClass(ModelClassPtr modelClass) { modelClass_ = std::move(modelClass); }

 protected:
  std::shared_ptr<VXRDataSourceBase> self() {
    return std::static_pointer_cast<VXRDataSourceBase>(shared_from_this());
  }
  void setLatestPage(std::shared_ptr<VXRListMapResult> page) { result_ = std::move(page); }
  // The next page of a source that can count its rows: read through nextPage, stamped with its
  // page, size, total (from `countRows`), alias and action field and whether more rows follow
  // (set before the page joins the accumulated result, so both tell the same), then accumulated.
  void nextCountedPageWithCompletion(const std::function<std::int32_t()>& countRows,
                                     const Completion& completion);

 private:
  std::shared_ptr<VXRListMapResult> result_;
  plat::Value alias_;
  plat::Value actionField_;
  plat::Value jsContext_;
  std::string jsConvertorFile_;
  std::shared_ptr<VXRListMapResult> allResult_;
  bool hasNextPage_ = false;
  std::int32_t page_ = -1;
  std::int32_t pageSize_ = kDefaultPageSize;
  plat::Value bindParam_;
  ModelClassPtr modelClass_;
};

// The data-source protocol is the base class's set of operations.
using VXRIDataSource = VXRDataSourceBase;
