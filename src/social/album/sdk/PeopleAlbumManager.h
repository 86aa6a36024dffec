#pragma once
// The people-album SDK's process-wide entry: the service base address PeopleAlbum_API_HOST, chosen
// by environment number, and the shared service.
//
//   number  deployment            default host
//   1       development           https://album.dev.vqj.jw
//   2       debug                 https://album.debug.vqj.jw
//   5       pre-release           https://album.beta.vqj.jw
//   8       production (initial)  https://album.vqj.jw
//   10      overseas              https://album.aws.vqj.jw
//   16      own deployment        https://album.vqj.jw
//
// Each host is a setting (setHostOfEnvironment; tests point them at a loopback server); any other
// number changes nothing. The base is read when each request is built. Any thread may call.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class PEAPeopleAlbumService;

class PeopleAlbumManager {
 public:
  static constexpr std::int64_t kProduction = 8;

  static std::shared_ptr<PeopleAlbumManager> currentManager();
  static constexpr const char* kSigningHostSourceName = "album";

  // Selects the environment's host; false and nothing changed for a number without one. Either
  // way the selected host is among those the request signer signs for (registerSigningHosts).
  static bool setEnvironment(std::int64_t environment);
  // The requests name the signed-in user only by the MAC "Authorization" header, so the base
  // (read at each request) is registered with the signer.
  static void registerSigningHosts();
  static bool setHostOfEnvironment(std::int64_t environment, std::string host);
  static std::string hostOfEnvironment(std::int64_t environment);

  // Made on first read (once, also when several threads ask at the same time).
  std::shared_ptr<PEAPeopleAlbumService> peopleAlbumService();
  void setPeopleAlbumService(std::shared_ptr<PEAPeopleAlbumService> service);

  // A fresh manager, the default hosts and production (tests).
  static void resetShared();

 private:
  std::mutex mutex_;
  std::shared_ptr<PEAPeopleAlbumService> service_;
};

// The base address of the selected environment.
std::string PeopleAlbum_API_HOST();
