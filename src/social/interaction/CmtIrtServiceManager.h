#pragma once
// The process-wide client of the interaction service: its four services (each replaceable by
// another implementation of its protocol), the choice of the base address by the container's
// environment number, and the switches of the timing log.
//
// The components that use the service call changeCmtIrtEnvironmentType when they start; it
// also puts the interaction base address among the hosts the request signer signs for (the
// signer adds the MAC "Authorization" header only for those).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "social/interaction/CmtIrtCommentProtocol.h"
#include "social/interaction/CmtIrtCounterProtocol.h"
#include "social/interaction/CmtIrtFilterProtocol.h"
#include "social/interaction/CmtIrtInterActionProtocol.h"

class CmtIrtServiceManager : public plat::Object {
 public:
  static constexpr const char* kSigningHostSourceName = "interaction";

  static std::shared_ptr<CmtIrtServiceManager> currentManager();
  static void resetShared();

  CmtIrtServiceManager();
  std::string className() const override { return "CmtIrtServiceManager"; }

  std::shared_ptr<CmtIrtCommentProtocol> commentService() const { return services_.get(&Services::comment); }
  void setCommentService(std::shared_ptr<CmtIrtCommentProtocol> service);
  std::shared_ptr<CmtIrtInterActionProtocol> interactionService() const {
    return services_.get(&Services::interaction);
  }
  void setInteractionService(std::shared_ptr<CmtIrtInterActionProtocol> service);
  std::shared_ptr<CmtIrtCounterProtocol> counterService() const { return services_.get(&Services::counter); }
  void setCounterService(std::shared_ptr<CmtIrtCounterProtocol> service);
  std::shared_ptr<CmtIrtFilterProtocol> filterService() const { return services_.get(&Services::filter); }
  void setFilterService(std::shared_ptr<CmtIrtFilterProtocol> service);

  // Selects the base address of the environment number (CmtIrtEnvironment); the last call wins.
  static void changeCmtIrtEnvironmentType(std::int32_t environment);
  // Tells the request signer the current interaction base address (done by the two above).
  static void registerSigningHosts();
  static void isForceForbiddenSlogLog(bool forbidden);
  static void setCmtIrtSlowLogVersion(const std::string& version);

 private:
  struct Services {
    std::shared_ptr<CmtIrtCommentProtocol> comment;
    std::shared_ptr<CmtIrtInterActionProtocol> interaction;
    std::shared_ptr<CmtIrtCounterProtocol> counter;
    std::shared_ptr<CmtIrtFilterProtocol> filter;
  };
  plat::Guarded<Services> services_;
};
