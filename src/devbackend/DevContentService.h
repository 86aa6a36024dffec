#pragma once
// The content service on 127.0.0.1, with the IM service that hands out its upload sessions: a
// signed-in member of a conversation (or group) asks for a session, which lets uploads land in
// that conversation's folders only ("/im/<conversation>/files", ".../pics", ".../audio",
// ".../video"; a group's "/groups/<gid>"). Uploads (multipart "file" with name, path, scope),
// quick uploads of content the service already holds (by MD5), entries and downloads by entry id
// or path, with single "Range: bytes=a-b" requests, follow the client's content-service API under
// "/v0.1". Downloads need no session (attachments are public entries); a session that is given
// must be valid. A session deletes an entry of the folders it reaches ("DELETE
// /v0.1/dentries/<id>"): the file and its entry go together.
//
// With a data folder the files and their entries are kept under "<folder>/content" (each file's
// bytes first, then the entry list, written whole and renamed) and read back at start; without
// one they live in memory. Names with a separator, "." or "..", paths with a ".." segment and
// requests over kMaxUpload are refused with the service's error body; nothing is stored then.
//
// An upload keeps the metadata sent with it ("metaJson", a JSON object; anything else is refused)
// and answers it as its inode's "meta", as a quick upload of the same content does.
// An upload that names its place whole ("filePath": folder and name) replaces the file kept
// there; one by folder and name ("path" or "parentId", "name") is always a new entry. Public
// files are also read by their place: "/v0.1/static/<path>" answers the bytes, "/v0.1/realUrl"
// (by "path" or "dentryId") redirects there; with "size=N" (digits; 0: as kept) a picture larger
// than N pixels on a side comes back scaled to fit N × N.
// "/v0.1/hosts", the client's look-up of its download host, names this service as both its proxy
// and its default host, and "/" answers the client's check of a host.
//
// The same host serves the IM tool service's conversation lookups (DevToolRoutes), since the
// client names one host for the session service and the tool service, and the user centre's
// avatar sessions (DevAvatars).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/DevDirectory.h"
#include "devbackend/DevSessions.h"

class DevContentService {
 public:
  static constexpr std::size_t kMaxUpload = 32u << 20;
  static constexpr auto kSessionLifetime = std::chrono::hours(24);

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen or the kept
  // entries cannot be read (they are left as they are).
  // The directory (who may share in which conversation) must outlive the service.
  DevContentService(DevDirectory& directory, DevSessions& sessions, std::uint16_t port = 0,
                    std::filesystem::path dataFolder = {});
  ~DevContentService();
  DevContentService(const DevContentService&) = delete;
  DevContentService& operator=(const DevContentService&) = delete;

  // "http://127.0.0.1:<port>": the content service's base, and the IM session service's host
  // (each client adds its own API version).
  std::string baseUrl() const;

  struct Entry {
    std::string dentryId;
    std::string parentId;
    std::string path;  // the folder
    std::string name;
    unsigned scope = 1;
    std::string mime;
    std::string md5;
    std::uint64_t size = 0;
    // Milliseconds since 1970: when the file was first put there, and when it last was.
    std::uint64_t createAt = 0;
    std::uint64_t updateAt = 0;
    // The content's metadata as the uploader sent it ("metaJson": a picture's size, a voice's
    // length), the JSON text of an object; empty when none came. Content put again by its MD5
    // shares the first upload's.
    std::string meta;
  };
  // Keeps `bytes` at `folder`/`name` as an upload by "filePath" does (replacing a file kept
  // there); false when the name or folder is not usable or the disk refused.
  bool put(const std::string& folder, const std::string& name, const std::string& mime,
           const std::string& bytes);
  // The entry at "<folder>/<name>".
  std::optional<Entry> entryAt(const std::string& path) const;

  std::optional<Entry> entry(const std::string& dentryId) const;
  // The entries kept directly in `folder`, in no particular order.
  std::vector<Entry> entriesIn(const std::string& folder) const;
  std::optional<std::string> contents(const std::string& dentryId) const;
  std::size_t entryCount() const;
  // A session for the group's shared folder ("/groups/<gid>") for one of its members, as the
  // group service hands it out; the owner's reaches the group's picture too, which the owner
  // alone changes. Nothing for one who is not a member.
  std::optional<std::string> openGroupSession(std::uint64_t uid, std::uint64_t gid);

  // An upload session of `uid` that reaches the folder `root` and what lies under it, for a
  // service that hands out sessions of its own (the forum's picture uploads).
  std::string grantSession(std::uint64_t uid, const std::string& root, std::chrono::seconds lifetime);

  // The roaming-message page, "/static/message.html?conv_id=<conversation>&token=<token>": the
  // client signs a GET of the address up to the conversation, and hands over the signature's
  // MAC, id and nonce, joined by CR LF, in Base64. A member of the conversation who signed it sees
  // the conversation's kept messages, oldest first; a token that does not check answers 401, a
  // person outside the conversation 403.
  // In an official account's conversation a follower reads the account's messages and their own.
  struct RoamedMessage {
    std::uint64_t senderUid = 0;
    std::string content;
    std::uint64_t msgTime = 0;
    std::string senderName;
    // Set for a message written to one member alone: nobody else reads it.
    std::uint64_t onlyTo = 0;
  };
  using RoamingHistory = std::function<std::vector<RoamedMessage>(const std::string& conversationId)>;
  // Where the page reads the messages from (the IM server); without it the page lists none.
  void setRoamingHistory(RoamingHistory history);
  // Told of every file an upload kept (its folder and name), after it is answered.
  using Uploaded = std::function<void(const std::string& folder, const std::string& name)>;
  void setUploaded(Uploaded uploaded);

 private:
  // What an upload session lets its holder do: write under `root`, and, when asked, only files
  // named `onlyName` and only in requests signed (MAC-checked) by `uid` itself.
  struct SessionRule {
    std::uint64_t uid = 0;
    std::string root;
    bool signedUploads = false;
    std::string onlyName;
    // A second folder the session writes into, when not empty.
    std::string alsoRoot;
  };
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
