#pragma once
// The initial-password mark in the signed-in user's realm information ("uc.vqj.jw",
// "is_initialization_password"). After the forced password change the mark is cleared; when the
// user centre refuses, the clearing is owed for that user (kept in the user defaults) and is
// tried again at the next sign-in, before the change would be forced once more. Off the main
// thread: the calls wait for the user centre.

#include <cstdint>
#include <memory>

class UCCurrentUser;

class UCCInitialPasswordMark {
 public:
  static constexpr const char* kOwedKeyPrefix = "UCCInitialPasswordMarkOwed.";

  // Sets the mark to false (the realm's other values go back unchanged). False, and the clearing
  // owed for the user, when the user centre refuses.
  static bool clear(UCCurrentUser& current);
  // Whether a clearing is owed for the user.
  static bool owed(std::uint64_t uid);
  // An owed clearing tried again: true when it was owed and the mark is now cleared.
  static bool clearOwed(UCCurrentUser& current);
};
