/*
 * Supplies the shared part of paged data sources: bound parameters, the latest page and the result
 * accumulated over all pages. Subclasses provide the fetching; the defaults here fetch nothing and
 * never run the completion. The counted paging method drives a subclass's page fetch, stamps the
 * page with its position and total, then stores and accumulates it.
 */
#include "datalayer/VXRDataSourceBase.h"

#include "datalayer/VXRListMapResult.h"

void VXRDataSourceBase::bindArguments(const plat::Value& arguments) {
  for (const auto& [name, value] : arguments.dictionaryItems())
    bindArgument(name, value);
}

void VXRDataSourceBase::bindArgument(const std::string& name, const plat::Value& value) {
  // A null value does not clear anything: an earlier binding of that name stays.
  if (value.isNull()) return;
  // Stored under its placeholder form, so "id" is kept as "${id}".
  bindParam_.set("${" + name + "}", value);
}

std::shared_ptr<VXRListMapResult> VXRDataSourceBase::result() {
  // The accumulated rows take precedence; the single result serves only until something has been
  // accumulated.
  if (allResult_) return allResult_;
  if (result_) {
    result_->setJsContext(jsContext_);
    result_->setJsConvertorFile(jsConvertorFile_);
  }
  return result_;
}

plat::Value VXRDataSourceBase::allModels() {
  return allModelsOfClass(modelClass_);
}

plat::Value VXRDataSourceBase::allModelsOfClass(const ModelClassPtr& modelClass) {
  fetchAllResult();
  if (!allResult_) return {};
  plat::Value rows(allResult_->allItems());
  if (!modelClass) return rows;
  // The conversion's error is not the caller's concern: rows that do not map give no models.
  return ModelJSONAdapter::modelOfClass(*modelClass, rows);
}

void VXRDataSourceBase::addToAllResult(const std::shared_ptr<VXRListMapResult>& page) {
  if (!page) return;
  // The accumulator is made by the first page itself, so it has the kind that page chooses.
  if (!allResult_) allResult_ = page->makeEmptyResult();
  allResult_->addResult(*page);
  // Rows add up, but these settings are overwritten, so they describe the newest page.
  allResult_->setTotal(page->total());
  allResult_->setPage(page->page());
  allResult_->setPageSize(page->pageSize());
  allResult_->setHasNextDataSource(page->hasNextDataSource());
  allResult_->setCanLoadMoreInCurrentSource(page->canLoadMoreInCurrentSource());
  allResult_->setAlias(page->alias());
  allResult_->setActionField(page->actionField());
  allResult_->setJsContext(jsContext_);
  allResult_->setJsConvertorFile(jsConvertorFile_);
  allResult_->setGlobal(page->global());
}

void VXRDataSourceBase::reset() {
  // Since paging adds one before fetching, -1 makes the next page number 0.
  page_ = -1;
  result_.reset();
  allResult_.reset();
}

void VXRDataSourceBase::nextPageWithCompletion(Completion) {}

std::shared_ptr<VXRListMapResult> VXRDataSourceBase::nextPage(std::int32_t, plat::Error*) {
  return nullptr;
}

std::shared_ptr<VXRListMapResult> VXRDataSourceBase::retrieveData(bool, plat::Error*) {
  return nullptr;
}

void VXRDataSourceBase::retrieveDataWithListener(ListenerPtr, bool) {}

void VXRDataSourceBase::nextPageWithListener(ListenerPtr) {}

void VXRDataSourceBase::nextCountedPageWithCompletion(const std::function<std::int32_t()>& countRows,
                                                      const Completion& completion) {
  setPage(page() + 1);
  const auto p = page();
  const auto size = pageSize();
  if (auto r = nextPage(p)) {
    const auto total = countRows();
    r->setPage(p);
    r->setPageSize(size);
    r->setTotal(total);
    r->setAlias(alias());
    r->setActionField(actionField());
    // With 45 rows and a size of 20, page 1 gives 40 < 45, so more follows; page 2 gives 60 and
    // ends it. The product is computed in 64 bits.
    r->setCanLoadMoreInCurrentSource(static_cast<std::int64_t>(p + 1) * size < total);
    setLatestPage(r);
    addToAllResult(r);
  }
  // Runs even when no page came, so a waiting caller is always answered.
  if (completion) completion(self());
}
