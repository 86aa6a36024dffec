/*
 * Keeps one process-wide table of addresses and bucket names, filled with built-in defaults on
 * first use and changeable at run time. Every access to the table runs under one mutex, and reads
 * hand out copies, so a later change does not reach a value already returned. The named getters
 * ask the container for its current environment and go through serviceHost, which looks up the
 * host and appends the path fixed for that service.
 */
#include "im/sdk/core/connection/IMEnvironment.h"

#include <map>
#include <mutex>

#include "container/KQPComponentBase.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/base/ResetRegistry.h"

namespace {

using Service = IMEnvironment::Service;

// The int keys are environment numbers. Service values are stored without their path, which
// serviceHost adds on reading.
struct Settings {
  std::map<int, IMURL> hosts;
  std::map<int, std::vector<IMURL>> fallbacks;
  std::map<Service, std::map<int, std::string>> services;
};

// "http://<name>.<environment label>.campus.example" for the environments listed; production
// has no label.
std::map<int, std::string> hostsOf(const std::string& name, std::initializer_list<int> environments,
                                   const std::string& productionScheme = "http") {
  // The look-up below uses at(), which throws std::out_of_range for a number not listed here, so a
  // new environment needs its label before hostsOf may name it. The empty label marks production.
  static const std::map<int, std::string> labels = {{1, "dev"}, {2, "test"}, {5, "pre"},    {6, "pressure"},
                                                    {8, ""},    {9, "aws"},  {10, "party"}, {16, "intl"}};
  std::map<int, std::string> out;
  for (int environment : environments) {
    const auto& label = labels.at(environment);
    const bool production = label.empty();
    out[environment] = (production ? productionScheme : std::string("http")) + "://" + name + "." +
                       (production ? std::string() : label + ".") + "campus.example";
  }
  return out;
}

Settings shippedSettings() {
  Settings s;
  s.hosts = {{1, {"http://ims.dev.campus.example", 12200}}, {2, {"http://ims.test.campus.example", 8080}},
             {5, {"http://ims.pre.campus.example", 8080}},  {8, {"http://ims.campus.example", 22200}},
             {9, {"http://ims.aws.campus.example", 8080}},  {10, {"http://ims.party.campus.example", 8080}},
             {16, {"http://ims.intl.campus.example", 8080}}};
  // Unlike the hosts above, these entries carry no scheme, because IMHostProvider hands them out
  // as they stand, without resolving or stripping them.
  s.fallbacks = {{5, {{"10.0.5.1", 8080}, {"10.0.5.2", 8080}, {"10.0.5.3", 8080}}},
                 {8,
                  {{"10.0.8.1", 22200},
                   {"10.0.8.2", 22200},
                   {"10.0.8.3", 22200},
                   {"10.0.8.4", 22200},
                   {"10.0.8.5", 22200},
                   {"10.0.8.6", 22200}}}};
  s.services[Service::Friends] = hostsOf("im-friends", {1, 2, 5, 8, 9, 10, 16});
  s.services[Service::Groups] = hostsOf("im-groups", {1, 2, 5, 8, 9, 10, 16});
  s.services[Service::CoreTool] = hostsOf("im-core", {1, 2, 5, 8, 9, 10, 16});
  s.services[Service::OfficialAccounts] = hostsOf("im-official", {1, 2, 5, 6, 8, 9, 10, 16});
  s.services[Service::Agent] = hostsOf("im-agent", {1, 2, 5, 8, 9, 10, 16});
  s.services[Service::Tool] = hostsOf("im-tool", {1, 2, 5, 8, 10, 16});
  s.services[Service::QRCode] = hostsOf("im-qrcode", {1, 2, 5, 6, 9, 8});
  // Environment 10 gets a copy of production's address, so changing 8 later through setServiceHost
  // leaves 10 as it is. Environment 16 has no entry here and takes whatever 8 holds at the moment
  // of the read.
  s.services[Service::QRCode][10] = s.services[Service::QRCode][8];
  s.services[Service::UserCenter] = hostsOf("uc", {1, 2, 5, 6, 8}, "https");
  // The copy includes the https scheme. Environments 9 and 16 have no entry and reach the
  // production address through the fallback in serviceHost.
  s.services[Service::UserCenter][10] = s.services[Service::UserCenter][8];
  s.services[Service::AgentBucket] = {{1, "preproduction_content_dev_avatar"},
                                      {2, "preproduction_content_tes_avatar"},
                                      {5, "preproduction_content_avatar"},
                                      {10, "im_agent_avatar"},
                                      {16, "im_agent"},
                                      {8, "product_content_im_agent_avata"},
                                      {9, "product_content_im_agent_avata"}};
  s.services[Service::GroupContentBucket] = {{1, "dev_content_im_group_file"},
                                             {2, "qa_content_im_group_file"},
                                             {5, "preproduction_content_im_group_f"},
                                             {6, "pressure_content_im_group_file"},
                                             {16, "im_group"},
                                             {8, "im_group_file"},
                                             {9, "im_group_file"},
                                             {10, "im_group_file"}};
  return s;
}

std::mutex settingsMutex;
// The callers hold settingsMutex already. A std::mutex cannot be taken twice by one thread, so
// this function must not lock it.
Settings& settings() {
  static Settings s = shippedSettings();
  plat::ResetRegistry::addOnce<&IMEnvironment::resetSettings>();
  return s;
}

std::string current(Service service) {
  return IMEnvironment::serviceHost(service, KQPComponentBase::getEnvironmnent());
}

}  // namespace

IMURL IMEnvironment::imsHost() {
  return imsHost(KQPComponentBase::getEnvironmnent());
}

IMURL IMEnvironment::imsHost(int environment) {
  std::lock_guard lock(settingsMutex);
  auto& hosts = settings().hosts;
  auto it = hosts.find(environment);
  if (it == hosts.end()) {
    IM_CORE_LOG_WARN("no access server for environment {}, using production", environment);
    it = hosts.find(kProduction);
  }
  // The defaults contain the production entry and the setters only add or replace, so the empty
  // IMURL is a last guard against dereferencing end().
  return it == hosts.end() ? IMURL{} : it->second;
}

// An environment without a list gets an empty one rather than production's, so its clients are not
// sent to production machines by way of the fallbacks.
std::vector<IMURL> IMEnvironment::fallbackHosts(int environment) {
  std::lock_guard lock(settingsMutex);
  auto it = settings().fallbacks.find(environment);
  return it == settings().fallbacks.end() ? std::vector<IMURL>{} : it->second;
}

std::string IMEnvironment::servicePath(Service service) {
  switch (service) {
    case Service::Friends:
    case Service::Tool:
      return "/v0.1";
    case Service::Groups:
      return "/v0.2";
    case Service::CoreTool:
    case Service::Agent:
      return "/v0.2/api";
    case Service::OfficialAccounts:
      return "/v1.8";
    case Service::QRCode:
      return "/v2.0";
    case Service::UserCenter:
      return "/v0.93";
    case Service::AgentBucket:
    case Service::GroupContentBucket:
      break;
  }
  return {};
}

std::string IMEnvironment::serviceHost(Service service, int environment) {
  std::string host;
  {
    std::lock_guard lock(settingsMutex);
    const auto& table = settings().services[service];
    auto it = table.find(environment);
    if (it == table.end()) {
      IM_CORE_LOG_WARN("no value for service {} in environment {}", static_cast<int>(service), environment);
      it = table.find(kProduction);
    }
    if (it != table.end()) host = it->second;
  }
  return host + servicePath(service);
}

std::string IMEnvironment::myFiendsHost() {
  return current(Service::Friends);
}
std::string IMEnvironment::myGroupHost() {
  return current(Service::Groups);
}
std::string IMEnvironment::imCoreToolHost() {
  return current(Service::CoreTool);
}
std::string IMEnvironment::myOfficialAccountsHost() {
  return current(Service::OfficialAccounts);
}
std::string IMEnvironment::imAgentHost() {
  return current(Service::Agent);
}
std::string IMEnvironment::imToolHost() {
  return current(Service::Tool);
}
std::string IMEnvironment::imQRCodeServiceHost() {
  return current(Service::QRCode);
}
std::string IMEnvironment::uccenterHost() {
  return current(Service::UserCenter);
}
std::string IMEnvironment::imAgentServiceHost() {
  return current(Service::AgentBucket);
}
std::string IMEnvironment::imGroupContentServiceHost() {
  return current(Service::GroupContentBucket);
}

void IMEnvironment::setImsHost(int environment, IMURL url) {
  std::lock_guard lock(settingsMutex);
  settings().hosts[environment] = std::move(url);
}

void IMEnvironment::setFallbackHosts(int environment, std::vector<IMURL> hosts) {
  std::lock_guard lock(settingsMutex);
  settings().fallbacks[environment] = std::move(hosts);
}

// The path is appended on each read, so a path included in the host here would appear twice in the
// result.
void IMEnvironment::setServiceHost(Service service, int environment, std::string host) {
  std::lock_guard lock(settingsMutex);
  settings().services[service][environment] = std::move(host);
}

// Replaces the whole table at once, dropping the values set for all environments and services. An
// IMHostProvider built earlier keeps the addresses it copied in its constructor.
void IMEnvironment::resetSettings() {
  std::lock_guard lock(settingsMutex);
  settings() = shippedSettings();
}
