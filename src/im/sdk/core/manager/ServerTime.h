#pragma once
// The IM server's clock, learnt at each sign-in, so "now" can be answered in server seconds
// (message times, the inbox catch-up). The server's time is carried from the moment it arrived on
// the clock since boot, which the person cannot move, so a device clock set back or forward
// during the session changes nothing. Before the first sign-in the device time is answered.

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
  // The server's whole seconds since 1970 now: the learnt time plus the time since it arrived.
  static std::uint64_t time();
  // The device clock less the server's now, in seconds.
  static std::int32_t offset();

  ~ServerTime();

 private:
  ServerTime() = default;
  static void observeClockChanges(const std::shared_ptr<ServerTime>& self);
};
