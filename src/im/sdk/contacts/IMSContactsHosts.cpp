/*
 * Keeps the service addresses and content-service names in one process-wide record behind a mutex.
 * The public getters and setters are thin wrappers that pass a pointer to the wanted field to read
 * or write, where the locking is done. Each call locks on its own, so two getters called in a row
 * may straddle a change.
 */
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "platform/base/ResetRegistry.h"

#include <mutex>

namespace {

struct Hosts {
  std::mutex mutex;
  std::string groups;
  std::string friends;
  std::string tool;
  std::string agent;
  std::string officialAccounts;
  std::string agentServiceName;
  std::string groupContentServiceName;
};

Hosts& hosts() {
  // Made on first use, which C++ guarantees happens once even when threads race to it.
  static Hosts instance;
  plat::ResetRegistry::addOnce<&resetContactsHostsForTesting>();
  return instance;
}

std::string read(std::string Hosts::*field) {
  std::lock_guard lock(hosts().mutex);
  // The returned copy is made while the lock is still held, so a concurrent write cannot disturb
  // it.
  return hosts().*field;
}

void write(std::string Hosts::*field, std::string value) {
  std::lock_guard lock(hosts().mutex);
  hosts().*field = std::move(value);
}

}  // namespace

std::string MyGroupsSDK_API_HOST() {
  return read(&Hosts::groups);
}
void setMyGroupsSDK_API_HOST(std::string host) {
  write(&Hosts::groups, std::move(host));
}
std::string MYFriendsSDK_API_HOST() {
  return read(&Hosts::friends);
}
void setMYFriendsSDK_API_HOST(std::string host) {
  write(&Hosts::friends, std::move(host));
}
std::string IMCoreToolSDK_API_HOST() {
  return read(&Hosts::tool);
}
void setIMCoreToolSDK_API_HOST(std::string host) {
  write(&Hosts::tool, std::move(host));
}
std::string IMAgentSDK_API_HOST() {
  return read(&Hosts::agent);
}
void setIMAgentSDK_API_HOST(std::string host) {
  write(&Hosts::agent, std::move(host));
}

std::string MyOfficialAccountsSDK_API_HOST() {
  return read(&Hosts::officialAccounts);
}
void setMyOfficialAccountsSDK_API_HOST(std::string host) {
  write(&Hosts::officialAccounts, std::move(host));
}
std::string IMAgentServiceName() {
  return read(&Hosts::agentServiceName);
}
void setIMAgentServiceName(std::string name) {
  write(&Hosts::agentServiceName, std::move(name));
}
std::string IMGroupContentServiceName() {
  return read(&Hosts::groupContentServiceName);
}
void setIMGroupContentServiceName(std::string name) {
  write(&Hosts::groupContentServiceName, std::move(name));
}

void resetContactsHostsForTesting() {
  // Cleared field by field because the mutex makes Hosts impossible to assign; a field added to
  // Hosts needs its own line here.
  std::lock_guard lock(hosts().mutex);
  hosts().groups.clear();
  hosts().friends.clear();
  hosts().tool.clear();
  hosts().agent.clear();
  hosts().officialAccounts.clear();
  hosts().agentServiceName.clear();
  hosts().groupContentServiceName.clear();
}
