#pragma once
// The withdrawal of signed-out tokens at the user centre, kept until the server answered it. A
// sign-out forgets its token on the device at once; the token is then kept for one purpose only,
// to be withdrawn: encrypted in the device store (apart from the sign-ins, so it never signs
// anybody in), never logged, and sent only in its own withdrawal, signed by itself (never by
// whoever is signed in now, whose session its answer never touches). A withdrawal the server did
// not answer (no network, a server failing) is tried again when the network comes back and at
// the next launch, until the server withdraws it or refuses it (a token it no longer knows):
// either ends it. Each token signed out is withdrawn, however many wait.
//
// Withdrawals run one at a time on a queue of their own; the first try of a sign-out runs on its
// caller's thread. May be used from any thread.

#include <cstddef>
#include <cstdint>

#include "platform/base/Error.h"

class UCMacToken;

class UCTokenWithdrawal {
 public:
  enum class Outcome {
    Withdrawn,    // the server took it
    Refused,      // the server answered with a refusal (a token it no longer knows)
    NotAnswered,  // no answer, or the server failed: it is tried again
  };

  // Keeps the token as due, then asks the server to withdraw it, on the calling thread (never
  // the main thread). The server's error, when there is one, goes to `error`.
  static Outcome withdraw(const UCMacToken& token, std::int64_t environment, plat::Error* error = nullptr);
  // Keeps the token as due at once, on the calling thread (any thread), and sends it on the
  // withdrawals' queue: for a token a sign-in replaces, whose caller may not wait for the server.
  static void withdrawLater(const UCMacToken& token, std::int64_t environment);
  // Keeps the token as due at once but sends it only once released: for a token a sign-in
  // replaces, still in use until the new session is written. Released with `withdraw`, it is sent
  // as withdrawLater sends it; without, it stays in use and is no longer due.
  static void holdDue(const UCMacToken& token, std::int64_t environment);
  static void releaseHeld(const UCMacToken& token, bool withdraw);
  // Tries every withdrawal due in the current environment again, on the withdrawals' queue; not
  // before launch().
  static void retryDue();
  // Start-up: reads what an earlier run left due and hears the network come back.
  static void start();
  // The user centre's environment is set (its server known): tries what is due, and from now on
  // whenever the network returns. Before it a retry could reach the address of a default.
  static void launch();
  // The withdrawals due (tests).
  static std::size_t dueCount();
  // Forgets what the process holds, once the withdrawals running are done (tests).
  static void resetForTesting();
};
