#include "datalayer/http/VXRPendingRequestDataSource.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/http/VXRPendingRequest.h"

VXRPendingRequestDataSource::VXRPendingRequestDataSource(std::shared_ptr<VXRPendingRequest> pendingRequest)
    : pendingRequest_(std::move(pendingRequest)) {}

void VXRPendingRequestDataSource::nextPageWithCompletion(Completion completion) {
  setPage(page() + 1);
  const auto p = page();
  const auto size = pageSize();
  auto r = nextPage(p);
  if (r) {
    const auto total = getTotalCount();
    r->setPage(p);
    r->setPageSize(size);
    r->setTotal(total);
    r->setActionField(actionField());
    r->setAlias(alias());
    r->setCanLoadMoreInCurrentSource(static_cast<std::int64_t>(p + 1) * size < total);
    setLatestPage(r);
    addToAllResult(r);
  }
  if (completion) completion(self());
}

std::shared_ptr<VXRListMapResult> VXRPendingRequestDataSource::nextPage(std::int32_t page, plat::Error*) {
  if (!pendingRequest_) return nullptr;
  return std::make_shared<VXRListMapResult>(
      pendingRequest_->listPendingJobPage(page, pageSize()).arrayItems());
}

std::int32_t VXRPendingRequestDataSource::getTotalCount() {
  return pendingRequest_ ? pendingRequest_->total() : 0;
}
