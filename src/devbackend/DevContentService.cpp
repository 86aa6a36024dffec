#include "devbackend/DevContentService.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "devbackend/DevAvatars.h"
#include "devbackend/DevHttp.h"
#include "devbackend/DevRoamingPage.h"
#include "devbackend/DevToolRoutes.h"
#include "platform/base/Base64.h"
#include "platform/base/Text.h"
#include "platform/image/Image.h"
#include "platform/image/ImageFilter.h"
#include "platform/net/URLEncoding.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

std::string md5Hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("no MD5 digest");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 15]);
  }
  return text;
}

// A file name the service keeps: one segment, never a way up or across.
bool usableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// A folder path: absolute, without "." or ".." segments.
bool usablePath(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return false;
  std::istringstream segments(path);
  for (std::string segment; std::getline(segments, segment, '/');)
    if (segment == "." || segment == "..") return false;
  return true;
}

bool inside(const std::string& path, const std::string& root) {
  return path == root || path.rfind(root + "/", 0) == 0;
}

std::string field(const httplib::Request& in, const std::string& name) {
  return in.has_file(name) ? in.get_file_value(name).content : std::string();
}

json entryJSON(const DevContentService::Entry& e) {
  json inode = {{"inode_id", "i-" + e.dentryId},
                {"md5", e.md5},
                {"size", e.size},
                {"mime", e.mime},
                {"create_at", e.updateAt}};
  if (!e.meta.empty()) inode["meta"] = json::parse(e.meta, nullptr, false);
  return {{"dentry_id", e.dentryId},
          {"parent_id", e.parentId},
          {"path", e.path},
          {"name", e.name},
          {"scope", e.scope},
          {"type", 1},  // a file: the service keeps files only, and 0 names a folder
          {"service_id", "devbackend"},
          {"create_at", e.createAt},
          {"update_at", e.updateAt},
          {"inode", std::move(inode)}};
}

std::uint64_t millisecondsOf(std::chrono::system_clock::time_point at) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count());
}

}  // namespace

struct DevContentService::Impl {
  struct Grant {
    std::uint64_t uid = 0;
    std::string root;
    std::chrono::system_clock::time_point expiresAt;
    bool signedUploads = false;
    std::string onlyName;
    std::string alsoRoot;
  };

  DevDirectory& directory;
  DevSessions& sessions;
  const fs::path folder;  // empty: memory only
  DevHttpServer http;

  mutable std::mutex mutex;  // guards what follows
  std::map<std::string, Grant> grants;
  std::map<std::string, Entry> entries;
  std::map<std::string, std::string> data;  // by entry id, memory only
  DevContentService::RoamingHistory roaming;
  using Uploaded = DevContentService::Uploaded;
  Uploaded uploaded;

  Impl(DevDirectory& d, DevSessions& store, fs::path f)
      : directory(d), sessions(store), folder(std::move(f)) {}

  void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message) const {
    DevHttp::refuse(out, status, code, message, sessions.now());
  }

  // --- Sessions, asked of the IM service by a signed-in member ---

  void grant(const httplib::Request& in, httplib::Response& out, const std::string& conversationId,
             bool group) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    std::optional<DevDirectory::Group> g;
    if (group) {
      for (const auto& candidate : directory.groupsOf(uid))
        if (std::to_string(candidate.gid) == conversationId) g = candidate;
    }
    const auto members = g ? g->members : directory.members(conversationId);
    if (std::find(members.begin(), members.end(), uid) == members.end())
      return refuse(out, 403, "IMC/FORBIDDEN", "not a member of the conversation");
    const std::string root = g ? "/groups/" + conversationId : "/im/" + conversationId;
    const std::string session = open({uid, root, false, {}, {}});
    if (g) return DevHttp::answer(out, 200, {{"session", session}, {"path", root}});
    DevHttp::answer(out, 200,
                    {{"session", session},
                     {"file_path", root + "/files"},
                     {"img_path", root + "/pics"},
                     {"audio_path", root + "/audio"},
                     {"video_path", root + "/video"}});
  }

  // The grant of the request's session, or nothing after answering the refusal. Called under
  // the lock.
  const Grant* session(const httplib::Request& in, httplib::Response& out) const {
    const auto it = grants.find(in.get_param_value("session"));
    if (it == grants.end() || it->second.expiresAt <= sessions.now()) {
      refuse(out, 403, "CS/SESSION_NOT_FOUND", "session not found");
      return nullptr;
    }
    return &it->second;
  }

  // Whether the request's session may write into `path`; answers the refusal when not. Called
  // under the lock.
  bool reaches(const httplib::Request& in, httplib::Response& out, const std::string& path) const {
    const Grant* grant = session(in, out);
    if (!grant) return false;
    if (inside(path, grant->root) || (!grant->alsoRoot.empty() && inside(path, grant->alsoRoot))) return true;
    refuse(out, 403, "CS/ACCESS_DENIED", "the session does not reach this path");
    return false;
  }

  std::string open(SessionRule rule) {
    const std::string session = DevSessions::randomText(16);
    const std::lock_guard lock(mutex);
    grants[session] = {rule.uid,           std::move(rule.root),     sessions.now() + kSessionLifetime,
                       rule.signedUploads, std::move(rule.onlyName), std::move(rule.alsoRoot)};
    return session;
  }

  // The session's own limits on a file it is to write; answers the refusal when the request goes
  // beyond them. Called under the lock, after reaches().
  bool allows(const httplib::Request& in, httplib::Response& out, const std::string& name) const {
    const Grant& grant = grants.at(in.get_param_value("session"));
    if (grant.signedUploads) {
      const auto uid = DevHttp::signedUser(sessions, in, out);
      if (uid == 0) return false;
      if (uid != grant.uid) {
        refuse(out, 403, "CS/ACCESS_DENIED", "the session belongs to another user");
        return false;
      }
    }
    if (!grant.onlyName.empty() && name != grant.onlyName) {
      refuse(out, 403, "CS/ACCESS_DENIED", "the session does not take a file of this name");
      return false;
    }
    return true;
  }

  // --- Storage ---

  fs::path blob(const std::string& dentryId) const { return folder / "content" / "files" / dentryId; }

  // Writes a file whole beside its place and renames it there.
  static void writeWhole(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    const auto partial = path.string() + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << bytes;
      if (!out.flush()) throw std::runtime_error("cannot write " + partial);
    }
    fs::rename(partial, path);
  }

  // Keeps a new entry with its bytes, in place of the `replaced` one when given: the bytes
  // first, so the list never names a missing file, and the replaced bytes only once the list no
  // longer names them. Called under the lock; false when the disk refused (nothing changed then).
  bool keep(Entry& entry, const std::string& bytes,
            const std::optional<std::string>& replaced = std::nullopt) {
    // Every way in passes here, so every entry carries its times; a file put again over another
    // keeps the first one's creation.
    entry.updateAt = millisecondsOf(sessions.now());
    const auto before = replaced ? entries.find(*replaced) : entries.end();
    entry.createAt = before != entries.end() ? before->second.createAt : entry.updateAt;
    if (!folder.empty()) {
      try {
        writeWhole(blob(entry.dentryId), bytes);
        auto list = json::array();
        for (const auto& [id, e] : entries)
          if (id != replaced) list.push_back(entryJSON(e));
        list.push_back(entryJSON(entry));
        writeWhole(folder / "content" / "entries.json", json{{"version", 1}, {"entries", list}}.dump());
      } catch (const std::exception&) {
        std::error_code ignored;
        fs::remove(blob(entry.dentryId), ignored);
        return false;
      }
      std::error_code ignored;
      if (replaced) fs::remove(blob(*replaced), ignored);
    }
    if (replaced) entries.erase(*replaced), data.erase(*replaced);
    entries[entry.dentryId] = entry;
    data[entry.dentryId] = bytes;
    return true;
  }

  // The entry at "<folder>/<name>". Called under the lock.
  const Entry* at(const std::string& path) const {
    for (const auto& [_, e] : entries)
      if (e.path + "/" + e.name == path) return &e;
    return nullptr;
  }

  void load() {
    if (folder.empty()) return;
    const fs::path list = folder / "content" / "entries.json";
    if (!fs::exists(list)) return;
    const auto refuse = [&](const std::string& why) {
      return std::runtime_error("cannot read the content entries " + list.string() + " (" + why +
                                "); --reset starts again from the seed");
    };
    std::ifstream in(list, std::ios::binary);
    const auto json = json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || json.value("version", 0) != 1)
      throw refuse("not its JSON");
    try {
      for (const auto& e : json.at("entries")) {
        Entry entry{e.at("dentry_id").get<std::string>(),
                    e.at("parent_id").get<std::string>(),
                    e.at("path").get<std::string>(),
                    e.at("name").get<std::string>(),
                    e.at("scope").get<unsigned>(),
                    e.at("inode").at("mime").get<std::string>(),
                    e.at("inode").at("md5").get<std::string>(),
                    e.at("inode").at("size").get<std::uint64_t>(),
                    0,
                    0,
                    {}};
        if (!usableName(entry.dentryId)) throw std::runtime_error("an entry id is no file name");
        std::ifstream bytes(blob(entry.dentryId), std::ios::binary);
        if (!bytes) throw std::runtime_error("the file of " + entry.dentryId + " is missing");
        // A list written before entries had times dates them by their files.
        if (!e.contains("update_at")) {
          std::error_code ec;
          const auto written = fs::last_write_time(blob(entry.dentryId), ec);
          entry.updateAt = ec ? 0 : millisecondsOf(std::chrono::file_clock::to_sys(written));
        } else {
          entry.updateAt = e.at("update_at").get<std::uint64_t>();
        }
        entry.createAt = e.value("create_at", entry.updateAt);
        if (const auto meta = e.at("inode").find("meta"); meta != e.at("inode").end()) {
          if (!meta->is_object())
            throw std::runtime_error("the metadata of " + entry.dentryId + " is no object");
          entry.meta = meta->dump();
        }
        data[entry.dentryId] = std::string(std::istreambuf_iterator<char>(bytes), {});
        entries[entry.dentryId] = std::move(entry);
      }
    } catch (const std::exception& e) {
      throw refuse(e.what());
    }
  }

  // --- The content-service API ---

  void upload(const httplib::Request& in, httplib::Response& out) {
    if (!in.has_file("file")) return refuse(out, 400, "CS/INVALID_ARGUMENT", "no file part");
    const auto& file = in.get_file_value("file");
    Entry entry;
    // "filePath" names the place whole: the folder before its last "/", the name after it.
    const std::string place = field(in, "filePath");
    if (!place.empty()) {
      const auto slash = place.rfind('/');
      entry.path = slash == std::string::npos ? std::string() : place.substr(0, slash);
      entry.name = place.substr(slash == std::string::npos ? 0 : slash + 1);
    } else {
      entry.path = field(in, "path");
      entry.name = field(in, "name").empty() ? file.filename : field(in, "name");
    }
    entry.parentId = field(in, "parentId");
    entry.scope = field(in, "scope") == "0" ? 0 : 1;
    entry.mime = file.content_type.empty() ? "application/octet-stream" : file.content_type;
    entry.md5 = md5Hex(file.content);
    entry.size = file.content.size();
    if (!usableName(entry.name) || !usablePath(entry.path))
      return refuse(out, 400, "CS/INVALID_ARGUMENT", "the name or path is not usable");
    if (const std::string meta = field(in, "metaJson"); !meta.empty()) {
      const auto parsed = json::parse(meta, nullptr, false);
      if (!parsed.is_object()) return refuse(out, 400, "CS/INVALID_ARGUMENT", "metaJson is no JSON object");
      entry.meta = parsed.dump();
    }
    Uploaded tell;
    {
      const std::lock_guard lock(mutex);
      if (!reaches(in, out, entry.path) || !allows(in, out, entry.name)) return;
      std::optional<std::string> replaced;
      if (const Entry* kept = place.empty() ? nullptr : at(entry.path + "/" + entry.name))
        replaced = kept->dentryId;
      entry.dentryId = DevSessions::randomText(8);
      if (!keep(entry, file.content, replaced))
        return refuse(out, 500, "CS/INTERNAL_ERROR", "the file could not be kept");
      DevHttp::answer(out, 200, entryJSON(entry));
      tell = uploaded;
    }
    if (tell) tell(entry.path, entry.name);
  }

  void quick(const httplib::Request& in, httplib::Response& out) {
    const auto body = json::parse(in.body, nullptr, false);
    if (!body.is_object()) return refuse(out, 400, "CS/INVALID_ARGUMENT", "the body is no JSON object");
    Entry entry;
    entry.md5 = body.value("md5", std::string());
    entry.name = body.value("name", std::string());
    entry.path = body.value("path", std::string());
    entry.parentId = body.value("parent_id", std::string());
    if (!usableName(entry.name) || !usablePath(entry.path))
      return refuse(out, 400, "CS/INVALID_ARGUMENT", "the name or path is not usable");
    const std::lock_guard lock(mutex);
    if (!reaches(in, out, entry.path) || !allows(in, out, entry.name)) return;
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
      return !entry.md5.empty() && e.second.md5 == entry.md5;
    });
    if (same == entries.end()) return refuse(out, 404, "CS/DENTRY_NOT_FOUND", "no content with this md5");
    entry.mime = same->second.mime;
    entry.size = same->second.size;
    entry.meta = same->second.meta;
    entry.dentryId = DevSessions::randomText(8);
    const std::string bytes = data.at(same->first);
    if (!keep(entry, bytes)) return refuse(out, 500, "CS/INTERNAL_ERROR", "the file could not be kept");
    DevHttp::answer(out, 200, entryJSON(entry));
  }

  // The entry a request names by "dentryId" (or by folder and name in "path"); nothing after
  // answering the refusal. Called under the lock.
  const Entry* named(const httplib::Request& in, httplib::Response& out, const std::string& id) const {
    if (in.has_param("session") && !session(in, out)) return nullptr;
    if (!id.empty()) {
      if (const auto it = entries.find(id); it != entries.end()) return &it->second;
    } else if (in.has_param("path")) {
      const std::string path = in.get_param_value("path");
      for (const auto& [_, e] : entries)
        if (e.path + "/" + e.name == path) return &e;
    }
    refuse(out, 404, "CS/DENTRY_NOT_FOUND", "no such entry");
    return nullptr;
  }

  // The entries of a folder the session reaches, by its path (or its entry id): a folder
  // nothing was put in yet is empty, as a chat no one sent a file in.
  void listFolder(const httplib::Request& in, httplib::Response& out) const {
    const std::lock_guard lock(mutex);
    std::string path = in.get_param_value("path");
    if (path.empty() && in.has_param("dentryId")) {
      const auto folder = entries.find(in.get_param_value("dentryId"));
      if (folder == entries.end()) return refuse(out, 404, "CS/DENTRY_NOT_FOUND", "no such entry");
      path = folder->second.path + "/" + folder->second.name;
    }
    if (!usablePath(path)) return refuse(out, 400, "CS/INVALID_ARGUMENT", "the path is not usable");
    if (!reaches(in, out, path)) return;
    json list = json::array();
    for (const auto& [id, e] : entries)
      if (e.path == path) list.push_back(entryJSON(e));
    DevHttp::answer(out, 200, list);
  }

  // Deletes the entry the session reaches: the list is written without it before its bytes go,
  // so a list on disk never names a missing file; a failed write keeps the entry as it was.
  void remove(const httplib::Request& in, httplib::Response& out, const std::string& id) {
    const std::lock_guard lock(mutex);
    if (!session(in, out)) return;
    const auto it = entries.find(id);
    if (it == entries.end()) return refuse(out, 404, "CS/DENTRY_NOT_FOUND", "no such entry");
    if (!reaches(in, out, it->second.path) || !allows(in, out, it->second.name)) return;
    if (!folder.empty()) {
      try {
        auto list = json::array();
        for (const auto& [other, e] : entries)
          if (other != id) list.push_back(entryJSON(e));
        writeWhole(folder / "content" / "entries.json", json{{"version", 1}, {"entries", list}}.dump());
      } catch (const std::exception&) {
        return refuse(out, 500, "CS/INTERNAL_ERROR", "the entry could not be deleted");
      }
      std::error_code ignored;
      fs::remove(blob(id), ignored);
    }
    entries.erase(it);
    data.erase(id);
    DevHttp::answer(out, 200, json::object());
  }

  void describe(const httplib::Request& in, httplib::Response& out, const std::string& id) const {
    const std::lock_guard lock(mutex);
    if (const auto* e = named(in, out, id)) DevHttp::answer(out, 200, entryJSON(*e));
  }

  // The sides the service renders a picture at. The file downloader sends a file's length as its
  // "size": that, or any other, asks for the file as it is kept.
  static std::uint64_t renderedSide(const httplib::Request& in) {
    static constexpr std::array<std::uint64_t, 8> kSides{80, 120, 160, 240, 320, 480, 640, 960};
    if (!in.has_param("size")) return 0;
    const std::string text = in.get_param_value("size");
    for (const auto side : kSides)
      if (text == std::to_string(side)) return side;
    return 0;
  }

  // A rendered side asks for a thumbnail (a chat's picture asks 160, its full view 960): a picture
  // larger than that comes back scaled to fit; anything else whole, or by range.
  void download(const httplib::Request& in, httplib::Response& out) const {
    const std::uint64_t size = renderedSide(in);
    std::string bytes;
    std::string mime;
    {
      const std::lock_guard lock(mutex);
      const auto* e = named(in, out, in.get_param_value("dentryId"));
      if (!e) return;
      bytes = data.at(e->dentryId);
      mime = e->mime;
    }
    if (scaleToFit(bytes, mime, size)) {
      out.status = 200;
      out.set_content(bytes, mime);
      return;
    }
    DevHttp::sendBytes(in, out, bytes, mime, "CS/INVALID_RANGE", sessions.now());
  }

  // --- Public files by their place ---

  // Pictures are scaled only up to this size; larger ones come back as they are kept.
  static constexpr std::uint64_t kMaxScaledPixels = 16'000'000;

  // The "size" of a request (0 when there is none); false after answering the refusal.
  bool sizeOf(const httplib::Request& in, httplib::Response& out, std::uint64_t& size) const {
    if (!in.has_param("size")) return true;
    const std::string text = in.get_param_value("size");
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
      refuse(out, 400, "CS/INVALID_ARGUMENT", "the size is no number");
      return false;
    }
    size = std::stoull(text);
    return true;
  }

  // A picture larger than `size` on a side becomes that picture scaled to fit `size` × `size`
  // (in its own format, PNG for any but JPEG); false, and the bytes as they were, for anything
  // else.
  static bool scaleToFit(std::string& bytes, std::string& mime, std::uint64_t size) {
    if (size == 0) return false;
    const plat::Image picture =
        plat::Image::decodeBounded(plat::Data(bytes.begin(), bytes.end()), kMaxScaledPixels);
    const int side = static_cast<int>(std::min<std::uint64_t>(size, plat::Image::kMaxSide));
    if (picture.isEmpty() || (picture.pixelWidth() <= side && picture.pixelHeight() <= side)) return false;
    return reencoded(plat::ImageFilter::scaledToFit(picture, side, side), picture, bytes, mime);
  }

  // The bytes and type of `made`, encoded as its source was (JPEG stays JPEG, the rest PNG); false,
  // and the bytes as they were, when it cannot be encoded.
  static bool reencoded(const plat::Image& made, const plat::Image& source, std::string& bytes,
                        std::string& mime) {
    const bool jpeg = source.sourceFormat() == plat::Image::Format::JPEG;
    const plat::Data encoded = jpeg ? made.encodeJPEG(0.9) : made.encodePNG();
    if (encoded.empty()) return false;
    bytes.assign(encoded.begin(), encoded.end());
    mime = jpeg ? "image/jpeg" : "image/png";
    return true;
  }

  // The bytes, or the picture scaled to fit `size` (scaleToFit).
  static void answerSized(httplib::Response& out, std::string bytes, std::string mime, std::uint64_t size) {
    scaleToFit(bytes, mime, size);
    out.status = 200;
    out.set_content(bytes, mime);
  }

  // A thumbnail address names the kept picture with the frame it is shown in appended
  // ("cover.png!f849x567.jpg", as the e-learning screens ask): a thumbnail of that frame, the
  // picture's middle cut to the frame's proportions and scaled to fit it, so a screen that fills
  // its frame with it draws nothing squashed.
  struct Frame {
    std::uint64_t width = 0, height = 0;
  };
  static std::string thumbnailOf(const std::string& path, std::uint64_t& size, Frame& frame) {
    static const std::regex thumbnail(R"(^(.+)!f([0-9]{1,5})x([0-9]{1,5})\.(jpg|png)$)");
    std::smatch parts;
    if (!std::regex_match(path, parts, thumbnail)) return path;
    frame = {std::stoull(parts[2].str()), std::stoull(parts[3].str())};
    size = std::max(frame.width, frame.height);
    return parts[1].str();
  }

  // The picture's middle in the frame's proportions (PNG, or JPEG for a JPEG); false, and the
  // bytes as they were, when it has them already or is no picture.
  static bool cutToFrame(std::string& bytes, std::string& mime, Frame frame) {
    if (frame.width == 0 || frame.height == 0) return false;
    const plat::Image picture =
        plat::Image::decodeBounded(plat::Data(bytes.begin(), bytes.end()), kMaxScaledPixels);
    // A turned picture's pixels lie across its frame: it comes back whole.
    if (picture.isEmpty() || picture.orientation() != plat::Image::Orientation::Up) return false;
    const int width = picture.pixelWidth(), height = picture.pixelHeight();
    const double ratio = double(frame.width) / double(frame.height);
    int w = width, h = height;
    if (double(width) / height > ratio)
      w = std::max(1, int(std::lround(height * ratio)));
    else
      h = std::max(1, int(std::lround(width / ratio)));
    // Within a pixel the picture already has the frame's proportions.
    if (std::abs(w - width) <= 1 && std::abs(h - height) <= 1) return false;
    const int left = (width - w) / 2, top = (height - h) / 2;
    const plat::Data& pixels = picture.pixels();
    plat::Data cut(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
      const auto from =
          pixels.begin() + std::ptrdiff_t((std::size_t(top + y) * std::size_t(width) + left) * 4);
      std::copy(from, from + std::ptrdiff_t(std::size_t(w) * 4),
                cut.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(w) * 4));
    }
    return reencoded(plat::Image::fromPixels(w, h, std::move(cut), picture.scale()), picture, bytes, mime);
  }

  void serveStatic(const httplib::Request& in, httplib::Response& out, const std::string& asked) const {
    std::uint64_t size = 0;
    if (!sizeOf(in, out, size)) return;
    Frame frame;
    const std::string path = thumbnailOf(asked, size, frame);
    if (!usablePath(path)) return refuse(out, 400, "CS/INVALID_ARGUMENT", "the path is not usable");
    std::string bytes;
    std::string mime;
    std::string tag;
    {
      const std::lock_guard lock(mutex);
      if (in.has_param("session") && !session(in, out)) return;
      const Entry* e = at(path);
      if (!e) return refuse(out, 404, "CS/DENTRY_NOT_FOUND", "no such entry");
      bytes = data.at(e->dentryId);
      mime = e->mime;
      tag = "\"" + e->md5 + "-" + std::to_string(size) + "-" + std::to_string(frame.width) + "x" +
            std::to_string(frame.height) + "\"";
    }
    // A public file may be replaced under the same place (a new avatar): clients keep their copy
    // but ask each time whether it is still the current one, and a copy that is answers 304.
    out.set_header("Cache-Control", "no-cache");
    out.set_header("ETag", tag);
    if (in.get_header_value("If-None-Match") == tag) {
      out.status = 304;
      return;
    }
    cutToFrame(bytes, mime, frame);
    answerSized(out, std::move(bytes), std::move(mime), size);
  }

  void roamingPage(const httplib::Request& in, httplib::Response& out) const {
    const std::string conversation = in.get_param_value("conv_id");
    std::string token = in.get_param_value("token");
    // A "+" of the Base64 text reads as a space once the query is decoded.
    std::replace(token.begin(), token.end(), ' ', '+');
    const auto bytes = plat::base64Decode(token);
    std::vector<std::string> parts;
    if (bytes) {
      const std::string text(bytes->begin(), bytes->end());
      for (std::size_t start = 0;;) {
        const auto end = text.find("\r\n", start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
      }
    }
    if (conversation.empty() || parts.size() != 3)
      return refuse(out, 401, "UC/AUTH_INVALID_TOKEN", "the page's address carries no usable token");
    const std::string signedURL = "http://" + in.get_header_value("Host") + in.path +
                                  "?conv_id=" + plat::percentEscapeQueryValue(conversation);
    const auto verdict = sessions.check({parts[1], parts[2], parts[0]}, "GET", signedURL);
    if (!verdict) return refuse(out, 401, verdict.code, "the page's token is refused");
    const auto members = directory.members(conversation);
    if (std::find(members.begin(), members.end(), verdict.uid) == members.end())
      return refuse(out, 403, "IMCT/FORBIDDEN", "not a member of the conversation");
    DevContentService::RoamingHistory history;
    {
      const std::lock_guard lock(mutex);
      history = roaming;
    }
    const auto account = directory.officialAccountOf(conversation);
    std::vector<DevRoamingPage::Line> lines;
    for (auto& message : history ? history(conversation) : std::vector<DevContentService::RoamedMessage>{})
      if ((message.onlyTo == 0 || message.onlyTo == verdict.uid) &&
          (!account || message.senderUid == *account || message.senderUid == verdict.uid))
        lines.push_back({message.senderName.empty() ? std::to_string(message.senderUid) : message.senderName,
                         message.msgTime, std::move(message.content)});
    out.set_content(DevRoamingPage::render(lines, http.baseUrl() + "/v0.1/download?size=960&dentryId=",
                                           in.get_param_value("lang")),
                    "text/html; charset=utf-8");
  }

  // Redirects to the static address of the entry named by "path" or "dentryId".
  void realUrl(const httplib::Request& in, httplib::Response& out) const {
    std::uint64_t size = 0;
    if (!sizeOf(in, out, size)) return;
    std::string place;
    {
      const std::lock_guard lock(mutex);
      const auto* e = named(in, out, in.get_param_value("dentryId"));
      if (!e) return;
      place = e->path + "/" + e->name;
    }
    std::string location = http.baseUrl() + "/v0.1/static";
    std::istringstream segments(place.substr(1));
    for (std::string segment; std::getline(segments, segment, '/');)
      location += "/" + plat::percentEscapePathSegment(segment);
    if (size != 0) location += "?size=" + std::to_string(size);
    out.status = 302;
    out.set_header("Location", location);
  }
};

DevContentService::DevContentService(DevDirectory& directory, DevSessions& sessions, std::uint16_t port,
                                     std::filesystem::path dataFolder)
    : impl_(std::make_unique<Impl>(directory, sessions, std::move(dataFolder))) {
  impl_->load();
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  server.Post("(?:/[^/]+)+/conversations/([^/]+)/content/session",
              [impl](const auto& in, auto& out) { impl->grant(in, out, in.matches[1], false); });
  server.Post("(?:/[^/]+)+/groups/(\\d+)/content/session",
              [impl](const auto& in, auto& out) { impl->grant(in, out, in.matches[1], true); });
  server.Post("/v0.1/upload", [impl](const auto& in, auto& out) { impl->upload(in, out); });
  server.Post("/v0.1/dentries/actions/quick", [impl](const auto& in, auto& out) { impl->quick(in, out); });
  server.Get("/v0.1/dentries", [impl](const auto& in, auto& out) { impl->listFolder(in, out); });
  server.Get("/v0.1/dentries/([^/]+)",
             [impl](const auto& in, auto& out) { impl->describe(in, out, in.matches[1]); });
  server.Delete("/v0.1/dentries/([^/]+)",
                [impl](const auto& in, auto& out) { impl->remove(in, out, in.matches[1]); });
  server.Get("/v0.1/download", [impl](const auto& in, auto& out) { impl->download(in, out); });
  server.Get("/v0.1/static(/.+)",
             [impl](const auto& in, auto& out) { impl->serveStatic(in, out, in.matches[1]); });
  server.Get("/v0.1/realUrl", [impl](const auto& in, auto& out) { impl->realUrl(in, out); });
  // The download host list names this service as its own proxy and default, and the host answers
  // the client's check of it.
  server.Get("/v0.1/hosts", [impl](const auto&, auto& out) {
    const std::string base = impl->http.baseUrl();
    const std::string host = base.substr(base.find("://") + 3);
    const json download = {{"download", host}};
    out.set_content(json{{"data", {{"proxy", download}, {"default", download}}}}.dump(), "application/json");
  });
  server.Get("/", [](const auto&, auto& out) { out.set_content("ok", "text/plain"); });
  server.Get("/static/message.html", [impl](const auto& in, auto& out) { impl->roamingPage(in, out); });
  DevToolRoutes::install(server, directory, sessions);
  DevAvatars::install(server, sessions, [impl](std::uint64_t uid) {
    return impl->open({uid, DevAvatars::folderOf(uid), true, DevAvatars::fileNameOf(uid), {}});
  });
  impl_->http.listen(
      port, "content service",
      [impl](const httplib::Request&, httplib::Response& out) {
        impl->refuse(out, 404, "CS/NOT_FOUND", "the development backend does not serve this address");
      },
      kMaxUpload);
}

DevContentService::~DevContentService() {
  impl_->http.stop();
}

void DevContentService::setRoamingHistory(RoamingHistory history) {
  const std::lock_guard lock(impl_->mutex);
  impl_->roaming = std::move(history);
}

void DevContentService::setUploaded(Uploaded uploaded) {
  const std::lock_guard lock(impl_->mutex);
  impl_->uploaded = std::move(uploaded);
}

std::string DevContentService::baseUrl() const {
  return impl_->http.baseUrl();
}

bool DevContentService::put(const std::string& folder, const std::string& name, const std::string& mime,
                            const std::string& bytes) {
  if (!usableName(name) || !usablePath(folder)) return false;
  Entry entry;
  entry.path = folder;
  entry.name = name;
  entry.mime = mime;
  entry.md5 = md5Hex(bytes);
  entry.size = bytes.size();
  entry.dentryId = DevSessions::randomText(8);
  const std::lock_guard lock(impl_->mutex);
  std::optional<std::string> replaced;
  if (const Entry* kept = impl_->at(folder + "/" + name)) replaced = kept->dentryId;
  return impl_->keep(entry, bytes, replaced);
}

std::vector<DevContentService::Entry> DevContentService::entriesIn(const std::string& folder) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<Entry> out;
  for (const auto& [id, e] : impl_->entries)
    if (e.path == folder) out.push_back(e);
  return out;
}

std::optional<DevContentService::Entry> DevContentService::entryAt(const std::string& path) const {
  const std::lock_guard lock(impl_->mutex);
  const Entry* e = impl_->at(path);
  return e ? std::optional(*e) : std::nullopt;
}

std::optional<DevContentService::Entry> DevContentService::entry(const std::string& dentryId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->entries.find(dentryId);
  return it == impl_->entries.end() ? std::nullopt : std::optional(it->second);
}

std::optional<std::string> DevContentService::contents(const std::string& dentryId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->data.find(dentryId);
  return it == impl_->data.end() ? std::nullopt : std::optional(it->second);
}

std::optional<std::string> DevContentService::openGroupSession(std::uint64_t uid, std::uint64_t gid) {
  for (const auto& g : impl_->directory.groupsOf(uid)) {
    if (g.gid != gid) continue;
    const std::string picture = DevAvatars::groupPicturePath(gid);
    const bool owner = !g.members.empty() && g.members.front() == uid;
    return impl_->open({uid,
                        "/groups/" + std::to_string(gid),
                        false,
                        {},
                        owner ? picture.substr(0, picture.rfind('/')) : ""});
  }
  return std::nullopt;
}

std::size_t DevContentService::entryCount() const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->entries.size();
}

std::string DevContentService::grantSession(std::uint64_t uid, const std::string& root,
                                            std::chrono::seconds lifetime) {
  const std::string session = DevSessions::randomText(16);
  const std::lock_guard lock(impl_->mutex);
  impl_->grants[session] = {uid, root, impl_->sessions.now() + lifetime, false, {}, {}};
  return session;
}
