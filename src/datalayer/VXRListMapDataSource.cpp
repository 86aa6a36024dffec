/*
 * Serves a list held in memory as a single finished page, sent down the same latest-page and
 * accumulation path as any other source.
 */
#include "datalayer/VXRListMapDataSource.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/VXRListMapResultFactoryDefault.h"

VXRListMapDataSource::VXRListMapDataSource(plat::Value::Array data) : data_(std::move(data)) {}

void VXRListMapDataSource::nextPage() {
  auto page = VXRListMapResultFactoryDefault().makeListResultWithList(data_);
  const auto rows = static_cast<std::int32_t>(data_.size());
  page->setPage(0);
  // Three rows give size 4, and (0 + 1) * 4 < 3 is false; an empty list still gets size 1.
  page->setPageSize(rows + 1);
  page->setTotal(rows);
  page->setHasNextDataSource(false);
  page->setAlias(alias());
  page->setActionField(actionField());
  setLatestPage(page);
  addToAllResult(page);
}

void VXRListMapDataSource::nextPageWithCompletion(Completion completion) {
  nextPageWithCompletion(std::move(completion), nullptr);
}

void VXRListMapDataSource::nextPageWithCompletion(Completion completion, Completion) {
  nextPage();
  if (completion) completion(self());
}
