#include "social/forum/sdk/ForumServiceFactory.h"

#include "social/forum/sdk/ForumCounterService.h"
#include "social/forum/sdk/ForumFollowService.h"
#include "social/forum/sdk/ForumPostService.h"
#include "social/forum/sdk/ForumSectionService.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumThreadService.h"
#include "social/forum/sdk/ForumUserService.h"

std::shared_ptr<ForumBaseService> ForumServiceFactory::createServiceWithType(std::int64_t type) {
  switch (type) {
    case ForumServiceTypeSection:
      return std::make_shared<ForumSectionService>();
    case ForumServiceTypePost:
      return std::make_shared<ForumPostService>();
    case ForumServiceTypeFollow:
      return std::make_shared<ForumFollowService>();
    case ForumServiceTypeThread:
      return std::make_shared<ForumThreadService>();
    case ForumServiceTypeCounter:
      return std::make_shared<ForumCounterService>();
    case ForumServiceTypeUser:
      return std::make_shared<ForumUserService>();
    default:
      return nullptr;
  }
}

void ForumServiceFactory::createServiceWithManager(ForumServiceManager& manager) {
  manager.setSectionService(std::dynamic_pointer_cast<ForumSectionProtocol>(createServiceWithType(1)));
  manager.setPostService(std::dynamic_pointer_cast<ForumPostProtocol>(createServiceWithType(2)));
  manager.setFollowService(std::dynamic_pointer_cast<ForumFollowProtocol>(createServiceWithType(3)));
  manager.setThreadService(std::dynamic_pointer_cast<ForumThreadProtocol>(createServiceWithType(4)));
  manager.setCounterService(std::dynamic_pointer_cast<ForumCounterProtocol>(createServiceWithType(5)));
  manager.setUserService(std::dynamic_pointer_cast<ForumUserProtocol>(createServiceWithType(6)));
}
