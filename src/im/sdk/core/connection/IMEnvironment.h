#pragma once
// The servers of each environment (the container's environment number): the IM access server
// with its fallback list, the base addresses of the IM HTTP services and the content-service
// bucket names. Every value is a setting with a shipped default; an environment without a value
// of its own takes the production one and logs a warning. Values are read anew on every call.

#include <string>
#include <vector>

#include "im/sdk/core/connection/IMURL.h"

class IMEnvironment {
 public:
  // The production environment, whose entry every unknown environment uses.
  static constexpr int kProduction = 8;

  // The IM HTTP services and buckets, each with a fixed path after its host.
  enum class Service {
    Friends,             // "/v0.1"
    Groups,              // "/v0.2"
    CoreTool,            // "/v0.2/api"
    OfficialAccounts,    // "/v1.8"
    Agent,               // "/v0.2/api"
    Tool,                // "/v0.1"
    QRCode,              // "/v2.0"
    UserCenter,          // "/v0.93"
    AgentBucket,         // bucket name, no path
    GroupContentBucket,  // bucket name, no path
  };

  // The access server of the current environment.
  static IMURL imsHost();
  static IMURL imsHost(int environment);
  // The fallback addresses tried after the configured one (environments 5 and 8).
  static std::vector<IMURL> fallbackHosts(int environment);

  static std::string myFiendsHost();
  static std::string myGroupHost();
  static std::string imCoreToolHost();
  static std::string myOfficialAccountsHost();
  static std::string imAgentHost();
  static std::string imToolHost();
  static std::string imQRCodeServiceHost();
  static std::string uccenterHost();
  static std::string imAgentServiceHost();
  static std::string imGroupContentServiceHost();
  // The service's base address (host and path) or bucket name in an environment.
  static std::string serviceHost(Service service, int environment);
  static std::string servicePath(Service service);

  // Settings: the access server and fallback list of an environment, and a service's host
  // (scheme and host, without the path; for buckets the name itself).
  static void setImsHost(int environment, IMURL url);
  static void setFallbackHosts(int environment, std::vector<IMURL> hosts);
  static void setServiceHost(Service service, int environment, std::string host);
  // Back to the shipped values.
  static void resetSettings();
};
