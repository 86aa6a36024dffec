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

const ZXUFieldTable<IMSAgentUser>& IMSAgentUser::fields() {
  static const auto table = ZXUFieldTable<IMSAgentUser>("IMSAgentUser")
                                .field("uri", &IMSAgentUser::uri)
                                .required()
                                .column("uri")
                                .field("agent", &IMSAgentUser::agent)
                                .column("agent")
                                .field("agentuser", &IMSAgentUser::agentUser)
                                .column("agentuser")
                                .field("cachename", &IMSAgentUser::cacheName)
                                .column("cachename");
  return table;
}

bool IMSAgentUser::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

plat::Value IMSAgentUser::toJSON() const {
  return fields().write(*this);
}
