#pragma once
// The lottery service on 127.0.0.1: the jackpots of the seed's organisation (the "lottery" object)
// with their prizes, the draws, and the records of what was won. A jackpot's draws are paid with
// backpack items of its lottery type, one item a draw, taken from the signed-in user's backpack.
//
// Every request must carry a valid MAC "Authorization", checked like the user centre's; other
// refusals answer {"code", "message", "server_time"} with a "LOTTERY/..." code. Rights: a draw
// takes only the signed-in user's own item and adds only to their own records; a prize is chosen
// only from the choices of the user's own record. A jackpot never hands out more of a prize than
// its seeded stock: a draw on a jackpot with nothing left is refused and takes no item. A refused
// or malformed write changes nothing.
//
// Record ids are never given twice, also across restarts. With a state file the records are read
// from it at start (when present) and written to it, whole and renamed into place, after every
// change; without one they live in memory. Starting without saved state takes the seed's draws.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/DevBackpackService.h"
#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevLotteryService {
 public:
  static constexpr std::size_t kMaxBody = 16 * 1024;
  static constexpr std::uint64_t kDefaultPage = 20, kMaxPage = 100;
  // Records of each rank in the recent-winners answer.
  static constexpr std::size_t kRecentPerRank = 10;

  // `port` 0 takes any free port. `drawSeed` starts the draws' random sequence (none: a random
  // start), so a walk that draws sees the same draws in every run. Throws std::runtime_error when
  // it cannot listen, or when the state file is there but cannot be read (it is left as it is).
  DevLotteryService(const DevSeed& seed, DevSessions& sessions, DevBackpackService& backpack,
                    std::uint16_t port = 0, std::filesystem::path stateFile = {},
                    std::optional<std::uint64_t> drawSeed = std::nullopt);
  ~DevLotteryService();
  DevLotteryService(const DevLotteryService&) = delete;
  DevLotteryService& operator=(const DevLotteryService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the host as the client's environment names it (it adds the version).
  std::string baseUrl() const;

  // Tests: how many of a jackpot's prize are left, and how many records a user has.
  std::int64_t prizesLeft(std::uint64_t jackpotId, std::uint64_t prizeId) const;
  std::size_t recordsOf(std::uint64_t uid) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
