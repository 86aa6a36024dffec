#pragma once
// One resolved host: its addresses in answer order and how long they may be used, counted from
// the entity's making on its own time keeper. There is no entity without addresses and lifetime.

#include <memory>
#include <string>
#include <vector>

#include "foundation/ZXUTimeKeeper.h"

class ZXUHostEntity {
 public:
  ZXUHostEntity(std::vector<std::string> addresses, double expire);
  static ZXUHostEntity hostEntifyWithIpAddress(std::vector<std::string> addresses, double expire) {
    return ZXUHostEntity(std::move(addresses), expire);
  }

  // While the lifetime is at least the seconds elapsed since making (a stopped keeper: always).
  bool isValid() const;
  // The last address when there are several, the only one, or "" when there is none.
  std::string batterIP() const;

  const std::vector<std::string>& addresses() const { return addresses_; }
  void setAddresses(std::vector<std::string> addresses) { addresses_ = std::move(addresses); }
  double expire() const { return expire_; }
  void setExpire(double expire) { expire_ = expire; }
  const std::shared_ptr<ZXUTimeKeeper>& timerKeeper() const { return timerKeeper_; }
  void setTimerKeeper(std::shared_ptr<ZXUTimeKeeper> keeper) { timerKeeper_ = std::move(keeper); }

 private:
  std::vector<std::string> addresses_;
  double expire_ = 0;
  std::shared_ptr<ZXUTimeKeeper> timerKeeper_;
};
