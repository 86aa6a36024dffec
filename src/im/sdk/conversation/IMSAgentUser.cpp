#include "im/sdk/conversation/IMSAgentUser.h"

#include "im/sdk/conversation/IMSConversationContext.h"
#include "platform/base/Value.h"
#include "platform/net/URLEncoding.h"

namespace {
const std::string kEmpty;
}

const std::string& IMSAgentUser::avatarUrl() {
  if (uri.empty()) return kEmpty;
  if (avatarUrl_.empty()) {
    const IMSConversationContext& context = IMSConversationContext::current();
    // The uri comes from a server answer: it names one file of the avatar folder.
    const std::string path =
        "/" + context.agentServiceHost + "/agent_user_avatar/" + plat::percentEscapePathSegment(uri) + ".jpg";
    avatarUrl_ = context.resourceURL ? context.resourceURL(path) : path;
  }
  return avatarUrl_;
}

bool IMSAgentUser::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSAgentUser read = *this;
  const std::pair<const char*, std::string*> fields[] = {{"uri", &read.uri},
                                                         {"agent", &read.agent},
                                                         {"agentuser", &read.agentUser},
                                                         {"cachename", &read.cacheName}};
  for (const auto& [key, field] : fields) {
    const plat::Value& member = json[key];
    if (member.isNull()) continue;
    if (!member.isString()) return false;
    *field = *member.asString();
  }
  *this = std::move(read);
  return true;
}

plat::Value IMSAgentUser::toJSON() const {
  return plat::Value::dictionary(
      {{"uri", uri}, {"agent", agent}, {"agentuser", agentUser}, {"cachename", cacheName}});
}
