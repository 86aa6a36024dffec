#pragma once
// The base addresses of the QR-code calls: the QR transfer service, the group service and the
// user centre, copied from the current environment by setup() (made when a QR-code service is
// made). Process-wide; empty until set up. Safe from any thread.

#include <string>

class IMSQRCodeUri {
 public:
  static void setup();
  // Ends in "/v2.0".
  static std::string qrBase();
  // Ends in "/v0.2".
  static std::string groupBase();
  // Ends in "/v0.93".
  static std::string userCenterBase();
  // Clears all three (tests start from none).
  static void reset();
};
