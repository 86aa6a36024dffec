#pragma once
// The REST object of one interaction request: its address is the interaction base address
// current when it is asked for, followed by the resource template.

#include <string>

#include "rest/VXRRestDao.h"

class CmtIrtRestDaoAdapter : public VXRRestDao {
 public:
  explicit CmtIrtRestDaoAdapter(std::string resource) : resource_(std::move(resource)) {}
  // initVXRRestDaoWithResouceURI:
  static std::shared_ptr<CmtIrtRestDaoAdapter> initVXRRestDaoWithResouceURI(std::string resource) {
    return std::make_shared<CmtIrtRestDaoAdapter>(std::move(resource));
  }
  std::string className() const override { return "CmtIrtRestDaoAdapter"; }

  std::string resourceURI() const override;
  const std::string& resource() const { return resource_; }
  void setResource(std::string resource) { resource_ = std::move(resource); }

 private:
  std::string resource_;
};
