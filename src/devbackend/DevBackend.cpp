/*
 * Starts the whole development backend in one constructor: it settles ports and state files, makes
 * the services in the order they depend on each other, joins them with callbacks and finally
 * writes down where they listen. All of them work from one seed and one session store. Pictures
 * the seed leaves out are drawn into the content service first, and their ids or addresses are
 * written back into the seed in memory before the service that shows them is made. The callbacks
 * hold bare pointers between services, so the services must live and end together.
 */
#include "devbackend/DevBackend.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "contentservice/CSEnvironment.h"
#include "devbackend/DevAvatars.h"
#include "devbackend/DevHttp.h"
#include "devbackend/DevKeptPorts.h"
#include "devbackend/DevMicroblogStore.h"
#include "devbackend/DevPdf.h"
#include "devbackend/DevPictures.h"
#include "devbackend/DevVoices.h"
#include "devbackend/wire/DevImWire.h"
#include "platform/base/PercentDecode.h"
#include "usercenter/sdk/UCEnvironment.h"

namespace {

// The mark of what an address opens, as the picture generator draws it.
std::string markOf(const std::string& address) {
  static const std::pair<const char*, const char*> kMarks[] = {
      {"rar.od.irodov.forum", "board"},    {"rar.od.irodov.weibo", "speech"},
      {"rar.od.irodov.activity", "pin"},   {"rar.od.irodov.backpack", "gift"},
      {"rar.od.irodov.flower", "flower"},  {"rar.od.irodov.lottery", "star"},
      {"rar.od.irodov.album", "picture"},  {"com.jw.zuq.elearning", "book"},
      {"rar.od.irodov.appsetting", "gear"}};
  for (const auto& [host, subject] : kMarks)
    if (address.find(std::string("//") + host + "/") != std::string::npos) return subject;
  // Also the answer for an empty address; the advertisements below take this word as "no mark
  // known" and put a star instead.
  return "document";
}

// The mark of a backpack item, told by its title's words.
std::string itemMark(std::string title) {
  // The title came by value, so it is lowered in place. The cast to unsigned char is needed
  // because tolower is undefined for negative values, which bytes of non-ASCII text can be.
  for (auto& c : title)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto says = [&](std::initializer_list<const char*> words) {
    for (const char* word : words)
      if (title.find(word) != std::string::npos) return true;
    return false;
  };
  // Words are found anywhere in the title and the first matching line wins: "Notebook" gives
  // "book", but "Drawing book" gives "star", because "draw" is tried earlier.
  if (says({"flower", "rose"})) return "flower";
  if (says({"lottery", "draw", "prize"})) return "star";
  if (says({"library", "book", "coupon"})) return "book";
  return "gift";
}

}  // namespace

// The order of the body matters, since later services take earlier ones by reference or pointer. A
// std::runtime_error leaves it when the data folder, a seeded attachment, photo or avatar, or the
// endpoints file cannot be made. The endpoints come last, so a start that fails earlier publishes
// nothing.
DevBackend::DevBackend(DevSeed seed, Options options)
    : seed_(std::move(seed)),
      sessions_(std::move(options.clock)),
      faults_([this] { return sessions_.now(); }) {
  // Before any service listens: each left at "any port" takes the one it had, while it is free.
  const auto kept = DevKeptPorts::read(options.portsPath);
  // The fields point into options, so writing through them changes the port a service is made with
  // further down. With 40123 kept for "forum" and forumPort 0, the forum gets 40123 if that is
  // free and otherwise stays at 0; a port the caller named is not touched.
  for (const auto& [name, field] : portFields(options))
    if (const auto found = kept.find(name);
        *field == 0 && found != kept.end() && DevKeptPorts::isFree(found->second))
      *field = found->second;
  unserved_.setTeller(std::move(options.unservedTold));
  // This scope and the next stand until the constructor ends, so they cover all the services made
  // below. A service made after them would have neither the unserved record nor the faults.
  const DevUnservedRecord::Collecting collecting(unserved_);
  const DevAnswerFaults::Applying applying(faults_);
  // These stay empty when no data folder is given, and the services are then handed an empty path.
  std::filesystem::path imState, contactsState, userCenterState;
  if (!options.dataFolder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataFolder, ec);
    if (ec)
      throw std::runtime_error("cannot make the data folder " + options.dataFolder + ": " + ec.message());
    imState = std::filesystem::path(options.dataFolder) / kImStateFile;
    contactsState = std::filesystem::path(options.dataFolder) / kContactsStateFile;
    userCenterState = std::filesystem::path(options.dataFolder) / kUserCenterStateFile;
    // The old state must go before the services are made, as they get these paths in their
    // constructors. A file that is not there is no error.
    if (options.reset) {
      std::filesystem::remove(imState, ec);
      std::filesystem::remove(contactsState, ec);
      std::filesystem::remove(userCenterState, ec);
    }
  }
  userCenter_ = std::make_unique<DevUserCenter>(seed_, sessions_, options.userCenterPort, userCenterState);
  directory_ = std::make_unique<DevDirectory>(seed_, contactsState);
  // A new nickname is news to whoever shows her, as a new avatar is.
  userCenter_->setRecordChanged(
      [directory = directory_.get()](std::uint64_t uid) { directory->recordChanged(uid); });
  std::filesystem::path contentFolder;
  if (!options.dataFolder.empty()) {
    contentFolder = options.dataFolder;
    std::error_code ec;
    // Only the "content" folder inside goes, not the data folder itself, which holds the other
    // services' state files too.
    if (options.reset) std::filesystem::remove_all(contentFolder / "content", ec);
  }
  // Made early, because nearly everything after it stores pictures here, asks it for upload
  // sessions or names its address.
  content_ = std::make_unique<DevContentService>(*directory_, sessions_, options.contentPort, contentFolder);
  // A new avatar is news to whoever shows her: the directory tells them as the IM service does.
  content_->setUploaded([directory = directory_.get()](const std::string& folder, const std::string& name) {
    // At most one of the two matches, since users' and groups' pictures lie under different first
    // folders; other uploads tell the directory nothing.
    if (const auto uid = DevAvatars::ownerOf(folder, name)) directory->avatarChanged(*uid);
    if (const auto gid = DevAvatars::groupOf(folder, name)) directory->groupPictureChanged(*gid);
  });
  // The seeded pictures and voices are files of the content service before the IM server first
  // stores the messages that name them.
  keepSeededAttachments();
  im_ = std::make_unique<DevImServer>(seed_, *directory_, sessions_, options.imPort,
                                      DevImServer::kDefaultSigningHost, imState);
  friends_ = std::make_unique<DevFriendService>(*directory_, sessions_, options.friendsPort);
  groups_ = std::make_unique<DevGroupService>(*directory_, sessions_, options.groupsPort);
  officialAccounts_ = std::make_unique<DevOfficialAccountService>(seed_, *directory_, sessions_,
                                                                  options.officialAccountsPort);
  // Set before any client signs in, so before a request could ask for it.
  groups_->setGroupSessions([content = content_.get()](std::uint64_t uid, std::uint64_t gid) {
    return content->openGroupSession(uid, gid);
  });
  // A new group's picture is a seeded group's.
  groups_->setGroupMade([content = content_.get()](std::uint64_t gid) {
    // The path is cut at its last slash into the folder and file name that put takes: group 9
    // gives "/im_group_file/9/avatar" and "9.jpg".
    const std::string path = DevAvatars::groupPicturePath(gid);
    const auto slash = path.rfind('/');
    content->put(path.substr(0, slash), path.substr(slash + 1), "image/png",
                 DevAvatars::picture({0, DevAvatars::kGroupColour}));
  });
  // The services with state below repeat one pattern: the path stays empty without a data folder,
  // and on a reset the file is removed just before the service that is given it is made.
  std::filesystem::path interactionState;
  if (!options.dataFolder.empty()) {
    interactionState = std::filesystem::path(options.dataFolder) / kInteractionStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(interactionState, ec);
  }
  interaction_ =
      std::make_unique<DevInteractionService>(seed_, sessions_, options.interactionPort, interactionState);
  std::filesystem::path activityState;
  if (!options.dataFolder.empty()) {
    activityState = std::filesystem::path(options.dataFolder) / kActivityStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(activityState, ec);
  }
  // A seeded photo is a picture of the content service, drawn once and then kept like an upload:
  // a scene in its colour, as a camera takes it, not a person's silhouette.
  auto keepPhoto = [this](const DevSeedActivity& activity, const DevSeedActivityPhoto& photo) {
    const std::string folder = "/activity/" + std::to_string(activity.activityId);
    // A photo kept by an earlier start is used as it is, so its id stays the same for whatever
    // state already names it.
    if (const auto kept = content_->entryAt(folder + "/" + photo.name)) return kept->dentryId;
    // put tells only whether it worked; the id comes from looking the file up afterwards.
    const auto kept = content_->put(folder, photo.name, "image/png", DevMicroblogStore::picture(photo.rgb))
                          ? content_->entryAt(folder + "/" + photo.name)
                          : std::nullopt;
    // An activity's photo needs an id, so the start ends here and does not go on with an empty
    // one.
    if (!kept) throw std::runtime_error("cannot keep the seeded photo " + folder + "/" + photo.name);
    return kept->dentryId;
  };
  activity_ = std::make_unique<DevActivityService>(
      seed_, sessions_, options.activityPort, activityState, std::move(keepPhoto),
      [this](std::uint64_t uid, const std::string& folder) {
        return content_->grantSession(uid, folder, DevContentService::kSessionLifetime);
      });
  std::filesystem::path albumState;
  if (!options.dataFolder.empty()) {
    albumState = std::filesystem::path(options.dataFolder) / kAlbumStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(albumState, ec);
  }
  album_ = std::make_unique<DevAlbumService>(seed_, sessions_, *content_, options.albumPort, albumState);
  // Has to run before the next line: it writes the drawn pictures' ids into seed_.personal, from
  // which the personal-page service is made.
  drawPersonalPictures();
  me_ = std::make_unique<DevMePageService>(seed_, sessions_, options.mePort);
  // The names lookup names a person as the user centre's record does.
  me_->setNameOf([userCenter = userCenter_.get()](std::uint64_t uid) -> std::optional<std::string> {
    // An unknown uid gives no name, which is different from a user whose nickname is empty.
    const auto user = userCenter->user(uid);
    return user ? std::optional(user->nickName) : std::nullopt;
  });
  std::filesystem::path backpackState;
  if (!options.dataFolder.empty()) {
    backpackState = std::filesystem::path(options.dataFolder) / kBackpackStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(backpackState, ec);
  }
  // Made before the lottery, which takes the backpack service by reference.
  backpack_ = std::make_unique<DevBackpackService>(
      seed_, sessions_, options.backpackPort, backpackState,
      [content = content_.get()](std::uint64_t uid, const std::string& folder) {
        return content->grantSession(uid, folder, DevContentService::kSessionLifetime);
      });
  std::filesystem::path lotteryState;
  if (!options.dataFolder.empty()) {
    lotteryState = std::filesystem::path(options.dataFolder) / kLotteryStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(lotteryState, ec);
  }
  // Runs before the lottery service is made, so that the seed it gets already carries the picture
  // ids.
  drawPrizePictures();
  lottery_ = std::make_unique<DevLotteryService>(seed_, sessions_, *backpack_, options.lotteryPort,
                                                 lotteryState, options.lotteryDrawSeed);
  // Each seeded app without an icon of its own gets one drawn for it: a tile with the mark of
  // what it opens, kept where the content service serves it.
  const auto appIcon = [this](const std::string& id, const std::string& address) -> std::string {
    // Gives the id of the stored picture, or an empty text when it could not be drawn or kept; the
    // app is then listed without an icon.
    return keepPicture("/" + std::string(DevAvatars::kInstance) + "/appbox", id + ".png",
                       DevPictures::png(markOf(address), "icon", id));
  };
  // Set before the app box and the forum are made, as both get this base for addresses in the seed
  // that begin with "{pages}". It is empty when a page could not be kept.
  pages_ = keepPages();
  appbox_ = std::make_unique<DevAppBoxService>(seed_, sessions_, options.appboxPort, appIcon, pages_);
  appUpdate_ = std::make_unique<DevAppUpdateService>(options.appUpdatePort);
  std::filesystem::path elearningState;
  if (!options.dataFolder.empty()) {
    elearningState = std::filesystem::path(options.dataFolder) / kElearningStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(elearningState, ec);
  }
  // Fills in the missing cover addresses in seed_.elearning, which the store made next takes. It
  // needs the content service to be listening already, because the addresses contain its port.
  drawElearningCovers();
  // One store behind both the main and the job service, so the two work on the same records; it
  // must outlive them.
  elearningStore_ = std::make_unique<DevElearningStore>(seed_, elearningState);
  elearningMain_ =
      std::make_unique<DevElearningMainService>(*elearningStore_, sessions_, options.elearningMainPort);
  elearningMain_->setAvatarHost(content_->baseUrl());
  elearningJob_ =
      std::make_unique<DevElearningJobService>(*elearningStore_, sessions_, options.elearningJobPort);
  // A shared course's picture becomes a material of the content service: the picture itself when
  // the content service serves it (the seeded covers), else one drawn for its address (the
  // development backend does not fetch other hosts). A share carries a picture that opens.
  elearningJob_->setMaterialKeeper(
      [this](const std::string& address) -> std::optional<DevElearningJobService::Material> {
        // Ends in a slash so that a longer path beginning with the same letters does not match.
        // The cut below starts one character earlier to keep that slash:
        // ".../v0.1/static/cscommon/elearning/course-5.png?size=80" becomes
        // "/cscommon/elearning/course-5.png". Without a question mark the whole rest is taken.
        const std::string served = content_->baseUrl() + "/v0.1/static/";
        if (address.rfind(served, 0) == 0) {
          const auto path = plat::percentDecode(
              std::string_view(address).substr(served.size() - 1, address.find('?') - (served.size() - 1)));
          // A path that does not decode, or that names no kept file, falls through to the drawn
          // picture below.
          if (const auto entry = path ? content_->entryAt(*path) : std::nullopt)
            return DevElearningJobService::Material{entry->dentryId, entry->dentryId, entry->md5};
        }
        const std::string folder = "/im/materials";
        // Named by a hash of the address, so a second share of the same course in this run finds
        // the picture already drawn. The hash also keeps the address's slashes and signs out of
        // the file name.
        const std::string name = std::to_string(std::hash<std::string>{}(address)) + ".png";
        auto entry = content_->entryAt(folder + "/" + name);
        if (!entry && content_->put(folder, name, "image/png",
                                    DevPictures::png("picture", "art", address, kSeededPictureWidth,
                                                     kSeededPictureHeight)))
          entry = content_->entryAt(folder + "/" + name);
        // No material at all is answered when the picture could neither be found nor stored.
        if (!entry) return std::nullopt;
        return DevElearningJobService::Material{entry->dentryId, entry->dentryId, entry->md5};
      });
  elearningAccount_ = std::make_unique<DevElearningAccountService>(
      seed_, [this] { return sessions_.now(); }, options.elearningAccountPort);
  // The roaming-message page lists what the IM server kept of a conversation, each line headed by
  // its writer's name as her record has it now, as the chat page names her.
  content_->setRoamingHistory(
      [im = im_.get(), seed = &seed_, userCenter = userCenter_.get()](const std::string& conversation) {
        std::vector<DevContentService::RoamedMessage> messages;
        for (const auto& kept : im->history(conversation)) {
          if (kept.recalled) continue;  // taken back: no one reads it any more
          // Stays empty for a writer who is neither a user nor an official account.
          std::string name;
          if (const auto user = userCenter->user(kept.senderUid)) name = user->nickName;
          // An official account is recognised when its uri equals the writer's uid in decimal.
          // This comes after the user's name and so wins over it.
          for (const auto& account : seed->officialAccounts)
            if (account.uri == std::to_string(kept.senderUid)) name = account.name;
          messages.push_back({kept.senderUid, kept.content, kept.msgTime, name, kept.onlyTo});
        }
        return messages;
      });
  // Draws only what is still lacking, so after a reset, which emptied the content folder, the
  // seeded faces are made anew.
  DevAvatars::seed(seed_, *content_);
  std::filesystem::path forumState;
  if (!options.dataFolder.empty()) {
    forumState = std::filesystem::path(options.dataFolder) / kForumStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(forumState, ec);
  }
  // Takes the content service, and the interaction service through the callback, so both must
  // exist by now. A mention in a forum text is recorded under "FORUM" with the object type the
  // forum gives.
  forum_ = std::make_unique<DevForumService>(
      seed_, sessions_, options.forumPort, forumState, content_.get(),
      [interaction = interaction_.get()](const std::string& objectType, const std::string& id,
                                         std::uint64_t author, const std::string& text) {
        interaction->recordMentions("FORUM", objectType, id, author, text);
      });
  forum_->setPagesBase(pages_);
  std::filesystem::path microblogState;
  if (!options.dataFolder.empty()) {
    microblogState = std::filesystem::path(options.dataFolder) / kMicroblogStateFile;
    std::error_code ec;
    if (options.reset) std::filesystem::remove(microblogState, ec);
  }
  // Gets its three needs as callbacks: an upload session for a folder, a place to keep a drawn
  // picture, and the record of mentions, filed under "MICROBLOG" with the fixed type "OBJECT".
  microblog_ = std::make_unique<DevMicroblogService>(
      seed_, sessions_, options.microblogPort, microblogState,
      [content = content_.get()](std::uint64_t uid, const std::string& folder) {
        return content->grantSession(uid, folder, DevContentService::kSessionLifetime);
      },
      [content = content_.get()](const std::string& folder, const std::string& name, const std::string& png) {
        // The picture's id is the answer, and an empty text stands for a picture that could not be
        // kept.
        const auto kept = content->put(folder, name, "image/png", png) ? content->entryAt(folder + "/" + name)
                                                                       : std::nullopt;
        return kept ? kept->dentryId : std::string();
      },
      [interaction = interaction_.get()](const std::string& id, std::uint64_t author,
                                         const std::string& text) {
        interaction->recordMentions("MICROBLOG", "OBJECT", id, author, text);
      });
  // Done when all the services run, so the ports written are those really taken, also where 0 was
  // asked for. A failure is only reported, because this run does not depend on the file.
  if (!options.portsPath.empty() && !DevKeptPorts::write(options.portsPath, ports()))
    std::cerr << "campus-devbackend: cannot keep the ports in " << options.portsPath
              << "; the next start takes new ones\n";
  if (options.endpointsPath.empty()) return;
  // Written beside and renamed, so a reader never sees half a file.
  const std::filesystem::path path(options.endpointsPath);
  // In the same folder as the final file, so the rename stays within one file system.
  const auto partial = path.string() + ".partial";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << endpoints() << "\n";
    // The flush brings out a failed write, such as on a full disk, while the old endpoints file
    // still stands.
    if (!out.flush()) throw std::runtime_error("cannot write the endpoints file " + partial);
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) throw std::runtime_error("cannot write the endpoints file " + path.string() + ": " + ec.message());
}

// The body runs before any member is destroyed, so waiting requests are released before the first
// server is told to stop.
DevBackend::~DevBackend() {
  // A held answer's thread would keep its server from stopping.
  faults_.letGo();
}

// The names are the keys of the kept ports file and must match those in ports(): a service named
// differently in the two would not find its port again. The pointers are valid as long as the
// options they point into.
std::map<std::string, std::uint16_t*> DevBackend::portFields(Options& options) {
  return {{"user_center", &options.userCenterPort},
          {"im", &options.imPort},
          {"friends", &options.friendsPort},
          {"content", &options.contentPort},
          {"groups", &options.groupsPort},
          {"official_accounts", &options.officialAccountsPort},
          {"interaction", &options.interactionPort},
          {"activity", &options.activityPort},
          {"album", &options.albumPort},
          {"forum", &options.forumPort},
          {"microblog", &options.microblogPort},
          {"me", &options.mePort},
          {"backpack", &options.backpackPort},
          {"lottery", &options.lotteryPort},
          {"appbox", &options.appboxPort},
          {"app_update", &options.appUpdatePort},
          {"elearning_main", &options.elearningMainPort},
          {"elearning_job", &options.elearningJobPort},
          {"elearning_account", &options.elearningAccountPort}};
}

// Callable once all the services are made, since it asks each of them. Where a service is asked
// for its base address, the port is read out of that text.
std::map<std::string, std::uint16_t> DevBackend::ports() const {
  using P = DevKeptPorts;
  return {{"user_center", P::portOf(userCenter_->baseUrl())},
          {"im", im_->port()},
          {"friends", P::portOf(friends_->baseUrl())},
          {"content", P::portOf(content_->baseUrl())},
          {"groups", groups_->port()},
          {"official_accounts", officialAccounts_->port()},
          {"interaction", interaction_->port()},
          {"activity", P::portOf(activity_->baseUrl())},
          {"album", album_->port()},
          {"forum", P::portOf(forum_->baseUrl())},
          {"microblog", microblog_->port()},
          {"me", me_->port()},
          {"backpack", backpack_->port()},
          {"lottery", lottery_->port()},
          {"appbox", appbox_->port()},
          {"app_update", appUpdate_->port()},
          {"elearning_main", elearningMain_->port()},
          {"elearning_job", elearningJob_->port()},
          {"elearning_account", elearningAccount_->port()}};
}

// Describes the running backend as JSON, taking the addresses from the services themselves, so all
// of them must exist. Parts that depend on the seed, such as the location and the feedback
// contact, are left out when the seed has nothing for them.
std::string DevBackend::endpoints() const {
  const std::string closed = "http://127.0.0.1:1";
  // One content service stands behind the session, avatar, tool, roaming and QR code entries.
  // Under "content_service" its address is given with a final slash, elsewhere without; both forms
  // are put together by the clients, so keep the difference.
  nlohmann::json json = {
      {"user_center",
       {{UCEnvironment::kCustomUserCenterServerURLKey, userCenter_->baseUrl()},
        {UCEnvironment::kCustomCSsessionServerURLKey, content_->baseUrl()},
        {UCEnvironment::kCustomAvatarServerURLKey, content_->baseUrl()},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, content_->baseUrl()},
        {UCEnvironment::kCustomAvatarInstanceKey, DevAvatars::kInstance}}},
      {"im",
       {{"host", "127.0.0.1"}, {"port", im_->port()}, {"signing_host", DevImServer::kDefaultSigningHost}}},
      {"im_services",
       {{"friends", friends_->baseUrl()},
        {"groups", groups_->baseUrl()},
        {"official_accounts", officialAccounts_->baseUrl()},
        {"agent", officialAccounts_->baseUrl()},
        {"core_tool", content_->baseUrl()},
        {"tool", content_->baseUrl()},
        {"roam", content_->baseUrl()},
        {"qr_code", content_->baseUrl()}}},
      {"content_service",
       {{CSEnvironment::kCustomServerURLKey, content_->baseUrl() + "/"},
        {CSEnvironment::kCustomCDNServerURLKey, content_->baseUrl() + "/"}}}};
  // One line per social service, each its client's base address.
  json["social_services"]["interaction"] = interaction_->baseUrl();
  json["social_services"]["activity"] = activity_->baseUrl();
  // The activity client's nickname lookup is the personal-page service's.
  json["social_services"]["mypage"] = me_->baseUrl();
  json["social_services"]["album"] = album_->baseUrl();
  json["social_services"]["forum"] = forum_->baseUrl();
  // This base address must end in a slash, because the circles' address below adds "v0.1/circles"
  // straight to it.
  json["social_services"]["microblog"] = microblog_->baseUrl();
  // The user's circles, as a deployment names their list for the microblog component: the
  // service's address with the four binds the app fills in.
  json["microblog_circles"] = microblog_->baseUrl() +
                              "v0.1/circles?$count=${$count}&$offset=${$offset}&$limit=${$limit}"
                              "&direction=${direction}";
  json["social_services"]["me"] = me_->baseUrl();
  // Flowers and the backpack are two names for one service, so both lead to the same port.
  json["social_services"]["flower"] = backpack_->baseUrl();
  json["social_services"]["backpack"] = backpack_->baseUrl();
  json["social_services"]["lottery"] = lottery_->baseUrl();
  json["social_services"]["appbox"] = appbox_->baseUrl();
  json["app_update"] = appUpdate_->baseUrl();
  // The device of this deployment stands in the middle of the campus its activities take place
  // on, and knows those places by name.
  nlohmann::json places = nlohmann::json::array();
  // Sums for the mean of the places. An activity without a place name counts neither here nor in
  // the list, and two activities at one place count twice.
  double latitude = 0, longitude = 0;
  for (const auto& activity : seed_.activities) {
    if (activity.geoName.empty()) continue;
    places.push_back({{"name", activity.geoName},
                      {"latitude", activity.geoLatitude},
                      {"longitude", activity.geoLongitude}});
    latitude += activity.geoLatitude;
    longitude += activity.geoLongitude;
  }
  // Without a single place there is no "location" key, which also keeps the division from dividing
  // by zero. Latitudes 30.0 and 30.2 put the device at 30.1.
  if (!places.empty()) {
    const double count = static_cast<double>(places.size());
    json["location"] = {{"latitude", latitude / count}, {"longitude", longitude / count}, {"places", places}};
  }
  // Problem reports go to erin, who looks after the campus app: a chat with her, as with anyone.
  if (const auto* erin = seed_.userByLogin("erin"))
    json["im_feedback"] = {{"uid", std::to_string(erin->uid)}, {"name", "问题反馈"}};
  // Without stored pages there is nothing to link to, so the whole entry is left out.
  if (!pages_.empty())
    json["app_setting"] = {{"about_text", "关于我们"}, {"about_page", pages_ + "/about.html"}};
  json["elearning_services"]["main"] = elearningMain_->baseUrl();
  json["elearning_services"]["job"] = elearningJob_->baseUrl();
  // Documents and user logos are served by the main course service as well, not by servers of
  // their own.
  json["elearning_services"]["document"] = elearningMain_->baseUrl();
  json["elearning_services"]["user_logo"] = elearningMain_->baseUrl() + DevElearningMainService::kLogoPath;
  json["elearning_services"]["account"] = elearningAccount_->baseUrl();
  json["elearning_services"]["account_public_key"] = elearningAccount_->publicKey();
  return json.dump(2);
}

// Gives courses, trains, jobs and banners without a picture a drawn one and puts its address into
// the seed. A seed that is empty or no JSON object is left as it was.
void DevBackend::drawElearningCovers() {
  if (seed_.elearning.empty()) return;
  auto elearning = nlohmann::json::parse(seed_.elearning, nullptr, false);
  if (!elearning.is_object()) return;
  const std::string folder = "/" + std::string(DevAvatars::kInstance) + "/elearning";
  // A cover for every seeded course, train and job that names none, served at its static address.
  const auto cover = [&](nlohmann::json& item, const char* idKey, const std::string& kind) {
    if (!item.is_object() || !item.value("logo_url", std::string()).empty()) return;
    // The id's JSON text becomes part of the file name: course 5 is kept as "course-5.png". An
    // item without the id key gets no cover, as its file could not be told from others.
    const std::string id = item.contains(idKey) ? item[idKey].dump() : std::string();
    if (id.empty()) return;
    const std::string name = kind + "-" + id + ".png";
    // A book for a course, a person for a job and a flag for a train; the kind and id together are
    // passed as the last argument, so course 5 and job 5 differ.
    const std::string picture = DevPictures::png(kind == "course" ? "book"
                                                 : kind == "job"  ? "person"
                                                                  : "flag",
                                                 "art", kind + id);
    // A cover that cannot be drawn or stored is simply left out, and the start goes on.
    if (picture.empty() || !content_->put(folder, name, "image/png", picture)) return;
    // An address and not an id is stored. It holds the content service's present port, so it is
    // made again at each start and not carried over.
    item["logo_url"] = content_->baseUrl() + "/v0.1/static" + folder + "/" + name;
  };
  // A missing list becomes null through the square brackets, and looping over null does nothing,
  // so the seed need not have all four lists.
  for (auto& course : elearning["courses"])
    cover(course, "id", "course");
  for (auto& train : elearning["trains"])
    cover(train, "target_id", "train");
  for (auto& job : elearning["jobs"])
    cover(job, "id", "job");
  // A banner is a designed picture with its words on it: the mark of what it opens and its title.
  std::size_t index = 0;
  for (auto& banner : elearning["banners"]) {
    // Counted before the checks below, so a banner's file name follows its place in the list even
    // when earlier ones bring their own picture: the third is "banner-3.png".
    ++index;
    if (!banner.is_object() || !banner.value("logo_url", std::string()).empty()) continue;
    const std::string channel = banner.value("channel", std::string());
    const std::string name = "banner-" + std::to_string(index) + ".png";
    const std::string picture = DevPictures::png(channel == "job"     ? "person"
                                                 : channel == "train" ? "flag"
                                                                      : "book",
                                                 "art", name, 320, 128, banner.value("title", std::string()));
    if (picture.empty() || !content_->put(folder, name, "image/png", picture)) continue;
    banner["logo_url"] = content_->baseUrl() + "/v0.1/static" + folder + "/" + name;
  }
  // Back to text, the form in which the seed carries this part to the store.
  seed_.elearning = elearning.dump();
}

// Stores the files, pictures and voices the seeded messages speak of and sets each such message's
// content to name what was stored. A message with a file name is treated as a file even if it also
// has a picture or voice; plain messages are passed over.
void DevBackend::keepSeededAttachments() {
  for (auto& message : seed_.history) {
    if (!message.fileName.empty()) {
      keepSeededFile(message);
      continue;
    }
    if (message.pictureSubject.empty() && message.voiceSeconds == 0) continue;
    // Named by what makes it, so a restart finds the one it kept (and the messages naming it).
    const bool picture = !message.pictureSubject.empty();
    // For conversation "c1" a voice of 5 seconds becomes "/im/c1/audio/voice-5.amr". Two voices of
    // equal length in one conversation therefore share a file, as do two pictures of one subject.
    const std::string folder = "/im/" + message.conversationId + (picture ? "/pics" : "/audio");
    const std::string name =
        picture ? message.pictureSubject + ".png" : "voice-" + std::to_string(message.voiceSeconds) + ".amr";
    auto entry = content_->entryAt(folder + "/" + name);
    if (!entry) {
      const std::string bytes = picture
                                    ? DevPictures::png(message.pictureSubject, "art", message.conversationId,
                                                       kSeededPictureWidth, kSeededPictureHeight)
                                    : DevVoices::amr(message.voiceSeconds);
      // Empty bytes mean that nothing could be made; they are not stored, and the check below then
      // ends the start.
      if (!bytes.empty() && content_->put(folder, name, picture ? "image/png" : "audio/amr", bytes))
        entry = content_->entryAt(folder + "/" + name);
    }
    if (!entry) throw std::runtime_error("cannot keep the seeded attachment " + folder + "/" + name);
    // The message tells twice the width and height that were passed to the picture generator, so a
    // change to the one must be made to the other.
    message.content =
        picture ? DevImWire::pictureContent(entry->dentryId, entry->name, entry->md5, entry->size,
                                            static_cast<std::uint32_t>(kSeededPictureWidth * 2),
                                            static_cast<std::uint32_t>(kSeededPictureHeight * 2))
                : DevImWire::voiceContent(entry->dentryId, entry->md5, entry->size, message.voiceSeconds);
  }
}

void DevBackend::keepSeededFile(DevSeedMessage& message) {
  // A file already kept under this name is used as it is. Changing a file's text in the seed
  // therefore shows only after a reset, or under a new name.
  const std::string folder = "/im/" + message.conversationId + "/files";
  auto entry = content_->entryAt(folder + "/" + message.fileName);
  if (!entry) {
    // A file is a text, a drawn picture or a PDF of one page, as the seed says.
    const bool picture = !message.filePicture.empty(), pdf = !message.filePdfTitle.empty();
    // A picture goes before a PDF when the seed names both, and plain text is what remains. The
    // content type below must follow the same order, or the type would not fit the bytes.
    const std::string bytes = picture ? DevPictures::png(message.filePicture, "art", message.conversationId,
                                                         kSeededPictureWidth, kSeededPictureHeight)
                              : pdf   ? DevPdf::pages(message.filePdfTitle, 1)
                                      : message.fileText;
    if (content_->put(folder, message.fileName,
                      picture ? "image/png"
                      : pdf   ? "application/pdf"
                              : "text/plain",
                      bytes))
      entry = content_->entryAt(folder + "/" + message.fileName);
  }
  if (!entry) throw std::runtime_error("cannot keep the seeded file " + folder + "/" + message.fileName);
  // Name, checksum and size are taken from the stored entry, so the message agrees with what a
  // download brings.
  message.content = DevImWire::fileContent(entry->dentryId, entry->name, entry->md5, entry->size);
}

// Stores the bytes and gives the id to refer to them by, or an empty text when there are no bytes
// or they could not be stored. The callers here take the empty text as "leave it without a
// picture". Unlike the seeded attachments, the file is written at each call, without a look at
// what is there.
std::string DevBackend::keepPicture(const std::string& folder, const std::string& name,
                                    const std::string& png) {
  // The type follows the name's ending: "x.mp4" is stored as a video, anything else as a PNG.
  const bool movie = name.ends_with(".mp4");
  if (png.empty() || !content_->put(folder, name, movie ? "video/mp4" : "image/png", png)) return {};
  const auto entry = content_->entryAt(folder + "/" + name);
  return entry ? entry->dentryId : std::string();
}

// Stores the backend's own web pages and gives the address they lie under, without a final slash,
// so users of it add "/about.html". It is all or nothing: one page that cannot be stored makes the
// answer empty. The pages are written at each start, so a changed text here is served at the next
// one.
std::string DevBackend::keepPages() {
  // The library's hours, which a forum post and the app box link to.
  static constexpr const char* kLibraryHours = R"(<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>Library opening hours</title></head>
<body style="font-family:sans-serif;color:#333;background:#fff;margin:16px">
<h1>Library opening hours</h1>
<p>Monday to Friday: 08:00 to 20:00</p>
<p>Saturday: 09:00 to 12:00</p>
<p>Closed on Sundays and school holidays.</p>
</body></html>
)";
  // The school's page the settings page's about row opens.
  static constexpr const char* kAbout = R"(<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>About Demo School</title></head>
<body style="font-family:sans-serif;color:#333;background:#fff;margin:16px">
<h1>Demo School</h1>
<p>A primary school of six classes, with its library, sports field and science lab.</p>
<p>Office hours: Monday to Friday, 08:00 to 17:00.</p>
</body></html>
)";
  const std::string folder = "/" + std::string(DevAvatars::kInstance) + "/pages";
  for (const auto& [name, page] :
       {std::pair{"library-hours.html", kLibraryHours}, std::pair{"about.html", kAbout}})
    if (!content_->put(folder, name, "text/html; charset=utf-8", page)) return {};
  return content_->baseUrl() + "/v0.1/static" + folder;
}

// Draws what the personal page's seed leaves without a picture: the square's entries,
// advertisements and item types. Pictures the seed names itself are kept. The ids go back into the
// seed's text, which the personal-page service is then made from.
void DevBackend::drawPersonalPictures() {
  if (seed_.personal.empty()) return;
  auto personal = nlohmann::json::parse(seed_.personal, nullptr, false);
  if (!personal.is_object()) return;
  // Makes the three lists arrays, replacing a value of another type, so the loops below need not
  // check them.
  for (const char* key : {"pages", "ads", "item_types"})
    if (!personal.contains(key) || !personal[key].is_array()) personal[key] = nlohmann::json::array();
  const std::string folder = "/" + std::string(DevAvatars::kInstance) + "/personal";
  // The square's entries: a tile with the mark of what each opens, as the app box's icons.
  for (auto& page : personal["pages"]) {
    // Other pages are left as they are; entries without an icon are drawn for the square alone.
    if (!page.is_object() || page.value("name", std::string()) != "squarepage") continue;
    if (!page.contains("categories") || !page["categories"].is_array()) continue;
    for (auto& category : page["categories"]) {
      if (!category.is_object() || !category.contains("items") || !category["items"].is_array()) continue;
      for (auto& item : category["items"]) {
        if (!item.is_object() || !item.value("icon", std::string()).empty()) continue;
        const std::string id = item.value("id", std::string());
        const std::string address = item.value("address", std::string());
        if (id.empty()) continue;
        const auto dentry =
            keepPicture(folder, "entry-" + id + ".png", DevPictures::png(markOf(address), "icon", id));
        // The key stays unset or empty when nothing was stored, since there is no id to put in.
        if (!dentry.empty()) item["icon"] = dentry;
      }
    }
  }
  // Each advertisement a banner of its slot's shape, with the mark of what it opens and its words.
  for (auto& slot : personal["ads"]) {
    if (!slot.is_object() || !slot.contains("items") || !slot["items"].is_array()) continue;
    // Reads a length of the slot and halves it: a width of 640 gives 320. A missing value, one
    // that is no number, or one below 2 gives the fallback instead, so the picture is at least 1
    // wide and high.
    const auto points = [&](const char* key, double otherwise) {
      const auto value = slot.value(key, nlohmann::json());
      return value.is_number() && value.get<double>() >= 2 ? value.get<double>() / 2 : otherwise;
    };
    const double width = points("width", 320), height = points("height", 100);
    std::size_t index = 0;
    for (auto& ad : slot["items"]) {
      // Counts before skipping, so the name follows the place in the slot: the third item of slot
      // "top" is "ad-top-3.png", whatever the first two bring.
      ++index;
      if (!ad.is_object() || !ad.value("dentry_id", std::string()).empty()) continue;
      const std::string id = slot.value("name", std::string()) + "-" + std::to_string(index);
      const std::string mark = markOf(ad.value("cmp", std::string()));
      // A document mark here means that the address matched no known host, and a star is drawn in
      // its place.
      const auto dentry = keepPicture(folder, "ad-" + id + ".png",
                                      DevPictures::png(mark == "document" ? "star" : mark, "art", id, width,
                                                       height, ad.value("description", std::string())));
      if (!dentry.empty()) ad["dentry_id"] = dentry;
    }
  }
  // Each item type its own picture: its subject on a band of colour.
  for (auto& type : personal["item_types"]) {
    if (!type.is_object() || !type.value("icon_path", std::string()).empty()) continue;
    // The id is used as JSON text, so the number 12 gives "item-12.png". A type without an id is
    // passed over.
    const std::string id = type.contains("item_type_id") ? type["item_type_id"].dump() : std::string();
    if (id.empty()) continue;
    const auto dentry =
        keepPicture(folder, "item-" + id + ".png",
                    DevPictures::png(itemMark(type.value("title", std::string())), "art", id, 80, 80));
    if (!dentry.empty()) type["icon_path"] = dentry;
  }
  // Written back even when nothing was drawn; the text may then differ from the seed's in spacing
  // and key order, but not in what the entries say.
  seed_.personal = personal.dump();
}

// Gives the lottery's prize categories and prizes a picture where they name none, and writes the
// ids back into the seed. A seed that is no object, or that has no list of jackpots, is left
// unchanged.
void DevBackend::drawPrizePictures() {
  if (seed_.lottery.empty()) return;
  auto lottery = nlohmann::json::parse(seed_.lottery, nullptr, false);
  if (!lottery.is_object() || !lottery.contains("jackpots") || !lottery["jackpots"].is_array()) return;
  const std::string folder = "/" + std::string(DevAvatars::kInstance) + "/lottery";
  // The pool shows each prize's category by its picture, the result and the records the prize's.
  const auto draw = [&](nlohmann::json& entry, const char* idKey, const char* nameKey,
                        const std::string& kind) {
    if (!entry.is_object() || !entry.value("imgfile_id", std::string()).empty()) return;
    const std::string id = entry.contains(idKey) ? entry[idKey].dump() : std::string();
    if (id.empty()) return;
    // The kind is part of the name because categories and prizes are numbered apart: category 3
    // and prize 3 become "category-3.png" and "prize-3.png". Without it the second would overwrite
    // the first.
    const auto dentry = keepPicture(
        folder, kind + "-" + id + ".png",
        DevPictures::png(itemMark(entry.value(nameKey, std::string())), "art", kind + id, 80, 80));
    if (!dentry.empty()) entry["imgfile_id"] = dentry;
  };
  for (auto& jackpot : lottery["jackpots"]) {
    if (!jackpot.is_object()) continue;
    // A jackpot lacking one of the lists gets an empty one, which then also stands in the seed the
    // service is made from.
    for (const char* key : {"categories", "prizes"})
      if (!jackpot.contains(key) || !jackpot[key].is_array()) jackpot[key] = nlohmann::json::array();
    for (auto& category : jackpot["categories"])
      draw(category, "cate_id", "cate_name", "category");
    for (auto& prize : jackpot["prizes"])
      draw(prize, "prize_id", "prize_name", "prize");
  }
  seed_.lottery = lottery.dump();
}
