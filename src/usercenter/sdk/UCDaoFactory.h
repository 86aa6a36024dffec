#pragma once
// Picks, for the organisation-wide lists, between the plain list objects and the ones the
// incremental synchronisation keeps. The increment status is one process-wide flag, off at
// start, set from the organisation's configuration.

#include <memory>

class VXRCacheDao;

class UCDaoFactory {
 public:
  static void incrementStatus(bool status);
  static bool isIncrementStatus();
  // A new OrganizationAllNodeListIncrementDao with the status set, else OrganizationAllNodesListDao.
  static std::shared_ptr<VXRCacheDao> OrginazationNextNodeCacheDao();
  // A new OrganizationUserIncrementDao with the status set, else OrganizationUserDao.
  static std::shared_ptr<VXRCacheDao> OrginazationNextUserCacheDao();
};
