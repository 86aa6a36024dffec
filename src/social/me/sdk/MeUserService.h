#pragma once
// Display names of people: the user centre's for a signed-in user, otherwise the my-page
// service's visitor names, kept per user for 12 hours in the user-data store. Every operation
// blocks on the network (and, signed in, on the user-information cache): worker threads only.

#include "social/me/sdk/MeProtocols.h"

class MeUserService : public MeUserProtocol {
 public:
  static constexpr const char* kQueryPath = "pages/users/actions/query";
  static constexpr std::uint64_t kFreshMilliseconds = 43'200'000;

  MeUserNameItem getUserNameCache(std::uint64_t uid, plat::Error* error = nullptr) override;
  std::optional<MeUserNameItem> getVisitorNameCache(std::uint64_t uid, bool isForced,
                                                    plat::Error* error = nullptr) override;
  std::optional<MeUserNameItem> getVisitorNameNet(std::uint64_t uid, plat::Error* error = nullptr) override;
  std::optional<std::vector<MeUserNameItem>> getVisitorNameArrayNet(
      const std::optional<std::vector<std::uint64_t>>& uids, plat::Error* error = nullptr) override;

  // now < deadline < now + 12 hours (milliseconds since 1970, platform clock): a deadline further
  // ahead means the clock was set back, and counts as stale.
  static bool isFresh(const MeUserNameItem& item);
};
