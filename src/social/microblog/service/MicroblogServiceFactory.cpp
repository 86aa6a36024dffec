/*
 * Turns type numbers into concrete services and fits a full set into a manager. The manager's
 * constructor passes itself in, so its services are set by the time construction ends.
 */
#include "social/microblog/service/MicroblogServiceFactory.h"

#include "social/microblog/service/MicroblogConventionService.h"
#include "social/microblog/service/MicroblogFriendshipService.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineService.h"
#include "social/microblog/service/MicroblogUserService.h"
#include "social/microblog/service/MicroblogVoteService.h"

// Nothing is cached: two calls with 1 give two separate timeline services.
std::shared_ptr<MicroblogBaseService> MicroblogServiceFactory::createServiceWithType(std::int64_t type) {
  switch (type) {
    case 1:
      return std::make_shared<MicroblogTimeLineService>();
    case 2:
      return std::make_shared<MicroblogConventionService>();
    case 3:
      return std::make_shared<MicroblogUserService>();
    case 4:
      return std::make_shared<MicroblogFriendshipService>();
    case 5:
      return std::make_shared<MicroblogVoteService>();
    default:
      return nullptr;
  }
}

void MicroblogServiceFactory::createServiceWithManager(MicroblogServiceManager& manager) {
  // The setters take protocol types while the factory returns the common base, hence the run-time
  // casts. A number that does not fit the protocol still compiles, but the cast then yields null
  // and the manager holds no service there. Keep these numbers in step with the switch.
  manager.setMicroblogService(
      std::dynamic_pointer_cast<MicroblogConventionProtocol>(createServiceWithType(2)));
  manager.setTimeLineService(std::dynamic_pointer_cast<MicroblogTimeLineProtocol>(createServiceWithType(1)));
  manager.setFriendshipService(
      std::dynamic_pointer_cast<MicroblogFriendshipProtocol>(createServiceWithType(4)));
  manager.setUserService(std::dynamic_pointer_cast<MicroblogUserProtocol>(createServiceWithType(3)));
  manager.setVoteService(std::dynamic_pointer_cast<MicroblogVoteProtocol>(createServiceWithType(5)));
}
