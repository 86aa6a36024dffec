#pragma once
// Sends a cloud-disk file as an IM file message to a user, a group, an assistant account or a
// conversation, after the user confirms the recipient. Building and sending run on the IM UI
// serial queue; alerts and completions on the main thread.
//
// A completion reports (sent, conversation). It reports YES only when a message can be built
// (the file has an md5) and the conversation was found; otherwise (NO, nil) and nothing is
// sent. The file's local path is used only when the local-path policy allows it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "im/ui/component/IMNetDiskFile.h"

class IMSConversation;
class IMSGroupObject;

class IMNetDiskFileHelper : public std::enable_shared_from_this<IMNetDiskFileHelper> {
 public:
  using Completion = std::function<void(bool sent, const std::shared_ptr<IMSConversation>& conversation)>;
  static constexpr std::int64_t kDepartmentGroupTag = 4;
  static constexpr std::int64_t kOrdinaryMemberRole = 1;
  static constexpr const char* kDepartmentGroupRefusal = "部门群普通成员不能转发文件";

  static std::shared_ptr<IMNetDiskFileHelper> sharedInstance();

  // Sends without asking.
  void sendNetDiskFile(const IMNetDiskFile& file, const std::shared_ptr<IMSConversation>& conversation);
  void sendNetDiskFileForUserId(const IMNetDiskFile& file, std::uint64_t uid, Completion completion);
  void sendNetDiskFileForGroupInfo(const IMNetDiskFile& file, const std::shared_ptr<IMSGroupObject>& group,
                                   Completion completion);
  void sendNetDiskFile(const IMNetDiskFile& file, const std::shared_ptr<IMSConversation>& conversation,
                       const std::string& agentName, Completion completion);
};
