/*
 * Makes message box rows in two ways: from an interaction and its post, which fills
 * interactionInfo and uiMicroblog and leaves document null, or from a text, which fills document
 * alone, so readers must check what is set.
 */
#include "social/microblog/common/MicroblogMsgBoxInteractionInfo.h"

#include "social/microblog/common/MicroblogPostText.h"

std::shared_ptr<MicroblogMsgBoxInteractionInfo> MicroblogMsgBoxInteractionInfo::initWithInteractionInfo(
    CmtIrtInterAction interaction, MicroblogInfo microblog, std::uint64_t orgId, std::uint64_t vOrgId) {
  auto row = std::make_shared<MicroblogMsgBoxInteractionInfo>();
  row->interactionInfo = std::move(interaction);
  row->uiMicroblog = UIMicroblogInfo::initWithMicroBlogInfoInListPage(std::move(microblog), orgId, vOrgId);
  return row;
}

std::shared_ptr<MicroblogMsgBoxInteractionInfo> MicroblogMsgBoxInteractionInfo::initWithContentString(
    const std::string& content) {
  auto row = std::make_shared<MicroblogMsgBoxInteractionInfo>();
  row->document = MicroblogPostText::document(content, false, "0", "0");
  return row;
}
