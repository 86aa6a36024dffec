#pragma once
// The process-wide entry to the five microblog services, and the base address every microblog
// request is built on: the host of the chosen environment followed by "v0.1/".
//
//   MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(KQPComponentBase::getEnvironmnent());
//   MicroblogServiceManager::currentManager()->microblogService()->getMicroBlogDetail(id, ok, failed);
//
// The hosts are settings (deployment configuration; tests point them at 127.0.0.1). The base
// address is worked out whenever a request builds its address, so a change of environment or
// host reaches the next request and never one already under way. Before an environment is
// chosen the production host is used. The current base is the request signer's host source
// kSigningHostSourceName (the signer adds the MAC "Authorization" header only for its hosts),
// registered when the manager is made and whenever the environment or the hosts change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Guarded.h"

class MicroblogConventionProtocol;
class MicroblogTimeLineProtocol;
class MicroblogUserProtocol;
class MicroblogFriendshipProtocol;
class MicroblogVoteProtocol;

// The microblog service's host per environment ("http(s)://host[:port]/").
struct MicroblogServiceHosts {
  std::string development;  // 1
  std::string debug;        // 2
  std::string beta;         // 5
  std::string qa;           // 6
  std::string overseas;     // 10
  std::string customer;     // 16: a customer's own deployment
  std::string production;   // every other number

  // The shipped placeholders of the deployment.
  static MicroblogServiceHosts defaults();
  // The host of an environment number.
  const std::string& hostFor(int environment) const;
};

class MicroblogServiceManager {
 public:
  static constexpr const char* kVersionPath = "v0.1/";
  static constexpr const char* kSigningHostSourceName = "microblog";

  // Made on the first call (once, from any thread) and kept for the life of the process.
  static std::shared_ptr<MicroblogServiceManager> currentManager();
  // Tests: drops the manager, forgets the environment and puts back the shipped hosts.
  static void resetShared();

  // Fills the five services through MicroblogServiceFactory.
  MicroblogServiceManager();

  // Chooses the environment of every request built from now on; a number outside the table
  // chooses production.
  static void changeMicroBlogEnvirenmentWithType(int type);
  // The current base address: the environment's host (a "/" added when it lacks one) and "v0.1/".
  static std::string microblogBaseURL();

  static MicroblogServiceHosts serviceHosts();
  static void setServiceHosts(MicroblogServiceHosts hosts);

  std::shared_ptr<MicroblogConventionProtocol> microblogService() const;
  void setMicroblogService(std::shared_ptr<MicroblogConventionProtocol> service);
  std::shared_ptr<MicroblogTimeLineProtocol> timeLineService() const;
  void setTimeLineService(std::shared_ptr<MicroblogTimeLineProtocol> service);
  std::shared_ptr<MicroblogUserProtocol> userService() const;
  void setUserService(std::shared_ptr<MicroblogUserProtocol> service);
  std::shared_ptr<MicroblogFriendshipProtocol> friendshipService() const;
  void setFriendshipService(std::shared_ptr<MicroblogFriendshipProtocol> service);
  std::shared_ptr<MicroblogVoteProtocol> voteService() const;
  void setVoteService(std::shared_ptr<MicroblogVoteProtocol> service);

 private:
  static void registerSigningHosts();

  struct Services {
    std::shared_ptr<MicroblogConventionProtocol> microblog;
    std::shared_ptr<MicroblogTimeLineProtocol> timeLine;
    std::shared_ptr<MicroblogUserProtocol> user;
    std::shared_ptr<MicroblogFriendshipProtocol> friendship;
    std::shared_ptr<MicroblogVoteProtocol> vote;
  };
  plat::Guarded<Services> services_;
};
