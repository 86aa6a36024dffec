/*
 * Serves stored requests as pages: the page number and size go to the held pending request, and
 * the array it answers becomes the rows of the page.
 */
#include "datalayer/http/VXRPendingRequestDataSource.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/http/VXRPendingRequest.h"

VXRPendingRequestDataSource::VXRPendingRequestDataSource(std::shared_ptr<VXRPendingRequest> pendingRequest)
    : pendingRequest_(std::move(pendingRequest)) {}

void VXRPendingRequestDataSource::nextPageWithCompletion(Completion completion) {
  nextCountedPageWithCompletion([this] { return getTotalCount(); }, completion);
}

// Without a pending request the page is a null pointer rather than an empty result, and the error
// argument is left untouched.
std::shared_ptr<VXRListMapResult> VXRPendingRequestDataSource::nextPage(std::int32_t page, plat::Error*) {
  if (!pendingRequest_) return nullptr;
  return std::make_shared<VXRListMapResult>(
      pendingRequest_->listPendingJobPage(page, pageSize()).arrayItems());
}

std::int32_t VXRPendingRequestDataSource::getTotalCount() {
  return pendingRequest_ ? pendingRequest_->total() : 0;
}
