#pragma once
// Makes the microblog services: by type number, and all five for a manager.

#include <cstdint>
#include <memory>

class MicroblogBaseService;
class MicroblogServiceManager;

class MicroblogServiceFactory {
 public:
  // 1 timelines, 2 posts, 3 users, 4 follow relations, 5 votes; any other type gives none.
  static std::shared_ptr<MicroblogBaseService> createServiceWithType(std::int64_t type);
  // Sets the posts, timelines, follow relations, users and votes services, in that order.
  static void createServiceWithManager(MicroblogServiceManager& manager);
};
