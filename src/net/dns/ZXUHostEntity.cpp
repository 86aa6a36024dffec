/*
 * Pairs a host's addresses with a lifetime that its own time keeper measures.
 */
#include "net/dns/ZXUHostEntity.h"

ZXUHostEntity::ZXUHostEntity(std::vector<std::string> addresses, double expire)
    : addresses_(std::move(addresses)), expire_(expire), timerKeeper_(std::make_shared<ZXUTimeKeeper>()) {}

bool ZXUHostEntity::isValid() const {
  // The limit is inclusive: 60 still holds at exactly 60.
  return !timerKeeper_ || expire_ >= timerKeeper_->timeElapsed();
}

std::string ZXUHostEntity::batterIP() const {
  return addresses_.empty() ? std::string() : addresses_.back();
}
