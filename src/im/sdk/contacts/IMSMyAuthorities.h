#pragma once
// Whether the signed-in user holds an authority of the IM tool service. Nothing is cached: every
// question asks the service again. Synchronous: never call it on the main thread.

#include <memory>

class IMSMyAuthorities {
 public:
  // The process-wide instance, made on first use; safe from any thread.
  static IMSMyAuthorities& sharedInstance();
  // Tests start from a fresh instance.
  static void resetForTesting();

  // True only when the service answered and its "PHONE_CALL" entry is "1" (text or number); every
  // failure gives false.
  bool hasPhoneCallAuthority() const;
};
