#pragma once
// Network reachability as a state with change notices. There is no real network probe: the
// "current network" is a setting (Wi-Fi by default) that the app or a test changes with
// setStatus(). Until startMonitoring() the status reads NotReachable, as a monitor that has not
// started knows of no network.
//
// Every change of the status read by status() calls the change blocks, then posts both
// kNetworkReachabilityChangedNotification and NetworkReachabilityDidChange on the default
// notification centre with userInfo {"status": <status as integer>}, on the calling thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace plat {

class Reachability {
 public:
  // The platform's integer values (the "status" in the notices).
  enum class Status : int { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };
  using ChangeBlock = std::function<void(Status)>;
  using BlockId = std::uint64_t;

  static constexpr const char* kChangedNotification = "kNetworkReachabilityChangedNotification";
  static constexpr const char* kDidChangeNotification = "NetworkReachabilityDidChange";
  static constexpr const char* kStatusKey = "status";

  static std::shared_ptr<Reachability> shared();
  // Replaces the shared monitor with a fresh one (not started, current network Wi-Fi).
  static void resetShared();

  Reachability() = default;
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  void startMonitoring();
  // The status reads NotReachable again until the next start.
  void stopMonitoring();
  bool isMonitoring() const;

  // Sets the current network; seen by status() while monitoring.
  void setStatus(Status status);
  Status status() const;
  bool isReachable() const;
  // How many times the visible status has come back to reachable: a load that failed can tell
  // whether the network returned after it was asked.
  std::uint64_t returns() const;
  bool isReachableViaWiFi() const { return status() == Status::ReachableViaWiFi; }
  bool isReachableViaWWAN() const { return status() == Status::ReachableViaWWAN; }
  // "Unknown", "Not Reachable", "Reachable via WWAN" or "Reachable via WiFi".
  std::string statusString() const;
  static std::string toString(Status status);

  BlockId addChangeBlock(ChangeBlock block);
  void removeChangeBlock(BlockId id);

 private:
  Status visibleLocked() const { return monitoring_ ? current_ : Status::NotReachable; }
  // Runs `change` under the lock and announces the visible status when it moved.
  template <class Change>
  void update(Change change);

  mutable std::mutex mutex_;
  bool monitoring_ = false;
  Status current_ = Status::ReachableViaWiFi;
  std::uint64_t returns_ = 0;
  BlockId nextBlock_ = 1;
  std::map<BlockId, std::shared_ptr<ChangeBlock>> blocks_;
};

}  // namespace plat
