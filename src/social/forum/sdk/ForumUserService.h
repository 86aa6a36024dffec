#pragma once
// The forum client's access to the signed-in user's upload session (see ForumUserProtocol). It
// holds the session its asynchronous operations fetched last, for the life of the process.

#include "platform/base/Guarded.h"
#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumUserProtocol.h"

class ForumUserService : public ForumBaseService, public ForumUserProtocol {
 public:
  static constexpr const char* kSessionKey = "论坛SDK-获取用户的内容服务的上传授权";
  static constexpr const char* kSessionSyncFailedLine =
      "论坛SDK-获取用户内容服务的授权信息失败，错误信息 = {}";
  static constexpr const char* kPath = "images/sessions";

  std::string className() const override { return "ForumUserService"; }

  void getImageSession(Session success, forum::Failure failure) override;
  std::optional<ForumImageSession> getForumImageSessionSyncError(plat::Error* error) override;
  void reGetSession(Session success, forum::Failure failure) override;

  // The session held; nothing before the first successful asynchronous fetch.
  std::shared_ptr<const ForumImageSession> imageSession() const { return imageSession_.get(); }
  void setImageSession(std::shared_ptr<const ForumImageSession> session) {
    imageSession_.set(std::move(session));
  }

 private:
  // GET images/sessions; a success is kept before it is handed on. Timed under kSessionKey when
  // `timed`.
  void fetch(bool timed, Session success, forum::Failure failure);

  plat::Guarded<std::shared_ptr<const ForumImageSession>> imageSession_;
};
