#pragma once
// The IM server's clock: the difference between the device clock and the server, learnt at each
// sign-in, so "now" can be answered in server seconds (message times, the inbox catch-up). The
// offset lives for the process and starts at 0, so before the first sign-in the device time is
// answered. A change of the device clock is only logged: the offset stays until the next sign-in.

#include <atomic>
#include <cstdint>
#include <memory>

class ServerTime {
 public:
  // The platform's notice of a change of the device clock.
  static constexpr const char* kSystemClockDidChangeNotification = "NSSystemClockDidChangeNotification";

  // The shared object, made once; it observes clock changes on the default notification centre.
  static std::shared_ptr<ServerTime> instance();
  // A fresh shared object and offset 0 (tests start from the state of a new process).
  static void resetInstance();

  // Learns the offset from the server's seconds since 1970 (device seconds minus server seconds,
  // as a signed 32-bit number).
  static void setServerTime(std::uint64_t serverSeconds);
  // The device's whole seconds since 1970 corrected by the offset.
  static std::uint64_t time();
  // The stored offset in seconds.
  static std::int32_t offset();

  ~ServerTime();

 private:
  ServerTime() = default;
  static void observeClockChanges(const std::shared_ptr<ServerTime>& self);

  inline static std::atomic<std::int32_t> offset_{0};
};
