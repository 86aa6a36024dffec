#pragma once
// Pages of the requests stored for one API, newest first: each row is one stored request's body
// fields.

#include <memory>

#include "datalayer/VXRDataSourceBase.h"

class VXRPendingRequest;

class VXRPendingRequestDataSource : public VXRDataSourceBase {
 public:
  explicit VXRPendingRequestDataSource(std::shared_ptr<VXRPendingRequest> pendingRequest);
  std::string className() const override { return "VXRPendingRequestDataSource"; }

  const std::shared_ptr<VXRPendingRequest>& pendingRequest() const { return pendingRequest_; }

  void nextPageWithCompletion(Completion completion) override;
  std::shared_ptr<VXRListMapResult> nextPage(std::int32_t page, plat::Error* error = nullptr) override;
  std::int32_t getTotalCount();

 private:
  std::shared_ptr<VXRPendingRequest> pendingRequest_;
};
