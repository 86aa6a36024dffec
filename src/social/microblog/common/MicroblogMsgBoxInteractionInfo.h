#pragma once
// A row of the microblog message box: an interaction (a praise or a mention) with the list
// model of its post and the row's line.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/microblog/common/UIMicroblogInfo.h"

class QYVDocument;

class MicroblogMsgBoxInteractionInfo : public plat::Object {
 public:
  std::string className() const override { return "MicroblogMsgBoxInteractionInfo"; }

  // May look up a root author's name: never on the main thread.
  static std::shared_ptr<MicroblogMsgBoxInteractionInfo> initWithInteractionInfo(
      CmtIrtInterAction interaction, MicroblogInfo microblog, std::uint64_t orgId, std::uint64_t vOrgId);
  // A row whose line is the text (the caller's own, localised) parsed in no scope.
  static std::shared_ptr<MicroblogMsgBoxInteractionInfo> initWithContentString(const std::string& content);

  std::optional<CmtIrtInterAction> interactionInfo;
  UIMicroblogInfo::Ptr uiMicroblog;
  std::shared_ptr<QYVDocument> document;
};
