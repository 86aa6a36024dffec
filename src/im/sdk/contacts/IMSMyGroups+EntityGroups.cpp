// The facade's lookups of what stands behind a conversation or an address.

#include <cmath>
#include <exception>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/IMCTGroupP2PDao.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/db/addressbook/IMSAgentDao.h"
#include "im/sdk/db/addressbook/IMSEntityGroupDB.h"
#include "platform/base/Value.h"

namespace {

// Text that is empty, does not begin with a number or exceeds 64 bits gives 0 instead of an
// exception: "42" gives 42, "" and "abc" give 0. Callers therefore read 0 as "no id".
std::uint64_t unsignedOf(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoull(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Looks in memory first and asks the server only on a miss, blocking the caller for that request.
// Only a found entity is kept, so a failed or empty answer is asked again at the next call.
std::optional<IMSEntityGroup> IMSMyGroups::getEntityGroupInfoByConvid(const std::string& convId) {
  {
    std::lock_guard lock(cacheMutex_);
    for (const auto& entity : entityArray_) {
      if (entity.conversationId == convId) return entity;
    }
  }
  // The lock is released before this request: it waits on the network, and every cached lookup
  // takes the same mutex.
  auto entity = getEntityGroupByConvidSync(convId);
  if (entity) {
    std::lock_guard lock(cacheMutex_);
    entityArray_.push_back(*entity);
  }
  return entity;
}

// One blocking request. A failed request, an answer of another shape and an empty list all give
// nothing, so the caller cannot tell them apart; of several items the first counts.
std::optional<IMSEntityGroup> IMSMyGroups::getEntityGroupByConvidSync(const std::string& convId) {
  IMCTGroupDao dao;
  plat::Error error;
  const plat::Value answer =
      dao.get(plat::Value::dictionary({{"convid", convId}}), ims_answer::items(), &error);
  if (error || !answer.isDictionary()) return std::nullopt;
  const auto& items = answer["items"].arrayItems();
  if (items.empty()) return std::nullopt;
  return IMSEntityGroup::fromJSON(items.front());
}

// Reads the group table first, which also refreshes the list in memory, and falls back on the
// entity lookup, which may block on the network. 0 means no group was found or its id text did not
// read.
std::uint64_t IMSMyGroups::getGroupIdFromConvid(const std::string& convId) {
  for (const auto& group : groupListFromDB()) {
    if (group.convId == convId) return group.groupId;
  }
  if (const auto entity = getEntityGroupInfoByConvid(convId)) return unsignedOf(entity->groupId);
  return 0;
}

// The end second itself counts as expired: a session ending at 1000 holds at 999.9 and is gone at
// 1000.0.
bool IMSMyGroups::isSessionExpired(const IMSEntityGroupSession& session) {
  return static_cast<double>(session.expiredTimeSince1970) <= plat::Date::now().secondsSince1970;
}

// With refresh the cached session is passed over but not dropped: if the request fails, the old
// one stays cached for callers that do not ask for a refresh. An empty id gives nothing and leaves
// the error untouched.
std::optional<IMSEntityGroupSession> IMSMyGroups::getEntityGroupSession(const std::string& convId,
                                                                        bool refresh, plat::Error* error) {
  if (convId.empty()) return std::nullopt;
  if (!refresh) {
    if (auto cached = getEntityGroupSessionFromCache(convId)) return cached;
  }
  return getEntityGroupSessionNet(convId, error);
}

// Two levels: memory, then the table, whose hit is copied into memory. Each level tests the expiry
// itself, as a row written before a restart may have run out since.
std::optional<IMSEntityGroupSession> IMSMyGroups::getEntityGroupSessionFromCache(const std::string& convId) {
  {
    std::lock_guard lock(cacheMutex_);
    if (const auto found = sessionArray_.find(convId); found != sessionArray_.end()) {
      if (!isSessionExpired(found->second)) return found->second;
      // The stored copy is not touched here. The next lookup misses memory, reads the row and
      // tests its expiry there.
      sessionArray_.erase(found);
      return std::nullopt;
    }
  }
  if (!sources_.entityGroupDB) return std::nullopt;
  auto stored = sources_.entityGroupDB->entityGroupSessionByConvId(convId);
  if (!stored) return std::nullopt;
  if (isSessionExpired(*stored)) {
    ZXU_LOG_IF_NOT_WRITTEN(sources_.entityGroupDB->deleteEntityGroupSession(convId),
                           "the expired session is dropped at its next look-up");
    return std::nullopt;
  }
  std::lock_guard lock(cacheMutex_);
  sessionArray_[convId] = *stored;
  return stored;
}

// Always asks the server, then replaces the copies in memory and in the table. The error is filled
// only when the request failed; an answer that does not read as a session gives nothing without
// one.
std::optional<IMSEntityGroupSession> IMSMyGroups::getEntityGroupSessionNet(const std::string& convId,
                                                                           plat::Error* error) {
  IMSEntityGroupSessionDao dao;
  plat::Error failure;
  const plat::Value answer =
      dao.post(plat::Value(), plat::Value::dictionary({{"objectUri", convId}}),
               ims_answer::record<IMSEntityGroupSession>("IMSEntityGroupSession"), &failure);
  if (failure) {
    if (error) *error = failure;
    return std::nullopt;
  }
  auto session = IMSEntityGroupSession::fromJSON(answer);
  if (!session) return std::nullopt;
  // Rounded down, so a session ends up to a second early rather than late: asked at 1000.9 with
  // 3600 seconds to live, it ends at 4600.
  const auto now = static_cast<std::uint64_t>(std::floor(plat::Date::now().secondsSince1970));
  // The answer tells a lifetime, while the caches compare with the clock; the absolute end has to
  // be set before either copy is kept.
  session->expiredTimeSince1970 = now + session->expires;
  {
    std::lock_guard lock(cacheMutex_);
    sessionArray_[convId] = *session;
  }
  if (sources_.entityGroupDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.entityGroupDB->saveEntityGroupSession(*session, convId),
                           "the session is asked again after a restart");
  return session;
}

std::optional<IMSP2PDetail> IMSMyGroups::getGroupP2PDetailByToUri(const std::string& uri,
                                                                  plat::Error* error) {
  // An empty address must stop here: in the cache it would match a detail whose member is empty.
  if (uri.empty()) {
    ZXU_LOG_ERROR("获取二人会话uri为空");
    return std::nullopt;
  }
  if (auto cached = getGroupP2PDetailFromCache(P2PKey::ToUri, uri)) return cached;
  return getGroupP2PDetailFromServer(P2PKey::ToUri, uri, error);
}

// The id travels as text because cache and server lookups share one value parameter for all three
// keys; the cache turns it back into a number.
std::optional<IMSP2PDetail> IMSMyGroups::getGroupP2PDetailByGid(std::uint64_t gid, plat::Error* error) {
  const std::string value = std::to_string(gid);
  if (auto cached = getGroupP2PDetailFromCache(P2PKey::Gid, value)) return cached;
  return getGroupP2PDetailFromServer(P2PKey::Gid, value, error);
}

// Answers from memory alone and never waits for the network, unlike getGroupP2PDetailByToUri.
std::optional<IMSP2PDetail> IMSMyGroups::cachedGroupP2PDetailByToUri(const std::string& uri) {
  return uri.empty() ? std::nullopt : getGroupP2PDetailFromCache(P2PKey::ToUri, uri);
}

std::optional<IMSP2PDetail> IMSMyGroups::cachedGroupP2PDetailByGid(std::uint64_t gid) {
  return getGroupP2PDetailFromCache(P2PKey::Gid, std::to_string(gid));
}

// No error is handed out here, so a failed request looks the same as a conversation without a
// detail.
std::optional<IMSP2PDetail> IMSMyGroups::getGroupP2PDetailByConvId(const std::string& convId) {
  if (auto cached = getGroupP2PDetailFromCache(P2PKey::ConvId, convId)) return cached;
  return getGroupP2PDetailFromServer(P2PKey::ConvId, convId);
}

std::optional<IMSP2PDetail> IMSMyGroups::getGroupP2PDetailFromCache(P2PKey key, const std::string& value) {
  // The user is a member of each of their own chats, so matching either side by their own address
  // would return the first chat with anybody. For user 7, "7" must match the pair 7 and 7, not 7
  // and 9.
  const bool self = key == P2PKey::ToUri && unsignedOf(value) == uid();
  const std::uint64_t gid = key == P2PKey::Gid ? unsignedOf(value) : 0;
  std::lock_guard lock(cacheMutex_);
  for (const auto& detail : groupP2PDetailArray_) {
    bool match = false;
    switch (key) {
      case P2PKey::ToUri:
        // The conversation with oneself has the user on both sides.
        match = self ? detail.member1 == value && detail.member2 == value
                     : detail.member1 == value || detail.member2 == value;
        break;
      case P2PKey::Gid:
        match = detail.gid == gid;
        break;
      case P2PKey::ConvId:
        match = detail.convId == value;
        break;
    }
    if (match) return detail;
  }
  return std::nullopt;
}

// Blocks on one request and caches the first item. The error is written only for a failed request;
// an empty list or an unreadable item gives nothing and leaves it as it was.
std::optional<IMSP2PDetail> IMSMyGroups::getGroupP2PDetailFromServer(P2PKey key, const std::string& value,
                                                                     plat::Error* error) {
  const char* name = key == P2PKey::ToUri ? "to_uri" : key == P2PKey::Gid ? "gid" : "convid";
  IMCTGroupP2PDao dao;
  plat::Error failure;
  const plat::Value answer = dao.get(plat::Value::dictionary({{name, value}}), ims_answer::items(), &failure);
  if (failure && error) *error = failure;
  if (failure || !answer.isDictionary()) return std::nullopt;
  const auto& items = answer["items"].arrayItems();
  if (items.empty()) return std::nullopt;
  auto detail = IMSP2PDetail::fromJSON(items.front());
  if (!detail) return std::nullopt;
  // Taken after the request and held over both the removal and the insertion, so no reader sees
  // the pair missing in between.
  std::lock_guard lock(cacheMutex_);
  // A person has one chat with another: the pair's newer conversation takes the older one's place,
  // so a lookup by the person finds the chat the server holds now.
  std::erase_if(groupP2PDetailArray_, [&](const IMSP2PDetail& kept) {
    // Both orders are compared because either person may stand first: a new detail for 9 and 7
    // replaces the kept one for 7 and 9.
    return (kept.member1 == detail->member1 && kept.member2 == detail->member2) ||
           (kept.member1 == detail->member2 && kept.member2 == detail->member1);
  });
  groupP2PDetailArray_.push_back(*detail);
  return detail;
}

// Appends the stored agents without looking for ones already held, so it belongs at start-up,
// where groupsWithSources calls it once. The table is read before the lock is taken.
void IMSMyGroups::getAgentList() {
  if (!sources_.agentDB) return;
  const auto agents = sources_.agentDB->getAgents();
  std::lock_guard lock(cacheMutex_);
  agentArray_.insert(agentArray_.end(), agents.begin(), agents.end());
}

std::optional<IMSAgentUser> IMSMyGroups::cachedAgentUserByUri(const std::string& uri) const {
  std::lock_guard lock(cacheMutex_);
  for (const auto& agent : agentArray_) {
    if (agent.uri == uri) return agent;
  }
  return std::nullopt;
}

// Memory, then a blocking request whose result goes into the table and memory. An answer that does
// not read gives nothing and leaves the failure untouched.
std::optional<IMSAgentUser> IMSMyGroups::getAgentUserByUri(const std::string& uri, plat::Error* failure) {
  if (auto cached = cachedAgentUserByUri(uri)) return cached;
  IMSAgentUserDao dao;
  plat::Error error;
  // The check receives the raw, constant answer, so it turns a numeric uri into text on a copy:
  // 123 becomes "123". The same conversion is needed again on the answer itself before it is read
  // below.
  static const auto declared = ims_answer::shape("IMSAgentUser", [](const plat::Value& json, plat::Error*) {
    plat::Value copy = json;
    if (copy["uri"].isNumber()) copy.set("uri", std::to_string(copy["uri"].unsignedLongLongValue()));
    return IMSAgentUser().readJSON(copy);
  });
  plat::Value answer = dao.get(plat::Value::dictionary({{"objectUri", uri}}), declared, &error);
  if (error && failure) *failure = error;
  if (error || !answer.isDictionary()) return std::nullopt;
  // The server may send the address as a number.
  if (answer["uri"].isNumber()) answer.set("uri", std::to_string(answer["uri"].unsignedLongLongValue()));
  IMSAgentUser agent;
  if (!agent.readJSON(answer)) return std::nullopt;
  if (sources_.agentDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.agentDB->saveAgent(agent), "the next group sync writes it again");
  std::lock_guard lock(cacheMutex_);
  agentArray_.push_back(agent);
  return agent;
}

std::optional<IMSEntityGroup> IMSMyGroups::cachedEntityGroup(const std::string& convId) const {
  std::lock_guard lock(cacheMutex_);
  for (const auto& entity : entityArray_) {
    if (entity.conversationId == convId) return entity;
  }
  return std::nullopt;
}

std::optional<IMSP2PDetail> IMSMyGroups::cachedGroupP2PDetailByConvId(const std::string& convId) const {
  std::lock_guard lock(cacheMutex_);
  for (const auto& detail : groupP2PDetailArray_) {
    if (detail.convId == convId) return detail;
  }
  return std::nullopt;
}

// Fills the entity and chat caches ahead of use and discards the results; what is cached already
// costs no request.
void IMSMyGroups::prefetchConversation(const std::string& convId) {
  if (convId.empty()) return;
  std::weak_ptr<IMSMyGroups> weak = weak_from_this();
  // The lookups block, so they run on their own serial queue rather than behind the sync steps.
  // The weak reference keeps a queued lookup from holding the facade alive.
  lookupQueue_->async([weak, convId] {
    const auto self = weak.lock();
    if (!self) return;
    self->getEntityGroupInfoByConvid(convId);
    self->getGroupP2PDetailByConvId(convId);
  });
}
