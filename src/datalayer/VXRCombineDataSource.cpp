#include "datalayer/VXRCombineDataSource.h"

#include "datalayer/VXRListMapResult.h"

VXRCombineDataSource::VXRCombineDataSource(DataSources dataSourceList)
    : dataSourceList_(std::move(dataSourceList)) {}

void VXRCombineDataSource::setPageSize(std::int32_t pageSize) {
  VXRDataSourceBase::setPageSize(pageSize);
  for (const auto& child : dataSourceList_)
    child->setPageSize(pageSize);
}

void VXRCombineDataSource::bindArgument(const std::string& name, const plat::Value& value) {
  for (const auto& child : dataSourceList_)
    child->bindArgument(name, value);
}

std::shared_ptr<VXRDataSourceBase> VXRCombineDataSource::currentDataSource() const {
  if (pointer_ < 0 || static_cast<std::size_t>(pointer_) >= dataSourceList_.size()) return nullptr;
  return dataSourceList_[static_cast<std::size_t>(pointer_)];
}

std::shared_ptr<VXRDataSourceBase> VXRCombineDataSource::nextDataSource() {
  if (static_cast<std::size_t>(pointer_) < dataSourceList_.size()) ++pointer_;
  return currentDataSource();
}

void VXRCombineDataSource::nextPageWithCompletion(Completion completion) {
  setPage(page() + 1);
  auto result = nextPage(page());
  result->setTotal(-1);
  result->setPage(page());
  result->setPageSize(pageSize());
  result->setActionField(actionField());
  result->setAlias(alias());
  setLatestPage(result);
  addToAllResult(result);
  result->setHasNextDataSource(static_cast<std::size_t>(pointer_) + 1 < dataSourceList_.size());
  if (completion) completion(self());
}

std::shared_ptr<VXRListMapResult> VXRCombineDataSource::nextPage(std::int32_t page, plat::Error*) {
  tmpResult_ = std::make_shared<VXRListMapResult>();
  tmpResult_->setPage(page);
  tmpResult_->setPageSize(pageSize());
  tmpResult_->setTotal(-1);
  makeResult();
  return tmpResult_;
}

void VXRCombineDataSource::makeResult() {
  // Children are asked until the page is full; a child that adds no rows ends the filling, so a
  // source that keeps answering empty pages cannot hold the caller forever.
  while (true) {
    auto child = currentDataSource();
    if (!child) return;
    // A child "has loaded" once it holds a result: list data sources answer from memory without
    // moving their page counter.
    const bool loaded = child->page() != -1 || child->result() != nullptr;
    if (loaded && !(child->result() && child->result()->canLoadMoreInCurrentSource())) {
      child = nextDataSource();
      if (!child) return;
    }
    const std::int64_t before = child->result() ? child->result()->count() : 0;
    child->nextPageWithCompletion(nullptr);
    const auto loadedPage = child->result();
    if (!loadedPage) return;
    const std::int64_t added = loadedPage->count() - before;
    // The child's latest rows are the tail of its accumulated result.
    VXRListMapResult page;
    const auto& rows = loadedPage->allItems();
    const auto first = static_cast<std::ptrdiff_t>(rows.size()) - static_cast<std::ptrdiff_t>(added);
    page.mutableItems().assign(rows.begin() + std::max<std::ptrdiff_t>(first, 0), rows.end());
    page.setPage(loadedPage->page());
    tmpResult_->addResult(page);
    tmpResult_->setCanLoadMoreInCurrentSource(loadedPage->canLoadMoreInCurrentSource());
    if (added <= 0 || tmpResult_->count() >= pageSize()) return;
  }
}

void VXRCombineDataSource::reset() {
  pointer_ = 0;
  for (const auto& child : dataSourceList_)
    child->reset();
}
