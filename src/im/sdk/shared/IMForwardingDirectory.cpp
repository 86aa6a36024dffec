/*
 * Passes each question to whatever next() returns at that moment and, when there is no link, gives
 * the empty directory's answer. Each method calls next() once and keeps the result in a local, so
 * the link tested is the link called and it stays alive for the call even if the chain is replaced
 * meanwhile.
 */
#include "im/sdk/shared/IMForwardingDirectory.h"

std::optional<std::string> IMForwardingDirectory::friendUriByConvId(const std::string& convId) {
  const auto link = next();
  return link ? link->friendUriByConvId(convId) : std::nullopt;
}

std::optional<std::uint64_t> IMForwardingDirectory::groupIdByConvId(const std::string& convId) {
  const auto link = next();
  return link ? link->groupIdByConvId(convId) : std::nullopt;
}

std::optional<IMConversationDirectory::OfficialAccount> IMForwardingDirectory::officialAccountByConvId(
    const std::string& convId) {
  const auto link = next();
  return link ? link->officialAccountByConvId(convId) : std::nullopt;
}

std::optional<IMConversationDirectory::GroupP2PDetail> IMForwardingDirectory::groupP2PDetailByConvId(
    const std::string& convId) {
  const auto link = next();
  return link ? link->groupP2PDetailByConvId(convId) : std::nullopt;
}

std::optional<IMConversationDirectory::EntityGroupInfo> IMForwardingDirectory::entityGroupInfoByConvId(
    const std::string& convId) {
  const auto link = next();
  return link ? link->entityGroupInfoByConvId(convId) : std::nullopt;
}

void IMForwardingDirectory::checkOfficialAccount(const std::string& uid) {
  if (const auto link = next()) link->checkOfficialAccount(uid);
}

void IMForwardingDirectory::postNoDisturb(const std::string& convId, bool noDisturb, Success success,
                                          Failure failure) {
  if (const auto link = next())
    return link->postNoDisturb(convId, noDisturb, std::move(success), std::move(failure));
  // The qualified name runs the base version, which reports error 501 if a failure callback was
  // given. Both callbacks are still intact here, since the moves above happen only on the path
  // that returns.
  IMConversationDirectory::postNoDisturb(convId, noDisturb, std::move(success), std::move(failure));
}

std::shared_ptr<IMSMessage> IMForwardingDirectory::handleGrpMessage(
    const std::shared_ptr<IMSMessage>& message) {
  const auto link = next();
  return link ? link->handleGrpMessage(message) : message;
}

// Asks the link's applyNotice, not this object's handleGrpMessage, so the link's written flag is
// kept. A subclass that handles notices itself therefore has to override both methods.
IMNoticeOutcome IMForwardingDirectory::applyNotice(const std::shared_ptr<IMSMessage>& message) {
  const auto link = next();
  return link ? link->applyNotice(message) : IMNoticeOutcome(message);
}

void IMForwardingDirectory::triggerEvent(const std::string& eventName, const plat::Value& param) {
  if (const auto link = next()) link->triggerEvent(eventName, param);
}
