#pragma once
// The one entry point to the content service's two REST clients. Each is made on first read
// (a CSDentryService, a CSRecycleService) unless a replacement was installed.

#include <memory>
#include <mutex>

class CSDentryServiceInterface;
class CSRecycleServiceInterface;

class CSContentServiceManager {
 public:
  static std::shared_ptr<CSContentServiceManager> currentManager();
  // Tests: the next currentManager() is a fresh one.
  static void resetForTesting();

  std::shared_ptr<CSDentryServiceInterface> dentryService();
  std::shared_ptr<CSRecycleServiceInterface> recycleService();
  void setDentryService(std::shared_ptr<CSDentryServiceInterface> service);
  void setRecycleService(std::shared_ptr<CSRecycleServiceInterface> service);

 private:
  std::mutex mutex_;
  std::shared_ptr<CSDentryServiceInterface> dentryService_;
  std::shared_ptr<CSRecycleServiceInterface> recycleService_;
};
