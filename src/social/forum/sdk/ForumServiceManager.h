#pragma once
// The process-wide client of the forum service: its six services (each replaceable by another
// implementation of its protocol) and the choice of the base address by the container's
// environment number (ForumEnvironment).
//
//   ForumServiceManager::changeForumEnvironmentType(KQPComponentBase::getEnvironmnent());
//   ForumServiceManager::currentManager()->postService()->getPostDetail(id, ok, failed);
//
// The manager puts the forum base address among the hosts the request signer signs for (the
// signer adds the MAC "Authorization" header only for those), under kSigningHostSourceName;
// the source is read at each request, so an environment change needs no new registration.

#include <cstdint>
#include <memory>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "social/forum/sdk/ForumCounterProtocol.h"
#include "social/forum/sdk/ForumFollowProtocol.h"
#include "social/forum/sdk/ForumPostProtocol.h"
#include "social/forum/sdk/ForumSectionProtocol.h"
#include "social/forum/sdk/ForumThreadProtocol.h"
#include "social/forum/sdk/ForumUserProtocol.h"

class ForumServiceManager : public plat::Object {
 public:
  static constexpr const char* kSigningHostSourceName = "forum";

  // Made on the first call (once, from any thread) and kept for the life of the process.
  static std::shared_ptr<ForumServiceManager> currentManager();
  static void resetShared();

  // Fills the six services through ForumServiceFactory.
  ForumServiceManager();
  std::string className() const override { return "ForumServiceManager"; }

  // Selects the base address of the environment number; a number outside the table selects
  // production. Requests already built keep their address.
  static void changeForumEnvironmentType(std::int32_t environment);
  // Tells the request signer about the forum base address (done by the two above).
  static void registerSigningHosts();

  std::shared_ptr<ForumSectionProtocol> sectionService() const { return services_.get(&Services::section); }
  void setSectionService(std::shared_ptr<ForumSectionProtocol> service);
  std::shared_ptr<ForumPostProtocol> postService() const { return services_.get(&Services::post); }
  void setPostService(std::shared_ptr<ForumPostProtocol> service);
  std::shared_ptr<ForumFollowProtocol> followService() const { return services_.get(&Services::follow); }
  void setFollowService(std::shared_ptr<ForumFollowProtocol> service);
  std::shared_ptr<ForumThreadProtocol> threadService() const { return services_.get(&Services::thread); }
  void setThreadService(std::shared_ptr<ForumThreadProtocol> service);
  std::shared_ptr<ForumCounterProtocol> counterService() const { return services_.get(&Services::counter); }
  void setCounterService(std::shared_ptr<ForumCounterProtocol> service);
  std::shared_ptr<ForumUserProtocol> userService() const { return services_.get(&Services::user); }
  void setUserService(std::shared_ptr<ForumUserProtocol> service);

 private:
  struct Services {
    std::shared_ptr<ForumSectionProtocol> section;
    std::shared_ptr<ForumPostProtocol> post;
    std::shared_ptr<ForumFollowProtocol> follow;
    std::shared_ptr<ForumThreadProtocol> thread;
    std::shared_ptr<ForumCounterProtocol> counter;
    std::shared_ptr<ForumUserProtocol> user;
  };
  plat::Guarded<Services> services_;
};
