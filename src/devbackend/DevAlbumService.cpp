/*
 * Serves the seeded users' albums over HTTP from files the content service keeps; what is held
 * here is when each picture was first seen and who finished the selfie mission. Start-up loads the
 * saved state or takes the seed, registers the routes and listens last. A request passes the
 * signature check before its handler runs with the signed user's id. Listing an album can itself
 * change state, since files not met before get their time then. One mutex guards times and
 * missions, and changes made by requests are saved while it is held.
 */
#include "devbackend/DevAlbumService.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include "devbackend/DevMicroblogStore.h"
#include "devbackend/DevContentService.h"
#include "devbackend/DevHttp.h"
#include "devbackend/DevRequestParts.h"
#include "devbackend/DevStateFile.h"

namespace {

using dev_request::wholeNumber;

using json = nlohmann::json;

constexpr const char* kInvalid = "ALBUM/INVALID_ARGUMENT";
constexpr const char* kForbidden = "ALBUM/FORBIDDEN";
constexpr const char* kNotFound = "ALBUM/NOT_FOUND";

}  // namespace

struct DevAlbumService::Impl {
  // The seed, the sessions and the content service are held by reference, so all three must
  // outlive this object.
  const DevSeed& seed;
  DevSessions& sessions;
  DevContentService& content;
  const std::filesystem::path stateFile;
  DevHttpServer http;

  mutable std::mutex mutex;                     // guards what follows
  std::map<std::string, std::uint64_t> seenAt;  // a picture's id -> when first seen (ms)
  std::set<std::uint64_t> selfies;              // who did the selfie mission
  std::uint64_t lastTime = 0;                   // so that two pictures never share a time

  Impl(const DevSeed& s, DevSessions& store, DevContentService& c, std::filesystem::path state)
      : seed(s), sessions(store), content(c), stateFile(std::move(state)) {}

  // Called under the lock: a new time, later than every one given.
  std::uint64_t nextTime() {
    const auto now = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sessions.now().time_since_epoch()).count());
    // With the clock at 5000 and lastTime at 5000 the result is 5001; if the clock steps back,
    // times still go up by one. Paging relies on this, as a picture's time is also its place in
    // the list.
    lastTime = std::max(now, lastTime + 1);
    return lastTime;
  }

  json album(const DevUser& user) const {
    return {{"name", user.nickName},    {"path", folderOf(user.uid)},
            {"info", {{"default", 1}}}, {"scope", 1},
            {"uid", user.uid},          {"dentry_id", albumIdOf(user.uid)}};
  }

  // The user whose album the id names, or nullptr.
  const DevUser* owner(const std::string& albumId) const {
    // "album-42" gives user 42; another prefix, a rest that is no whole number or a user the seed
    // lacks gives nullptr.
    const std::string prefix = "album-";
    if (albumId.rfind(prefix, 0) != 0) return nullptr;
    const auto uid = wholeNumber(albumId.substr(prefix.size()));
    return uid ? seed.userById(*uid) : nullptr;
  }

  // Called under the lock: the pictures of a user's album with their times, newest first.
  std::vector<std::pair<std::uint64_t, DevContentService::Entry>> pictures(std::uint64_t uid) {
    auto entries = content.entriesIn(folderOf(uid));
    // Files first seen now take their times in a stable order.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    bool changed = false;
    std::vector<std::pair<std::uint64_t, DevContentService::Entry>> out;
    for (auto& e : entries) {
      // The time is bound to the file's id, so a picture already known keeps its time however
      // often the album is listed.
      auto it = seenAt.find(e.dentryId);
      if (it == seenAt.end()) {
        it = seenAt.emplace(e.dentryId, nextTime()).first;
        changed = true;
      }
      out.emplace_back(it->second, std::move(e));
    }
    // Saved before the times are handed out, and only when a new file turned up, so listing an
    // unchanged album writes nothing.
    if (changed) save();
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return out;
  }

  void session(std::uint64_t uid, httplib::Response& out) {
    DevHttp::answer(
        out, 200,
        {{"uid", uid},
         {"session", content.grantSession(uid, folderOf(uid), DevContentService::kSessionLifetime)}});
  }

  void albums(const httplib::Request& in, httplib::Response& out) {
    const auto uid = wholeNumber(in.matches[1]);
    if (!uid) return DevHttp::refuse(out, 400, kInvalid, "the user is a whole number", sessions.now());
    json items = json::array();
    // An unknown user gets an empty list with 200, whereas photos() answers 404 for an unknown
    // album.
    if (const auto* user = seed.userById(*uid)) items.push_back(album(*user));
    DevHttp::answer(out, 200, items);
  }

  void photos(const httplib::Request& in, httplib::Response& out) {
    const auto* user = owner(in.matches[1]);
    if (!user) return DevHttp::refuse(out, 404, kNotFound, "no such album", sessions.now());
    // A missing timestamp counts as 0, which means no upper bound; the check below refuses only
    // values that do not parse.
    const auto below = in.has_param("timestamp") ? wholeNumber(in.get_param_value("timestamp")) : 0;
    const auto limit = in.has_param("$limit") ? wholeNumber(in.get_param_value("$limit"))
                                              : static_cast<std::uint64_t>(kDefaultPage);
    if (!below || !limit)
      return DevHttp::refuse(out, 400, kInvalid, "timestamp and $limit are whole numbers", sessions.now());
    const auto size = *limit == 0 ? kDefaultPage : std::min<std::int64_t>(*limit, kMaxPage);
    json items = json::array();
    const std::lock_guard lock(mutex);
    for (const auto& [time, e] : pictures(user->uid)) {
      // The bound is strict, so a client can pass the last time it received without seeing that
      // picture twice. With times 30, 20, 10 and a limit of 2, the first page is 30 and 20, and
      // timestamp=20 then gives 10.
      if (*below != 0 && time >= *below) continue;
      if (static_cast<std::int64_t>(items.size()) >= size) break;
      items.push_back({{"name", e.name},
                       {"path", e.path},
                       {"info", json::object()},
                       {"scope", e.scope},
                       {"uid", user->uid},
                       {"create_at", time},
                       {"dentry_id", e.dentryId}});
    }
    DevHttp::answer(out, 200, items);
  }

  void selfie(std::uint64_t uid, const httplib::Request& in, httplib::Response& out) {
    // The client's empty object may come as an empty body.
    const auto body = in.body.empty() ? json::object() : json::parse(in.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
      return DevHttp::refuse(out, 400, kInvalid, "the body is no JSON object", sessions.now());
    const auto entry = content.entry(in.matches[1]);
    if (!entry) return DevHttp::refuse(out, 404, kNotFound, "no such picture", sessions.now());
    // The file's folder must equal the signed user's album folder exactly; another user's picture
    // is refused with 403, before the mission is touched.
    if (entry->path != folderOf(uid))
      return DevHttp::refuse(out, 403, kForbidden, "only a picture of one's own album counts",
                             sessions.now());
    const std::lock_guard lock(mutex);
    // The insertion is both test and record under one lock, so of two simultaneous requests by a
    // user just one gets kMissionDone. A repeat is still a 200 and differs only in its status.
    if (!selfies.insert(uid).second)
      return DevHttp::answer(out, 200, {{"status", kMissionDoneBefore}, {"msg", "done before"}});
    save();
    DevHttp::answer(out, 200, {{"status", kMissionDone}, {"msg", "done"}});
  }

  // --- state ------------------------------------------------------------------------------

  void seedState() {
    // A seeded photo is a scene in its colour, as a camera takes it, not a person's silhouette.
    for (const auto& photo : seed.albumPhotos) {
      const std::string folder = folderOf(photo.uid);
      // A file already in the content service is reused, so seeding again does not upload it
      // twice. After an upload the entry is looked up again to get its id.
      auto kept = content.entryAt(folder + "/" + photo.name);
      if (!kept && content.put(folder, photo.name, "image/png", DevMicroblogStore::picture(photo.rgb)))
        kept = content.entryAt(folder + "/" + photo.name);
      if (!kept)
        throw std::runtime_error("cannot keep the seeded album picture " + folder + "/" + photo.name);
      // Times follow the seed's order, so a photo later in the seed is listed before the earlier
      // ones.
      seenAt[kept->dentryId] = nextTime();
    }
  }

  // Called under the lock (or before the server starts); a failed write keeps the last whole file.
  void save() const {
    if (stateFile.empty()) return;
    // The last time is stored too, so that times given after a restart stay above those given
    // before it.
    const json state = {{"version", 1}, {"last_time", lastTime}, {"seen_at", seenAt}, {"selfies", selfies}};
    DevStateFile::save(stateFile, state, "album state");
  }

  // False when there is no state file yet; throws when one is there and cannot be read.
  bool load() {
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return false;
    std::ifstream in(stateFile, std::ios::binary);
    const auto state = json::parse(in, nullptr, false);
    const auto refuse = [&](const std::string& why) {
      return std::runtime_error("cannot read the album state " + stateFile.string() + " (" + why +
                                "); --reset starts again from the seed");
    };
    if (state.is_discarded() || !state.is_object() || state.value("version", 0) != 1)
      throw refuse("not its JSON");
    try {
      const auto last = state.at("last_time").get<std::uint64_t>();
      auto seen = state.at("seen_at").get<std::map<std::string, std::uint64_t>>();
      auto done = state.at("selfies").get<std::set<std::uint64_t>>();
      // nextTime() counts up from lastTime, so a saved time above it could later be given to a
      // second picture.
      for (const auto& [id, time] : seen)
        if (time > last) throw refuse("a picture's time is later than the last given");
      // The members are replaced only after everything has been read and checked, so a refused
      // file leaves them untouched.
      lastTime = last;
      seenAt = std::move(seen);
      selfies = std::move(done);
    } catch (const std::runtime_error&) {
      throw;
    } catch (const std::exception& e) {
      throw refuse(e.what());
    }
    return true;
  }
};

std::string DevAlbumService::folderOf(std::uint64_t uid) {
  return "/album/" + std::to_string(uid);
}

std::string DevAlbumService::albumIdOf(std::uint64_t uid) {
  return "album-" + std::to_string(uid);
}

DevAlbumService::DevAlbumService(const DevSeed& seed, DevSessions& sessions, DevContentService& content,
                                 std::uint16_t port, std::filesystem::path stateFile)
    : impl_(std::make_unique<Impl>(seed, sessions, content, std::move(stateFile))) {
  // No lock is needed here, as no request can arrive before listen() below.
  if (!impl_->load()) {
    impl_->seedState();
    impl_->save();
  }
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  // Each route answers only signed requests.
  const auto guarded = [impl](auto handle) {
    return [impl, handle](const httplib::Request& in, httplib::Response& out) {
      // A result of 0 means no valid signature; the handler is then skipped and the response stays
      // as signedUser left it.
      const auto uid = DevHttp::signedUser(impl->sessions, in, out);
      if (uid != 0) handle(uid, in, out);
    };
  };
  server.Get("/[^/]+/sessions",
             guarded([impl](std::uint64_t uid, const auto&, auto& out) { impl->session(uid, out); }));
  server.Get("/[^/]+/albums/([^/]+)/photos",
             guarded([impl](std::uint64_t, const auto& in, auto& out) { impl->photos(in, out); }));
  server.Get("/[^/]+/albums/([^/]+)",
             guarded([impl](std::uint64_t, const auto& in, auto& out) { impl->albums(in, out); }));
  server.Post("/[^/]+/missions/selfie/([^/]+)",
              guarded([impl](std::uint64_t uid, const auto& in, auto& out) { impl->selfie(uid, in, out); }));
  impl_->http.listen(
      port, "album service",
      [impl](const httplib::Request& in, httplib::Response& out) {
        // Unknown addresses check the signature too, so an unsigned request gets the signature
        // refusal and not the 404.
        if (DevHttp::signedUser(impl->sessions, in, out) == 0) return;
        DevHttp::refuse(out, 404, "ALBUM/NOT_FOUND", "the development backend does not serve this address",
                        impl->sessions.now());
      },
      kMaxBody);
}

DevAlbumService::~DevAlbumService() {
  // Members are destroyed in reverse order, so the maps and the mutex would go before the server;
  // stopping it first keeps handlers from using them.
  impl_->http.stop();
}

std::uint16_t DevAlbumService::port() const {
  return impl_->http.port();
}

std::string DevAlbumService::baseUrl() const {
  return impl_->http.baseUrl();
}
