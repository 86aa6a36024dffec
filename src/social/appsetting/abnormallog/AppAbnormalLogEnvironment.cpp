/*
 * Holds one process-wide table from environment number to base address, reached through a guard so
 * that each read or write runs as one step. The table starts from defaults() and returns to it on
 * reset.
 */
#include "social/appsetting/abnormallog/AppAbnormalLogEnvironment.h"

#include <map>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

std::map<int, std::string> defaults() {
  return {{1, "https://oqxlog.dev.vqj.jw/v0.1"}, {2, "https://oqxlog.debug.vqj.jw/v0.1"},
          {6, "https://oqxlog.qa.vqj.jw/v0.1"},  {7, "https://oqxlog.vqj.jw/v0.1"},
          {8, "https://oqxlog.vqj.jw/v0.1"},     {10, "https://oqxlog.aws.vqj.jw/v0.1"}};
}

plat::Guarded<std::map<int, std::string>>& addresses() {
  static plat::Guarded<std::map<int, std::string>> table(defaults());
  plat::ResetRegistry::addOnce<&AppAbnormalLogEnvironment::reset>();
  return table;
}

}  // namespace

// Uses find, so asking for an unlisted number adds no entry. The result is a copy, and no
// reference into the table outlives the guard.
std::string AppAbnormalLogEnvironment::baseAddressOfEnvironment(int environment) {
  return addresses().with([&](std::map<int, std::string>& table) {
    const auto it = table.find(environment);
    return it == table.end() ? std::string() : it->second;
  });
}

void AppAbnormalLogEnvironment::setBaseAddressOfEnvironment(int environment, std::string address) {
  addresses().with([&](std::map<int, std::string>& table) { table[environment] = std::move(address); });
}

// Replaces the whole table, which also drops numbers added by the setter.
void AppAbnormalLogEnvironment::reset() {
  addresses().set(defaults());
}
