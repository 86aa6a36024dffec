#include "im/sdk/contacts/model/IMSEntityGroupSession.h"

#include "platform/base/Value.h"

const ZXUFieldTable<IMSEntityGroupSession>& IMSEntityGroupSession::fields() {
  static const auto table = ZXUFieldTable<IMSEntityGroupSession>("IMSEntityGroupSession")
                                .field("img_path", &IMSEntityGroupSession::imagePath)
                                .field("audio_path", &IMSEntityGroupSession::audioPath)
                                .field("video_path", &IMSEntityGroupSession::videoPath)
                                .field("file_path", &IMSEntityGroupSession::filePath)
                                .field("session", &IMSEntityGroupSession::session)
                                .field("expires", &IMSEntityGroupSession::expires)
                                .field("expiredTimeSince1970", &IMSEntityGroupSession::expiredTimeSince1970);
  return table;
}

bool IMSEntityGroupSession::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSEntityGroupSession> IMSEntityGroupSession::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSEntityGroupSession::toJSON() const {
  return fields().write(*this);
}
