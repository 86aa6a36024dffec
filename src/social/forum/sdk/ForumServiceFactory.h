#pragma once
// Makes the forum services: by type number, and all six for a manager.

#include <cstdint>
#include <memory>

class ForumBaseService;
class ForumServiceManager;

enum ForumServiceType : std::int64_t {
  ForumServiceTypeSection = 1,
  ForumServiceTypePost = 2,
  ForumServiceTypeFollow = 3,
  ForumServiceTypeThread = 4,
  ForumServiceTypeCounter = 5,
  ForumServiceTypeUser = 6,
};

class ForumServiceFactory {
 public:
  // A new service of the type; none for a number outside 1 to 6.
  static std::shared_ptr<ForumBaseService> createServiceWithType(std::int64_t type);
  // Creates types 1 to 6 in that order and sets each on the manager.
  static void createServiceWithManager(ForumServiceManager& manager);
};
