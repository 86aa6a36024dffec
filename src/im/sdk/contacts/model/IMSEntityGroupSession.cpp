#include "im/sdk/contacts/model/IMSEntityGroupSession.h"

#include "im/sdk/contacts/model/JSONFields.h"
#include "platform/base/Value.h"

using contactsjson::allRead;
using contactsjson::read;

bool IMSEntityGroupSession::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSEntityGroupSession next = *this;
  if (!allRead({read(json, "img_path", next.imagePath), read(json, "audio_path", next.audioPath),
                read(json, "video_path", next.videoPath), read(json, "file_path", next.filePath),
                read(json, "session", next.session), read(json, "expires", next.expires),
                read(json, "expiredTimeSince1970", next.expiredTimeSince1970)}))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSEntityGroupSession> IMSEntityGroupSession::fromJSON(const plat::Value& json) {
  IMSEntityGroupSession session;
  if (!session.readJSON(json)) return std::nullopt;
  return session;
}

plat::Value IMSEntityGroupSession::toJSON() const {
  return plat::Value::dictionary({{"img_path", imagePath},
                                  {"audio_path", audioPath},
                                  {"video_path", videoPath},
                                  {"file_path", filePath},
                                  {"session", session},
                                  {"expires", expires},
                                  {"expiredTimeSince1970", expiredTimeSince1970}});
}
