#pragma once
// The kinds of transfer failure the retry policies tell apart.
#include "platform/base/Error.h"

class CFTErrorHelper {
 public:
  // The server's error body names a refused or missing content-service session.
  static bool isSessionError(const plat::Error& error);
  // The server's error body code ends with one of the token-refusal codes.
  static bool isTokenError(const plat::Error& error);
  // URL loading timed out (-1001).
  static bool isTimeOutError(const plat::Error& error);
  // No network, no host, or the connection dropped (-1003 to -1006, -1009).
  static bool isNetworkBrokenError(const plat::Error& error);
};
