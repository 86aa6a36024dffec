/*
 * Sorts a decimal id into a kind of party by the number range it falls in. getAgentUser() does the
 * classifying and stores type and record together; getURIType() calls it while the type is still
 * 0, and the two sender checks switch on the result. Agent-range ids that are not fixed are
 * settled by the lookup of the current conversation context, so the answer for one id can change
 * between calls.
 */
#include "im/sdk/conversation/IMSURI.h"

#include <cctype>
#include <limits>
#include <utility>

#include "im/sdk/conversation/IMSConversationContext.h"

namespace {

constexpr std::int64_t kLastPerson = 481036337150;     // 0x6F_FFFF_FFFE
constexpr std::int64_t kFirstAgent = 281474976710657;  // 2^48 + 1
constexpr std::int64_t kLastAgent = 4222124650659839;  // 0xE_FFFF_FFFF_FFFF

// The leading, optionally signed, decimal integer of the text; saturates like the platform's
// longLongValue, 0 without digits.
std::int64_t leadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned long long magnitude = 0;
  bool overflow = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    // Tests before multiplying, so the magnitude cannot wrap. With 1844674407370955161 read so
    // far, a next digit 5 still fits the unsigned maximum, while 6 lowers the limit to
    // 1844674407370955160 and counts as overflow.
    if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10) {
      overflow = true;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
  // The magnitude is negated only when it fits the signed type. The text "-9223372036854775808" is
  // one above kMax and so takes the minimum directly, which is its exact value.
  if (negative)
    return (overflow || magnitude > kMax) ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(magnitude);
  return (overflow || magnitude > kMax) ? std::numeric_limits<std::int64_t>::max()
                                        : static_cast<std::int64_t>(magnitude);
}

// The fixed ids of the agent range, known without a record.
constexpr std::pair<const char*, IMSURIType> kFixedIds[] = {{"281474976720001", IMSURITypeGroupAgent},
                                                            {"281474976720002", IMSURITypeSystem},
                                                            {"281474976720009", IMSURITypeSystem2},
                                                            {"281474976720003", IMSURITypeFileAssistant}};

}  // namespace

// Uses the same range and fixed list as getAgentUser(), and the two must stay in step.
// "281474976720001" lies in the range but is fixed, so the answer is false.
bool IMSURI::isLookedUpAgent(const std::string& text) {
  const std::int64_t v = leadingInteger(text);
  if (v < kFirstAgent || v > kLastAgent) return false;
  for (const auto& [fixed, type] : kFixedIds)
    if (text == fixed) return false;
  return true;
}

std::int64_t IMSURI::getURIType() {
  if (uriType_ == IMSURITypeUnknown) getAgentUser();
  return uriType_;
}

bool IMSURI::isServerSender() {
  switch (getURIType()) {
    case IMSURITypeGroupAgent:
    case IMSURITypeSystem:
    case IMSURITypeSystem2:
    case IMSURITypeOfficialAccount:
    case IMSURITypeOtherAgent:
    case IMSURITypeFileAssistant:
      return true;
    default:
      return false;
  }
}

bool IMSURI::isSystemSender() {
  switch (getURIType()) {
    case IMSURITypeGroupAgent:
    case IMSURITypeSystem:
    case IMSURITypeSystem2:
      return true;
    default:
      return false;
  }
}

std::shared_ptr<IMSAgentUser> IMSURI::getAgentUser() {
  // A record already held is returned at once, without touching the stored type.
  if (agentUser_) return agentUser_;
  const std::int64_t v = leadingInteger(uriString_);
  if (v > 0 && v <= kLastPerson) {
    uriType_ = IMSURITypePerson;
    agentUser_.reset();
    return nullptr;
  }
  // Zero, negative ids and ids between the two ranges, such as 500000000000, keep their stored
  // type and get no record.
  if (v < kFirstAgent || v > kLastAgent) return nullptr;

  for (const auto& [text, type] : kFixedIds) {
    if (uriString_ == text) {
      uriType_ = type;
      agentUser_ = std::make_shared<IMSAgentUser>();
      agentUser_->uri = uriString_;
      return agentUser_;
    }
  }

  const auto& lookup = IMSConversationContext::current().agentLookup;
  auto answer = lookup ? lookup(uriString_) : IMSConversationContext::AgentAnswer();
  // Not known yet: what the id is stays open (an unclassified id is classified at its next use),
  // rather than taken for an agent without a record.
  if (answer.pending) return nullptr;
  agentUser_ = std::move(answer.agent);
  // Type 7 is stored without a record. getURIType() then answers 7 without a new lookup, while
  // getAgentUser() asks again and may move the type to 5 or 6.
  if (!agentUser_) {
    uriType_ = IMSURITypeUnknownAgent;
  } else {
    uriType_ = agentUser_->agent == "PSP" ? IMSURITypeOfficialAccount : IMSURITypeOtherAgent;
  }
  return agentUser_;
}
