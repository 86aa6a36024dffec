/*
 * Keeps a table of hosts per environment number and the two base addresses now in use, all in one
 * guarded state. selectEnvironment builds the bases from a table entry with the version appended,
 * and the address getters read only those bases. Changing a host therefore takes effect at the
 * next selectEnvironment, even for the environment already selected.
 */
#include "social/activity/sdk/ActivityEnvironment.h"

#include <array>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

constexpr std::size_t kEnvironments = 7;

struct State {
  std::array<ActivityEnvironment::Hosts, kEnvironments> hosts = {{
      {"https://activity.dev.vqj.jw", "https://mypage.dev.vqj.jw"},
      {"https://activity.debug.vqj.jw", "https://mypage.debug.vqj.jw"},
      {"https://activity.qa.vqj.jw", "https://mypage.qa.vqj.jw"},
      {"https://activity.beta.vqj.jw", "https://mypage.beta.vqj.jw"},
      {"https://activity.vqj.jw", "https://mypage.vqj.jw"},
      {"https://activity.aws.vqj.jw", "https://mypage.aws.vqj.jw"},
      {"https://activity.private.vqj.jw", "https://mypage.private.vqj.jw"},
  }};
  // Both bases stay empty until selectEnvironment succeeds.
  std::string activityBase;
  std::string myPageBase;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  plat::ResetRegistry::addOnce<&ActivityEnvironment::reset>();
  return s;
}

bool known(std::int64_t environment) {
  // Environment numbers index the hosts table directly: 0 to 6 pass, while -1 and 7 are refused.
  return environment >= 0 && environment < static_cast<std::int64_t>(kEnvironments);
}

}  // namespace

ActivityEnvironment::Hosts ActivityEnvironment::hostsOfEnvironment(std::int64_t environment) {
  if (!known(environment)) return {};
  return state().with([&](State& s) { return s.hosts[static_cast<std::size_t>(environment)]; });
}

bool ActivityEnvironment::setHostsOfEnvironment(std::int64_t environment, Hosts hosts) {
  if (!known(environment)) return false;
  state().with([&](State& s) { s.hosts[static_cast<std::size_t>(environment)] = std::move(hosts); });
  return true;
}

bool ActivityEnvironment::selectEnvironment(std::int64_t environment) {
  if (!known(environment)) return false;
  state().with([&](State& s) {
    const Hosts& hosts = s.hosts[static_cast<std::size_t>(environment)];
    s.activityBase = hosts.activity + "/" + kActivityVersion;
    s.myPageBase = hosts.myPage + "/" + kMyPageVersion;
  });
  return true;
}

std::string ActivityEnvironment::activityBaseAddress() {
  return state().with([](State& s) { return s.activityBase; });
}

std::string ActivityEnvironment::myPageBaseAddress() {
  return state().with([](State& s) { return s.myPageBase; });
}

void ActivityEnvironment::reset() {
  // Puts back the built-in hosts and empties both bases, so an environment has to be selected
  // again before addresses are built.
  state().set(State{});
}
