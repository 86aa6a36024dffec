/*
 * Answers lookups from maps and flags that a test fills in directly, so a page can be driven
 * without a server. A call that goes through pass first records its journal line, may then wait at
 * the gate, and only afterwards locks the mutex and reads its answer. A held call therefore
 * answers with the data as it stands after the gate opens, not as it stood when the call came in.
 * Static builders make the organisations, nodes and users to put into the maps.
 */
#pragma once
// A scripted organisation: nodes and users by node id, the virtual organisation's organisations
// by parent and by search key, errors per call, and a gate that holds one kind of call (bounded)
// until the test opens it. Every call is journalled with the thread it ran on.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/ui/addressbook/OrganizationSDK.h"
#include "platform/dispatch/DispatchQueue.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

class FakeOrganizationSDK : public OrganizationSDK {
 public:
  std::shared_ptr<UCOrganization> currentOrganization() override {
    // pass locks the same non-recursive mutex, so it has to return before this lock is taken; the
    // other way round the call would deadlock on itself.
    pass("currentOrganization");
    std::lock_guard lock(mutex);
    return own;
  }
  std::shared_ptr<UCOrganization> currentNodeOrganization(plat::Error* error) override {
    pass("currentNodeOrganization");
    std::lock_guard lock(mutex);
    // The error is written only when there is no organisation and the test has set one; with own
    // null and nodeOrganizationError empty the caller gets null and an untouched error.
    if (!own && error && nodeOrganizationError) *error = *nodeOrganizationError;
    return own;
  }
  // This and virtualOrganizationName skip pass, so they leave no journal line and cannot be held
  // at the gate.
  bool isAuthenticated() override { return authenticated; }
  std::optional<std::string> virtualOrganizationName() override {
    std::lock_guard lock(mutex);
    return vorgName;
  }
  std::optional<Organizations> subOrganizations(std::uint64_t parentId, plat::Error* error) override {
    pass("subOrganizations " + std::to_string(parentId));
    std::lock_guard lock(mutex);
    // Without a virtual organisation the answer is nullopt with error left alone, unlike a failing
    // parent, which also fills error. An unlisted parent gives a present but empty list, since
    // operator[] creates the entry.
    if (!vorgName) return std::nullopt;
    if (failingParents.count(parentId)) return fail(error);
    return children[parentId];
  }
  std::optional<Organizations> searchOrganizations(const std::string& key, std::int64_t size,
                                                   std::int64_t page, plat::Error* error) override {
    // size and page only reach the journal; all matches for the key are returned whatever page is
    // asked for.
    pass("searchOrganizations " + key + " " + std::to_string(size) + " " + std::to_string(page));
    std::lock_guard lock(mutex);
    if (!vorgName) return std::nullopt;
    if (searchFails) return fail(error);
    Organizations found;
    for (const auto& org : organizationsMatching[key])
      found.push_back(org);
    return found;
  }
  std::optional<Nodes> subNodes(UCOrganization& organization, plat::Error* error) override {
    // Journalled as rootNodes, so count can tell this overload from the one for a node;
    // organisation 7 with enableIncrementUpdate gives "rootNodes 7 increment".
    pass("rootNodes " + std::to_string(organization.orgId) +
         (organization.enableIncrementUpdate ? " increment" : ""));
    std::lock_guard lock(mutex);
    if (rootError) return fail(error);
    return rootNodes[organization.orgId];
  }
  std::optional<Nodes> subNodes(UCOrgNode& node, plat::Error* error) override {
    pass("subNodes " + std::to_string(node.nodeId));
    std::lock_guard lock(mutex);
    if (failingNodes.count(node.nodeId)) return fail(error);
    return nodes[node.nodeId];
  }
  std::optional<Users> users(UCOrgNode& node, plat::Error* error) override {
    pass("users " + std::to_string(node.nodeId));
    std::lock_guard lock(mutex);
    (void)error;
    return nodeUsers[node.nodeId];
  }
  std::optional<Users> searchUsers(UCOrganization& organization, const std::string& key, std::int64_t size,
                                   std::uint64_t page, plat::Error* error) override {
    pass("searchUsers " + std::to_string(organization.orgId) + " " + key + " " + std::to_string(size) + " " +
         std::to_string(page));
    std::lock_guard lock(mutex);
    if (userSearchFails) return fail(error);
    Users all;
    for (const auto& user : usersMatching[key])
      all.push_back(user);
    Users pageRows;
    // Pages count from 0: with size 2 and five matches, page 1 starts at index 2 and gives rows 2
    // and 3, page 2 gives the last one, and page 3 a present but empty list.
    for (std::size_t i = page * static_cast<std::size_t>(size);
         i < all.size() && pageRows.size() < static_cast<std::size_t>(size); ++i)
      pageRows.push_back(all[i]);
    return pageRows;
  }

  static std::shared_ptr<UCOrganization> organization(std::uint64_t id, const std::string& fullName,
                                                      const plat::Value& extra = plat::Value()) {
    auto org = std::make_shared<UCOrganization>();
    org->orgId = id;
    org->orgFullName = fullName;
    org->orgName = "short" + std::to_string(id);
    org->orgExinfo = extra;
    return org;
  }
  static std::shared_ptr<UCOrgNode> node(std::uint64_t id, const std::string& name, std::uint64_t users = 0) {
    auto n = std::make_shared<UCOrgNode>();
    n->nodeId = id;
    n->nodeName = name;
    n->userAmount = users;
    return n;
  }
  static std::shared_ptr<UCUser> user(std::uint64_t uid, const std::string& name,
                                      const std::string& code = "", const std::string& department = "") {
    auto u = std::make_shared<UCUser>();
    u->setUid(uid);
    u->setNickName(name);
    plat::Value extra = plat::Value::dictionary();
    if (!code.empty()) extra.set("org_user_code", code);
    if (!department.empty()) extra.set("node_name", department);
    u->setOrgExInfo(extra);
    return u;
  }

  // Holds the next call whose journal line starts with `prefix` until openGate().
  void gate(const std::string& prefix) {
    std::lock_guard lock(mutex);
    gatePrefix = prefix;
    gateReached = false;
    callGate = support::Gate();
  }
  bool waitUntilGateReached() {
    std::unique_lock lock(mutex);
    return support::waitBounded(changed, lock, std::chrono::seconds(10), [&] { return gateReached; });
  }
  void openGate() {
    std::lock_guard lock(mutex);
    callGate.open();
  }
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex);
    return journal;
  }
  // Matches whole journal lines, not prefixes. It takes no lock itself because calls() does.
  std::size_t count(const std::string& what) {
    const auto all = calls();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), what));
  }
  void clearCalls() {
    std::lock_guard lock(mutex);
    journal.clear();
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::shared_ptr<UCOrganization> own;
  std::optional<plat::Error> nodeOrganizationError;
  bool authenticated = true;
  std::optional<std::string> vorgName;
  std::map<std::uint64_t, Organizations> children;
  std::set<std::uint64_t> failingParents;
  std::map<std::string, Organizations> organizationsMatching;
  bool searchFails = false;
  std::map<std::uint64_t, Nodes> rootNodes;
  bool rootError = false;
  std::map<std::uint64_t, Nodes> nodes;
  std::set<std::uint64_t> failingNodes;
  std::map<std::uint64_t, Users> nodeUsers;
  std::map<std::string, Users> usersMatching;
  bool userSearchFails = false;
  std::vector<std::string> journal;
  std::string gatePrefix;
  bool gateReached = false;
  support::Gate callGate{true};
  // Stays true once a call through pass ran on the main thread; clearCalls does not reset it.
  bool mainThreadCall = false;

 private:
  static std::nullopt_t fail(plat::Error* error) {
    if (error) *error = HTTPOperationHelper::errorWithCode("IMSDK/LOOKUP_FAILED");
    return std::nullopt;
  }
  void pass(const std::string& what) {
    // Starts open, so a call that does not match the gate runs straight on.
    support::Gate hold{true};
    {
      std::lock_guard lock(mutex);
      if (plat::isMainThread()) mainThreadCall = true;
      journal.push_back(what);
      if (!gatePrefix.empty() && what.rfind(gatePrefix, 0) == 0) {
        // Clearing the prefix makes the gate catch one call only; later calls with the same start
        // pass freely.
        gatePrefix.clear();
        gateReached = true;
        hold = callGate;
        changed.notify_all();
      }
    }
    // The wait comes after the lock is released; otherwise openGate, which needs the mutex, could
    // never let the call go.
    hold.wait();
  }
};
