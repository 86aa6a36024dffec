/*
 * Serves the user-centre HTTP API from a seed that is never altered, with an overlay of changes on
 * top. A handler that needs a signature checks it before path and body, finds users through
 * lookups that lay the overlay over the seed, and saves the whole overlay after a change, before
 * it answers. One mutex guards the overlay and is not recursive: methods ending in Locked expect
 * it held, while the other lookups take it themselves and must not be called under it.
 * Construction loads the state, adds the routes and then listens; destruction stops the server
 * first.
 */
#include "devbackend/DevUserCenter.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "devbackend/DevHttp.h"
#include "devbackend/DevStateFile.h"
#include "usercenter/sdk/UCHelper.h"

namespace {

using json = nlohmann::json;

}  // namespace

// Stands on the heap behind impl_, so the pointer captured by the route handlers stays good while
// the server runs. The seed and the sessions are held by reference and have to outlive it.
struct DevUserCenter::Impl {
  const DevSeed& seed;
  DevSessions& sessions;
  DevHttpServer http;

  // What people changed of the seed: the accounts registered here (signing in with the mobile
  // number), passwords reset (as the salted digest the client sends), nicknames, mobile numbers
  // and the identity chosen of those a user has. Kept in the state file with every change.
  static constexpr std::uint64_t kFirstRegisteredUid = 2001;
  static constexpr const char* kWhat = "user-centre state";
  const std::filesystem::path stateFile;
  // Guards registered and the four maps below. It is mutable because the const lookups lock it
  // too.
  mutable std::mutex mutex;
  // In uid order without gaps: the account at index i has uid kFirstRegisteredUid + i, so index 0
  // is 2001 and index 2 is 2003. Erasing the first of three would leave a size of 2, and the next
  // registration would be given 2003 again.
  std::vector<DevUser> registered;
  // Keyed by uid, like the three maps after it. No entry means the value in the user's own record
  // stands. A registered account has a digest here from the start, since its record carries no
  // password.
  std::map<std::uint64_t, std::string> digests;
  std::map<std::uint64_t, std::string> nickNames;
  std::map<std::uint64_t, std::string> mobiles;
  std::map<std::uint64_t, std::uint64_t> chosenNodes;
  // Told, after the lock, of a user whose record changed.
  std::function<void(std::uint64_t uid)> recordChanged;

  Impl(const DevSeed& s, DevSessions& store, std::filesystem::path file)
      : seed(s), sessions(store), stateFile(std::move(file)) {
    // Runs before the server listens, so it takes no lock. If it throws, construction fails and
    // nothing is served.
    load();
  }

  // Call with the mutex held, after every change.
  void saveLocked() const {
    // The whole overlay is written each time, not just the change. A registered account's row
    // holds only its uid, login name and first mobile number; its digest and nickname go out with
    // the maps.
    json users = json::array();
    for (const auto& u : registered)
      users.push_back({{"uid", u.uid}, {"login_name", u.loginName}, {"mobile", u.mobile}});
    // JSON object keys are strings, so uid 2001 is written as "2001" and load turns it back with
    // stoull. The lambda is generic because chosenNodes holds numbers and the other maps hold
    // text.
    const auto byUid = [](const auto& map) {
      json out = json::object();
      for (const auto& [uid, value] : map)
        out[std::to_string(uid)] = value;
      return out;
    };
    // load asks for these same keys and this version, so a change to either has to be made in both
    // places.
    DevStateFile::save(stateFile,
                       {{"version", 1},
                        {"registered", users},
                        {"digests", byUid(digests)},
                        {"nick_names", byUid(nickNames)},
                        {"mobiles", byUid(mobiles)},
                        {"chosen_nodes", byUid(chosenNodes)}},
                       kWhat);
  }

  void load() {
    const auto state = DevStateFile::load(stateFile, kWhat, 1);
    // With no state to load, the maps stay empty and every user stands as seeded.
    if (!state) return;
    try {
      for (const auto& u : state->at("registered")) {
        DevUser user;
        user.uid = u.at("uid").get<std::uint64_t>();
        user.loginName = u.at("login_name").get<std::string>();
        user.mobile = u.at("mobile").get<std::string>();
        // registered.size() is the index this entry is about to get, so the second entry must
        // carry 2002. Accepting a gap or a swap would break the rule registerUser takes its next
        // uid from.
        if (user.uid != kFirstRegisteredUid + registered.size())
          throw DevStateFile::unreadable(stateFile, kWhat, "registered holds an account out of order");
        registered.push_back(std::move(user));
      }
      // Fills one map from the object under the key. The value type comes from the map itself, so
      // one lambda reads both text and node numbers. at throws on a missing key, so each section
      // must be in the file, even when it is empty.
      const auto read = [&](const char* key, auto& map) {
        for (const auto& [uid, value] : state->at(key).items())
          map[std::stoull(uid)] = value.template get<typename std::decay_t<decltype(map)>::mapped_type>();
      };
      read("digests", digests);
      read("nick_names", nickNames);
      read("mobiles", mobiles);
      read("chosen_nodes", chosenNodes);
    } catch (const std::runtime_error&) {
      // A runtime_error passes on as it is. The JSON library's errors and those of stoull derive
      // from other classes, so they reach the next handler, which turns them into the state file's
      // own error.
      throw;
    } catch (const std::exception& e) {
      throw DevStateFile::unreadable(stateFile, kWhat, e.what());
    }
  }

  // The user as it stands now; call with the mutex held.
  std::optional<DevUser> userLocked(const DevUser* found) const {
    if (!found) return std::nullopt;
    // Only this copy is altered, so the seed and registered keep what they started with. Three
    // fields are overlaid; a changed password is not among them and is found by digestOf.
    DevUser user = *found;
    if (const auto nick = nickNames.find(user.uid); nick != nickNames.end()) user.nickName = nick->second;
    if (const auto mobile = mobiles.find(user.uid); mobile != mobiles.end()) user.mobile = mobile->second;
    if (const auto node = chosenNodes.find(user.uid); node != chosenNodes.end()) user.nodeId = node->second;
    return user;
  }
  // Judged as the user stands now: a changed mobile number is the one that counts. Call with the
  // mutex held.
  std::optional<DevUser> userWhereLocked(const std::function<bool(const DevUser&)>& is) const {
    // Seeded users are tried before registered ones and the first match wins. now can be
    // dereferenced untested, because userLocked is empty only for a null pointer. The predicate
    // runs under the mutex, so it must not call a lookup that locks.
    for (const auto& user : seed.users)
      if (auto now = userLocked(&user); is(*now)) return now;
    for (const auto& user : registered)
      if (auto now = userLocked(&user); is(*now)) return now;
    return std::nullopt;
  }
  std::optional<DevUser> userWhere(const std::function<bool(const DevUser&)>& is) const {
    const std::lock_guard lock(mutex);
    return userWhereLocked(is);
  }
  // The account a number is taken by: the one that has it as its mobile number now, or signs in
  // with it. Call with the mutex held, and change what it judges under the same hold.
  std::optional<DevUser> holderOfNumberLocked(const std::string& number) const {
    // Both fields count. An account registered with "111" that moves to "222" has the login name
    // "111" and the mobile number "222", so neither is free for others; if "111" were, a second
    // account could get the same login name.
    return userWhereLocked([&](const DevUser& u) { return u.mobile == number || u.loginName == number; });
  }
  std::optional<DevUser> userById(std::uint64_t uid) const {
    return userWhere([&](const DevUser& u) { return u.uid == uid; });
  }
  // The seeded members of the organisation as their records stand now: a changed nickname is the
  // one the organisation lists and finds. Each stays where the seed puts her in the tree (a chosen
  // identity is the node she works in, not the only one she belongs to).
  std::vector<DevUser> members() const {
    const std::lock_guard lock(mutex);
    std::vector<DevUser> now;
    for (const auto& user : seed.users) {
      // The copy may carry a chosen node, so the next line puts the seed's node back. Accounts in
      // registered are not part of this list.
      now.push_back(*userLocked(&user));
      now.back().nodeId = user.nodeId;
    }
    return now;
  }
  std::optional<DevUser> userByMobile(const std::string& mobile) const {
    // A request without a number reads as an empty one, which would otherwise match the first user
    // who has no mobile number.
    if (mobile.empty()) return std::nullopt;
    return userWhere([&](const DevUser& u) { return u.mobile == mobile; });
  }
  std::optional<DevUser> userByLogin(const std::string& name) const {
    return userWhere([&](const DevUser& u) { return u.loginName == name; });
  }
  // The salted digest a sign-in must carry.
  std::string digestOf(const DevUser& user) const {
    {
      // Locks for itself, so callers must not hold the mutex. The hold ends before the seed's
      // password is hashed below.
      const std::lock_guard lock(mutex);
      if (const auto reset = digests.find(user.uid); reset != digests.end()) return reset->second;
    }
    // Reached only when no digest is kept for the user. If hashing fails the result is empty,
    // which signIn does not accept from a client.
    return stringByEncryptSaltMD5WithPasswordContent(user.password).value_or("");
  }
  bool codeIsRight(const json& request) const {
    // An empty seed code matches nothing. Without the first test, a request with no mobile_code
    // would read as empty and pass.
    return !seed.smsCode.empty() && request.value("mobile_code", std::string()) == seed.smsCode;
  }

  json tokenJSON(const DevToken& token) const {
    // server_time goes along so that a client can measure expires_at against the server's clock
    // instead of its own.
    return {{"user_id", token.uid},
            {"access_token", token.accessToken},
            {"refresh_token", token.refreshToken},
            {"mac_key", token.macKey},
            {"mac_algorithm", "hmac-sha-256"},
            {"expires_at", isoTime(token.expiresAt)},
            {"server_time", isoTime(sessions.now())}};
  }

  json userJSON(const DevUser& user) const {
    // real_name is the nickname as it stands now, so a rename shows in both places.
    json org = {{"org_id", seed.orgId}, {"org_name", seed.orgName}, {"real_name", user.nickName}};
    // Node 0 means no node, and the keys are then left out instead of sent as 0. A node the seed
    // does not list keeps its node_id but gets no node_name.
    if (user.nodeId != 0) {
      org["node_id"] = user.nodeId;
      for (const auto& node : seed.nodes)
        if (node.nodeId == user.nodeId) org["node_name"] = node.nodeName;
    }
    // node_items is sent only when there is a choice, that is from two identities up. An identity
    // for which the seed has no node is passed over.
    if (user.identities.size() > 1) {
      json items = json::array();
      for (const auto id : user.identities)
        for (const auto& node : seed.nodes)
          if (node.nodeId == id)
            items.push_back(
                {{"node_id", id}, {"node_name", node.nodeName}, {"node_full_name", fullNameOf(node)}});
      org["node_items"] = items;
    }
    return {{"user_id", user.uid},
            {"user_name", user.loginName},
            {"nick_name", user.nickName},
            {"org_exinfo", org},
            {"realm_exinfo", json::object()}};
  }

  // The node's path from the organisation's top, its levels parted by "|".
  std::string fullNameOf(const DevOrgNode& node) const {
    // Built from the bottom up, each parent put in front: "1A" under "Grade 1" under "School",
    // whose parent is 0, gives "School|Grade 1|1A".
    std::vector<std::string> levels{node.nodeName};
    std::uint64_t parent = node.parentId;
    // The depth limit ends the walk if parents form a ring, since a proper path has no more levels
    // than there are nodes. A parent the seed does not list ends it as well, and the path then
    // starts at the last node found.
    for (std::size_t depth = 0; parent != 0 && depth < seed.nodes.size(); ++depth) {
      const auto up = std::find_if(seed.nodes.begin(), seed.nodes.end(),
                                   [&](const DevOrgNode& n) { return n.nodeId == parent; });
      if (up == seed.nodes.end()) break;
      levels.insert(levels.begin(), up->nodeName);
      parent = up->parentId;
    }
    std::string path;
    for (const auto& level : levels)
      path += (path.empty() ? "" : "|") + level;
    return path;
  }

  // A result of 0 means the refusal is already written to out, so the caller returns without
  // answering.
  std::uint64_t signedUser(const httplib::Request& in, httplib::Response& out) const {
    return DevHttp::signedUser(sessions, in, out);
  }

  std::optional<json> body(const httplib::Request& in, httplib::Response& out) const {
    // The false argument makes parse return a discarded value instead of throwing. Arrays and
    // plain values are refused as well, because value throws on anything but an object. An empty
    // result means the refusal is written.
    auto parsed = json::parse(in.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "the body is no JSON object", sessions.now());
      return std::nullopt;
    }
    return parsed;
  }

  void signIn(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    const std::string name = request->value("login_name", std::string());
    const std::string digest = request->value("password", std::string());
    const auto user = userByLogin(name);
    if (!user) return DevHttp::refuse(out, 400, "UC/ACCOUNT_NOT_EXIST", "no such account", sessions.now());
    // The client sends a digest, which is compared as text. An empty one is refused up front
    // because digestOf gives empty text when hashing fails, and a request without a password would
    // then equal it.
    if (digest.empty() || digestOf(*user) != digest)
      return DevHttp::refuse(out, 400, "UC/PASSWORD_NOT_CORRECT", "the password is not correct",
                             sessions.now());
    DevHttp::answer(out, 201, tokenJSON(sessions.issue(user->uid)));
  }

  // A new account for a mobile number no account has, with the seed's code; it signs in with
  // the number as its login name.
  void registerUser(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    const std::string mobile = request->value("mobile", std::string());
    const std::string digest = request->value("password", std::string());
    if (mobile.empty() || digest.empty())
      return DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "no mobile number or password", sessions.now());
    if (!codeIsRight(*request))
      return DevHttp::refuse(out, 400, "UC/SMS_INVALID", "the code is not correct", sessions.now());
    // One hold covers the check, the uid taken from the size and the insert. If it were split, two
    // requests could both find the number free, or both be given 2001.
    const std::lock_guard lock(mutex);
    if (holderOfNumberLocked(mobile))
      return DevHttp::refuse(out, 400, "UC/PHONE_HAS_REGISTER", "the mobile number has an account",
                             sessions.now());
    DevUser user;
    user.uid = kFirstRegisteredUid + registered.size();
    user.loginName = mobile;
    user.mobile = mobile;
    // The record itself gets no password, so the account can sign in only through this entry,
    // which digestOf finds first.
    digests[user.uid] = digest;
    registered.push_back(user);
    saveLocked();
    DevHttp::answer(out, 201, userJSON(user));
  }

  void resetPassword(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    const std::string digest = request->value("new_password", std::string());
    if (digest.empty())
      return DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "no new password", sessions.now());
    // Looks at the number the user has now: after a change from "111" to "222", only "222" finds
    // the account here.
    const auto user = userByMobile(request->value("mobile", std::string()));
    if (!user) return DevHttp::refuse(out, 400, "UC/ACCOUNT_NOT_EXIST", "no such account", sessions.now());
    if (!codeIsRight(*request))
      return DevHttp::refuse(out, 400, "UC/SMS_INVALID", "the code is not correct", sessions.now());
    {
      // Held for the write alone, since userByMobile above has to take the mutex itself. The new
      // digest outranks the seed's password from here on, also after a restart, as it is saved at
      // once.
      const std::lock_guard lock(mutex);
      digests[user->uid] = digest;
      saveLocked();
    }
    DevHttp::answer(out, 200, json::object());
  }

  // The signed-in user of the address, or 0 with the refusal answered: nobody changes another.
  std::uint64_t ownUser(const httplib::Request& in, httplib::Response& out, const char* what) const {
    const std::uint64_t uid = signedUser(in, out);
    if (uid == 0) return 0;
    // Compared as text, so the path must spell the uid as to_string does: "07" is not user 7. The
    // route's first group has to be the user for this to work.
    if (in.matches[1] != std::to_string(uid)) {
      DevHttp::refuse(out, 403, "UC/AUTH_DENIED", std::string("a user changes only their own ") + what,
                      sessions.now());
      return 0;
    }
    return uid;
  }

  // A new mobile number, confirmed by the code sent to it, that no other account has.
  void changeMobile(const httplib::Request& in, httplib::Response& out) {
    const std::uint64_t uid = ownUser(in, out, "mobile number");
    if (uid == 0) return;
    const auto request = body(in, out);
    if (!request) return;
    const std::string mobile = request->value("new_mobile", std::string());
    if (mobile.empty())
      return DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "no new mobile number", sessions.now());
    if (!codeIsRight(*request))
      return DevHttp::refuse(out, 400, "UC/SMS_INVALID", "the code is not correct", sessions.now());
    std::optional<DevUser> changed;
    {
      const std::lock_guard lock(mutex);
      // Comparing the holder's uid lets users send the number they already have, or go back to the
      // one that is their login name. Check and change share one hold, so no other request can
      // take the number in between.
      if (const auto holder = holderOfNumberLocked(mobile); holder && holder->uid != uid)
        return DevHttp::refuse(out, 400, "UC/PHONE_HAS_REGISTER", "the mobile number has an account",
                               sessions.now());
      mobiles[uid] = mobile;
      saveLocked();
      // Read back with the Locked lookup, because userById would lock the mutex this thread
      // already holds.
      changed = userWhereLocked([&](const DevUser& u) { return u.uid == uid; });
    }
    DevHttp::answer(out, 200, userJSON(*changed));
  }

  // A new password, given the one the user has now (both as the salted digest).
  void changePassword(const httplib::Request& in, httplib::Response& out) {
    const std::uint64_t uid = ownUser(in, out, "password");
    if (uid == 0) return;
    const auto request = body(in, out);
    if (!request) return;
    const std::string digest = request->value("new_password", std::string());
    if (digest.empty())
      return DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "no new password", sessions.now());
    const auto user = userById(uid);
    // digestOf prefers a kept digest, so after a reset the old password asked for here is the
    // reset one, not the seed's. Both calls lock for themselves and so come before the hold below.
    if (!user || request->value("old_password", std::string()) != digestOf(*user))
      return DevHttp::refuse(out, 400, "UC/PASSWORD_NOT_CORRECT", "the password is not correct",
                             sessions.now());
    {
      const std::lock_guard lock(mutex);
      digests[uid] = digest;
      saveLocked();
    }
    DevHttp::answer(out, 200, json::object());
  }

  // The signed-in user's own record only: nobody renames another.
  void changeUser(const httplib::Request& in, httplib::Response& out) {
    const std::uint64_t uid = signedUser(in, out);
    if (uid == 0) return;
    if (in.matches[1] != std::to_string(uid))
      return DevHttp::refuse(out, 403, "UC/AUTH_DENIED", "a user changes only their own record",
                             sessions.now());
    const auto request = body(in, out);
    if (!request) return;
    // No other key of the body is read. A body without nick_name, such as {}, changes nothing and
    // is answered with the record as it stands.
    if (request->contains("nick_name")) {
      const auto& nick = (*request)["nick_name"];
      if (!nick.is_string() || nick.get<std::string>().empty())
        return DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "the nickname is empty", sessions.now());
      {
        const std::lock_guard lock(mutex);
        nickNames[uid] = nick.get<std::string>();
        saveLocked();
      }
      // Called after the hold ends, so that the callback can ask DevUserCenter::user, which locks
      // the same mutex. It runs on the thread serving this request, and the answer waits for it.
      if (recordChanged) recordChanged(uid);
    }
    DevHttp::answer(out, 200, userJSON(*userById(uid)));
  }

  // The identity a user works in, one of the nodes the user has.
  void chooseNode(const httplib::Request& in, httplib::Response& out) {
    const std::uint64_t uid = signedUser(in, out);
    // The short circuit keeps it to one refusal: the organisation is not judged once signedUser
    // has refused. Group 1 of this route is the organisation, so the user is group 2.
    if (uid == 0 || otherOrganization(in, out)) return;
    if (in.matches[2] != std::to_string(uid))
      return DevHttp::refuse(out, 403, "UC/AUTH_DENIED", "a user chooses only their own identity",
                             sessions.now());
    const auto request = body(in, out);
    if (!request) return;
    const auto user = userById(uid);
    const auto& node = (*request)["node_id"];
    // A missing key, a string such as "12" or a negative number all become 0, and 0 then has to be
    // among the identities like any other node.
    const std::uint64_t chosen = node.is_number_unsigned() ? node.get<std::uint64_t>() : 0;
    if (!user ||
        std::find(user->identities.begin(), user->identities.end(), chosen) == user->identities.end())
      return DevHttp::refuse(out, 400, "UC/NODE_NOT_EXIST", "the node is none of the user's identities",
                             sessions.now());
    {
      const std::lock_guard lock(mutex);
      chosenNodes[uid] = chosen;
      saveLocked();
    }
    DevHttp::answer(out, 200, userJSON(*userById(uid)));
  }

  // The code is never sent: every mobile the seed knows takes the seed's one code.
  void sendSmsCode(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    // Whether the number has an account is not asked here, because registerUser needs a code for a
    // number that has none.
    if (request->value("mobile", std::string()).empty())
      return DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "no mobile number", sessions.now());
    DevHttp::answer(out, 201, json::object());
  }

  void smsSignIn(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    const auto user = userByMobile(request->value("mobile", std::string()));
    if (!user) return DevHttp::refuse(out, 400, "UC/ACCOUNT_NOT_EXIST", "no such account", sessions.now());
    // This request carries its code as smsCode, not mobile_code, so codeIsRight cannot judge it.
    // Its rule that an empty seed code matches nothing is repeated here.
    const std::string code = request->value("smsCode", std::string());
    if (seed.smsCode.empty() || code != seed.smsCode)
      return DevHttp::refuse(out, 400, "UC/SMS_INVALID", "the code is not correct", sessions.now());
    DevHttp::answer(out, 201, tokenJSON(sessions.issue(user->uid)));
  }

  void validate(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    const auto token = sessions.byAccessToken(in.matches[1]);
    if (!token) return DevHttp::refuse(out, 401, "UC/AUTH_INVALID_TOKEN", "no such token", sessions.now());
    DevHttp::answer(out, 200, tokenJSON(*token));
  }

  void refresh(const httplib::Request& in, httplib::Response& out) {
    // No signature is asked for: the refresh token in the path is what counts, so a client whose
    // access token has run out can still renew.
    const auto token = sessions.refresh(in.matches[1]);
    if (!token)
      return DevHttp::refuse(out, 400, "UC/TOKEN_REFRESH_FAILURE", "no such refresh token", sessions.now());
    DevHttp::answer(out, 201, tokenJSON(*token));
  }

  void deleteToken(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    // The outcome of revoke is not looked at; the answer is the same empty object either way.
    sessions.revoke(in.matches[1]);
    DevHttp::answer(out, 200, json::object());
  }

  void user(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    std::uint64_t uid = 0;
    try {
      // The route lets only digits through, so stoull fails only on a number too large for 64
      // bits. It then becomes 0, which stands for no user.
      uid = std::stoull(in.matches[1].str());
    } catch (const std::exception&) {
      uid = 0;
    }
    const auto found = userById(uid);
    if (!found) return DevHttp::refuse(out, 404, "UC/USER_NOT_EXIST", "no such user", sessions.now());
    DevHttp::answer(out, 200, userJSON(*found));
  }

  void orgNode(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    const std::string org = in.matches[1], node = in.matches[2];
    // Organisation and node are compared as text in one test, so another organisation is answered
    // as a missing node too. Node 0 gets no special treatment here, unlike in pathNode.
    for (const auto& n : seed.nodes)
      if (org == std::to_string(seed.orgId) && node == std::to_string(n.nodeId))
        return DevHttp::answer(out, 200, nodeJSON(n));
    DevHttp::refuse(out, 404, "UC/NODE_NOT_EXIST", "no such node", sessions.now());
  }

  // A member as the organisation's lists give it: flat, the organisation's facts under "org"
  // (which the client's list cache keeps as "org__" columns).
  json memberJSON(const DevUser& user) const {
    // The same facts as in userJSON under another key and without the names of organisation and
    // node. Here too, node 0 leaves node_id out.
    json org = {{"org_id", seed.orgId}, {"real_name", user.nickName}};
    if (user.nodeId != 0) org["node_id"] = user.nodeId;
    return {{"user_id", user.uid}, {"user_name", user.loginName}, {"nick_name", user.nickName}, {"org", org}};
  }

  // A node as the organisation's lists give it: flat, as the client's list cache keeps rows.
  json listedNodeJSON(const DevOrgNode& n) const {
    return {
        {"node_id", n.nodeId}, {"parent_id", n.parentId}, {"org_id", seed.orgId}, {"node_name", n.nodeName}};
  }

  json nodeJSON(const DevOrgNode& n) const {
    return {{"node_id", n.nodeId},     {"parent_id", n.parentId},       {"org_id", seed.orgId},
            {"node_name", n.nodeName}, {"node_exinfo", json::object()}, {"org_exinfo", json::object()}};
  }

  // The rows a page of a list asks for ("$offset", "$limit"; a negative limit asks for all),
  // with the count of all.
  static json page(const httplib::Request& in, const std::vector<json>& all) {
    // Text that is no number counts as an absent parameter, so "$limit=abc" gives the default of
    // 20. Signed parsing is needed because a negative limit has a meaning here.
    const auto number = [&](const char* key, long long otherwise) {
      try {
        return in.has_param(key) ? std::stoll(in.get_param_value(key)) : otherwise;
      } catch (const std::exception&) {
        return otherwise;
      }
    };
    // Raised to 0 before the cast, since -1 as an unsigned size would be a huge offset and give no
    // rows.
    const auto offset = static_cast<std::size_t>(std::max(0LL, number("$offset", 0)));
    const long long asked = number("$limit", 20);
    const std::size_t limit = asked < 0 ? all.size() : static_cast<std::size_t>(asked);
    json items = json::array();
    // With 45 rows, an offset of 40 and a limit of 20, this gives rows 40 to 44 and a count of 45.
    // A limit of 0 or an offset past the end gives no items but still the full count.
    for (std::size_t i = offset; i < all.size() && items.size() < limit; ++i)
      items.push_back(all[i]);
    return {{"items", items}, {"count", all.size()}};
  }

  static std::string lowered(std::string text) {
    // tolower is undefined for negative values other than EOF, and a char above 127 can be
    // negative, hence the unsigned char. In the default C locale only ASCII letters change, so the
    // bytes of Chinese names stay as they are.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }

  // Whether the node is the one asked for or lies below it (0 is the organisation's root).
  bool within(std::uint64_t nodeId, std::uint64_t top) const {
    // Climbs from the node through its parents. With 5 under 2 under 0, top 2 is met at the second
    // step and top 0 at the third. The comparison comes before the lookup because the root, 0, is
    // not expected among the nodes. The limit of 64 steps ends a ring of parents.
    for (int depth = 0; depth < 64; ++depth) {
      if (nodeId == top) return true;
      const auto n = std::find_if(seed.nodes.begin(), seed.nodes.end(),
                                  [&](const DevOrgNode& node) { return node.nodeId == nodeId; });
      if (n == seed.nodes.end() || nodeId == 0) return false;
      nodeId = n->parentId;
    }
    return false;
  }

  // The path's node ("orgnodes/N", 0 the root); false after a refusal when the organisation or the
  // node is not the seed's.
  bool pathNode(const httplib::Request& in, httplib::Response& out, std::uint64_t& node) const {
    if (otherOrganization(in, out)) return false;
    try {
      node = std::stoull(in.matches[2].str());
    } catch (const std::exception&) {
      node = 0;
    }
    // 0 is accepted without a lookup, as the root need not be a node of the seed.
    if (node == 0 || std::any_of(seed.nodes.begin(), seed.nodes.end(),
                                 [&](const DevOrgNode& n) { return n.nodeId == node; }))
      return true;
    DevHttp::refuse(out, 404, "UC/NODE_NOT_EXIST", "no such node", sessions.now());
    return false;
  }

  void childNodes(const httplib::Request& in, httplib::Response& out) {
    std::uint64_t node = 0;
    if (signedUser(in, out) == 0 || !pathNode(in, out, node)) return;
    std::vector<json> rows;
    // Direct children only, not the whole subtree; node 0 gives the nodes at the top, whose parent
    // is 0.
    for (const auto& n : seed.nodes)
      if (n.parentId == node) rows.push_back(listedNodeJSON(n));
    DevHttp::answer(out, 200, page(in, rows));
  }

  void nodeUsers(const httplib::Request& in, httplib::Response& out) {
    std::uint64_t node = 0;
    if (signedUser(in, out) == 0 || !pathNode(in, out, node)) return;
    std::vector<json> rows;
    // members gives the seeded node, so a user stays listed there after choosing another identity.
    // Users further down the tree are left out, unlike in searchNodeUsers.
    for (const auto& user : members())
      if (user.nodeId == node) rows.push_back(memberJSON(user));
    DevHttp::answer(out, 200, page(in, rows));
  }

  // The users at or below the node whose name or account holds the text, in any case.
  void searchNodeUsers(const httplib::Request& in, httplib::Response& out) {
    std::uint64_t node = 0;
    if (signedUser(in, out) == 0 || !pathNode(in, out, node)) return;
    const std::string key = lowered(in.get_param_value("name"));
    std::vector<json> rows;
    // An empty text is found in every name, so without this test a search without a name would
    // list everybody below the node. It gives an empty page instead.
    if (!key.empty())
      for (const auto& user : members())
        if (within(user.nodeId, node) && (lowered(user.nickName).find(key) != std::string::npos ||
                                          lowered(user.loginName).find(key) != std::string::npos))
          rows.push_back(memberJSON(user));
    DevHttp::answer(out, 200, page(in, rows));
  }

  void searchNodes(const httplib::Request& in, httplib::Response& out) {
    std::uint64_t node = 0;
    if (signedUser(in, out) == 0 || !pathNode(in, out, node)) return;
    const std::string key = lowered(in.get_param_value("name"));
    std::vector<json> rows;
    // The empty name is handled as in searchNodeUsers. The node searched from is left out of its
    // own results even when its name matches.
    if (!key.empty())
      for (const auto& n : seed.nodes)
        if (n.nodeId != node && within(n.nodeId, node) && lowered(n.nodeName).find(key) != std::string::npos)
          rows.push_back(listedNodeJSON(n));
    DevHttp::answer(out, 200, page(in, rows));
  }

  void organization(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0 || otherOrganization(in, out)) return;
    DevHttp::answer(out, 200,
                    {{"org_id", seed.orgId},
                     {"org_name", seed.orgName},
                     {"org_full_name", seed.orgFullName},
                     {"org_exinfo", json::object()}});
  }

  // True after answering a refusal when the path names another organisation than the seed's.
  bool otherOrganization(const httplib::Request& in, httplib::Response& out) const {
    // Reads group 1, so each route whose handler comes here must capture the organisation first.
    if (std::string(in.matches[1]) == std::to_string(seed.orgId)) return false;
    DevHttp::refuse(out, 404, "UC/ORG_NOT_EXIST", "no such organisation", sessions.now());
    return true;
  }

  void organizationUserAmount(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0 || otherOrganization(in, out)) return;
    // The seeded users alone are counted, which agrees with the count organizationUsers gives;
    // accounts registered here add nothing.
    DevHttp::answer(out, 200, {{"user_amount", seed.users.size()}});
  }

  // Every member of the organisation, a page at a time ("$offset", "$limit").
  void organizationUsers(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0 || otherOrganization(in, out)) return;
    const auto number = [&](const char* key, std::size_t otherwise) {
      try {
        return in.has_param(key) ? static_cast<std::size_t>(std::stoull(in.get_param_value(key))) : otherwise;
      } catch (const std::exception&) {
        return otherwise;
      }
    };
    const std::size_t offset = number("$offset", 0);
    // At most 100 records a page, unlike page, where a negative limit gives all. stoull wraps "-1"
    // to a huge number, so a negative limit ends as 100 here.
    const std::size_t limit = std::min<std::size_t>(number("$limit", 20), 100);
    const auto all = members();
    json items = json::array();
    for (std::size_t i = offset; i < all.size() && items.size() < limit; ++i)
      items.push_back(userJSON(all[i]));
    DevHttp::answer(out, 200, {{"items", items}, {"count", all.size()}});
  }

  void other(const httplib::Request& in, httplib::Response& out) {
    // The signature comes first, so an unsigned request to an unknown address gets the signature's
    // refusal, not this 404.
    if (signedUser(in, out) == 0) return;
    DevHttp::refuse(out, 404, "UC/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevUserCenter::DevUserCenter(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                             std::filesystem::path stateFile)
    : impl_(std::make_unique<Impl>(seed, sessions, std::move(stateFile))) {
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  // The segment after "/uc/" may be any text and is deliberately no capture group: one here would
  // shift each matches index the handlers read.
  const std::string api = "/uc/[^/]+";
  server.Post(api + "/tokens", [impl](const auto& in, auto& out) { impl->signIn(in, out); });
  server.Post(api + "/smses", [impl](const auto& in, auto& out) { impl->sendSmsCode(in, out); });
  server.Post(api + "/sms_tokens", [impl](const auto& in, auto& out) { impl->smsSignIn(in, out); });
  server.Post(api + "/users", [impl](const auto& in, auto& out) { impl->registerUser(in, out); });
  server.Put(api + "/users/password/actions/reset",
             [impl](const auto& in, auto& out) { impl->resetPassword(in, out); });
  // A pattern has to match the whole path, so this one does not catch "/users/5/mobile", and
  // digits alone do not catch "/users/password/actions/reset".
  server.Patch(api + "/users/(\\d+)", [impl](const auto& in, auto& out) { impl->changeUser(in, out); });
  server.Put(api + "/users/(\\d+)/mobile",
             [impl](const auto& in, auto& out) { impl->changeMobile(in, out); });
  server.Put(api + "/users/(\\d+)/password/actions/modify",
             [impl](const auto& in, auto& out) { impl->changePassword(in, out); });
  server.Patch(api + "/organizations/(\\d+)/users/(\\d+)/current_node",
               [impl](const auto& in, auto& out) { impl->chooseNode(in, out); });
  // Answered without a signature, so a client can learn the server's clock before it has signed
  // in.
  server.Get(api + "/server/time", [impl](const auto&, auto& out) {
    DevHttp::answer(out, 200, {{"server_time", isoTime(impl->sessions.now())}});
  });
  server.Post(api + "/tokens/([^/]+)/actions/valid",
              [impl](const auto& in, auto& out) { impl->validate(in, out); });
  server.Post(api + "/tokens/([^/]+)/actions/refresh",
              [impl](const auto& in, auto& out) { impl->refresh(in, out); });
  server.Delete(api + "/tokens/([^/]+)", [impl](const auto& in, auto& out) { impl->deleteToken(in, out); });
  server.Get(api + "/users/(\\d+)", [impl](const auto& in, auto& out) { impl->user(in, out); });
  server.Get(api + "/organizations/(\\d+)",
             [impl](const auto& in, auto& out) { impl->organization(in, out); });
  server.Get(api + "/organizations/(\\d+)/users/actions/amount",
             [impl](const auto& in, auto& out) { impl->organizationUserAmount(in, out); });
  server.Get(api + "/organizations/(\\d+)/users",
             [impl](const auto& in, auto& out) { impl->organizationUsers(in, out); });
  server.Get(api + "/organizations/(\\d+)/orgnodes/(\\d+)",
             [impl](const auto& in, auto& out) { impl->orgNode(in, out); });
  server.Get(api + "/organizations/(\\d+)/orgnodes/(\\d+)/childs",
             [impl](const auto& in, auto& out) { impl->childNodes(in, out); });
  server.Get(api + "/organizations/(\\d+)/orgnodes/(\\d+)/users",
             [impl](const auto& in, auto& out) { impl->nodeUsers(in, out); });
  server.Get(api + "/organizations/(\\d+)/orgnodes/(\\d+)/users/actions/search",
             [impl](const auto& in, auto& out) { impl->searchNodeUsers(in, out); });
  server.Get(api + "/organizations/(\\d+)/orgnodes/(\\d+)/actions/search",
             [impl](const auto& in, auto& out) { impl->searchNodes(in, out); });
  // Comes after the routes, so no request meets a half-filled table. Requests that match none of
  // them are handed to other.
  impl_->http.listen(
      port, "user centre",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevUserCenter::~DevUserCenter() {
  // Stops the server while Impl is still whole. Members are destroyed in reverse order of
  // declaration, so http would otherwise go after the mutex and maps that its handlers use.
  impl_->http.stop();
}

std::optional<DevUser> DevUserCenter::user(std::uint64_t uid) const {
  return impl_->userById(uid);
}

void DevUserCenter::setRecordChanged(std::function<void(std::uint64_t uid)> changed) {
  // There is one callback: a second call replaces the first, and an empty function turns it off,
  // since changeUser tests it before calling.
  impl_->recordChanged = std::move(changed);
}

std::uint16_t DevUserCenter::port() const {
  return impl_->http.port();
}

std::string DevUserCenter::baseUrl() const {
  // The routes expect one more segment after this, any text without a slash, before "/tokens",
  // "/users" and the others.
  return impl_->http.baseUrl() + "/uc";
}

std::string DevUserCenter::isoTime(std::chrono::system_clock::time_point time) {
  // Whole milliseconds are split into seconds for the calendar and a rest for the fraction: 1500
  // ms after the epoch gives "1970-01-01T00:00:01.500+00:00".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  // gmtime_r writes to the caller's own struct, where gmtime would share one between the server's
  // threads. It gives UTC, which is why the offset in the text is fixed.
  gmtime_r(&seconds, &parts);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d+00:00", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}
