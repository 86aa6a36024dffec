#pragma once
// The user centre's own REST manager, through which every user-centre request goes that no
// access object makes: no base address, at most 6 requests at once, HTTP error answers turned
// into the server's error (vxr_parseOperationError), and the "Accept-Language" header taken once,
// when the manager is made.

#include <memory>

class ZXURestRequestOperationManager;

class UCShareObject {
 public:
  static constexpr int kMaxConcurrentOperations = 6;

  // Made on first use.
  static std::shared_ptr<ZXURestRequestOperationManager> restDaoManager();
  // Drops the manager; the next use makes a new one (tests, after changing the language).
  static void reset();
};
