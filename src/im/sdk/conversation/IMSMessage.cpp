/*
 * Turns a message's content text into an object of the matching class, and composes such texts.
 * messageWithText() is the way in: splitHeader() cuts the text into header and body views, the
 * receivers header may rule out the current user, and the Content-Type picks a reader from
 * subclassList(). The views point into the caller's text, so a reader has to copy what it keeps.
 * The remaining methods give a message its identity, through isEqual() and hash(), and manage two
 * optional parts that are allocated on demand.
 */
#include "im/sdk/conversation/IMSMessage.h"

#include <array>
#include <cctype>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSFolderMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"

namespace {

constexpr std::string_view kSeparator = "\r\n\r\n";
constexpr std::string_view kLineBreak = "\r\n";

// Length in bytes of a tab or a Unicode space separator at the start of `s`, 0 otherwise.
std::size_t spaceAt(std::string_view s) {
  if (s.empty()) return 0;
  if (s[0] == ' ' || s[0] == '\t') return 1;
  // Every other space starts with one of these lead bytes; headers are plain ASCII.
  const auto lead = static_cast<unsigned char>(s[0]);
  if (lead != 0xC2 && (lead < 0xE1 || lead > 0xE3)) return 0;
  static constexpr std::array<std::string_view, 16> kSpaces = {
      "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
      "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
      "\xE2\x80\x8A", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
  for (std::string_view space : kSpaces) {
    if (s.starts_with(space)) return space.size();
  }
  return 0;
}

// Counterpart of spaceAt() for the end of `s`. It tries the last 2 and then the last 3 bytes, and
// a space must fill them exactly: for E2 80 83 the 2-byte try starts at 80 and fails, the 3-byte
// try returns 3.
std::size_t spaceBefore(std::string_view s) {
  if (s.empty()) return 0;
  if (s.back() == ' ' || s.back() == '\t') return 1;
  for (std::size_t n : {2u, 3u}) {
    if (s.size() >= n && spaceAt(s.substr(s.size() - n)) == n) return n;
  }
  return 0;
}

std::string_view trim(std::string_view s) {
  while (std::size_t n = spaceAt(s))
    s.remove_prefix(n);
  while (std::size_t n = spaceBefore(s))
    s.remove_suffix(n);
  return s;
}

// Whether `uid` stands in `receivers` as a whole run of digits.
bool receiversInclude(std::string_view receivers, const std::string& uid) {
  // Runs are compared whole: with uid 12 the list "112,12" fails on 112 and matches on the second
  // run, where a substring search would already accept 112. The comparison is textual, so "012"
  // does not match 12.
  std::size_t i = 0;
  while (i < receivers.size()) {
    // isdigit() is undefined for negative values, which a plain char may hold for bytes above
    // 0x7F; hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(receivers[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < receivers.size() && std::isdigit(static_cast<unsigned char>(receivers[i])))
      ++i;
    if (receivers.substr(start, i - start) == uid) return true;
  }
  return false;
}

// splitContent() with the body left in the text: a reader copies only what it keeps of it.
bool splitHeader(std::string_view text, IMSMessageHeader& header, std::string_view& body) {
  // Cleared first, so that a reused header or body holds nothing stale when the separator is
  // missing.
  header = {};
  body = {};
  const std::size_t separator = text.find(kSeparator);
  if (separator == std::string_view::npos) return false;
  body = text.substr(separator + kSeparator.size());
  std::string_view block = text.substr(0, separator);
  while (true) {
    const std::size_t end = block.find(kLineBreak);
    const std::string_view line = trim(block.substr(0, end));
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view name = trim(line.substr(0, colon));
      const std::string_view value = trim(line.substr(colon + 1));
      if (name == "Content-Type")
        header.contentType = value;
      else if (name == "Content-Encoding")
        header.contentEncoding = value;
      else if (name == "Content-Receivers")
        header.contentReceivers = value;
    }
    // The last line has no line break after it, so the loop must end before remove_prefix(): npos
    // + 2 would wrap around to 1.
    if (end == std::string_view::npos) break;
    block.remove_prefix(end + kLineBreak.size());
  }
  return true;
}

}  // namespace

bool IMSMessage::splitContent(std::string_view text, IMSMessageHeader& header, std::string& body) {
  std::string_view view;
  const bool found = splitHeader(text, header, view);
  body.assign(view);
  return found;
}

std::string IMSMessage::composeContent(std::string_view contentType, std::string_view body) {
  std::string out = "Content-Type:";
  // The separator both ends the header line and adds the empty line. As splitHeader() stops at the
  // first one, a body with empty lines of its own comes back whole.
  out.append(contentType).append(kSeparator).append(body);
  return out;
}

plat::Value IMSMessage::emptyDictionary() {
  static const plat::Value empty = plat::Value::dictionary();
  return empty;
}

const std::map<std::string, IMSMessage::Reader, std::less<>>& IMSMessage::subclassList() {
  // Built once, on the first call. The transparent std::less<> lets messageWithText() look up a
  // string_view without building a string.
  static const std::map<std::string, Reader, std::less<>> table = {
      {"text/plain", &IMSTextMessage::messageWithHeader},
      {"text/xml", &IMSTextMessage::messageWithHeader},
      {"box/xml", &IMSBoxMessage::messageWithHeader},
      {"ntf/json", &IMSSystemMessage::messageWithHeader},
      {"event/json", &IMSSystemMessage::messageWithHeader},
      {"ctl/json", &IMSCustomMessage::messageWithHeader},
      {"docsync/json", &IMSCustomMessage::messageWithHeader},
      {"tel/json", &IMSCustomMessage::messageWithHeader},
      {"stream/xml", &IMSStreamMessage::messageWithHeader},
      {"image/xml", &IMSPictureMessage::messageWithHeader},
      {"img/xml", &IMSPictureMessage::messageWithHeader},
      {"audio/xml", &IMSAudioMessage::messageWithHeader},
      {"video/xml", &IMSVideoMessage::messageWithHeader},
      {"file/xml", &IMSFileMessage::messageWithHeader},
      {"folder/xml", &IMSFolderMessage::messageWithHeader},
      {"link/xml", &IMSLinkMessage::messageWithHeader},
      {"article/xml", &IMSArticleMessage::messageWithHeader},
      {"rich/xml", &IMSRichMessage::messageWithHeader},
  };
  return table;
}

// Readers are static and reached through the table, not by virtual call. A derived class that
// declares none inherits this one and yields no message.
IMSMessage::Ptr IMSMessage::messageWithHeader(const IMSMessageHeader&, std::string_view, std::string_view) {
  return nullptr;
}

IMSMessage::Ptr IMSMessage::messageWithText(std::string_view text) {
  if (text.empty()) return nullptr;
  IMSMessageHeader header;
  std::string_view body;
  // The answer is not needed: without a separator the headers stay empty, which skips the
  // receivers check and leads to the system reader.
  splitHeader(text, header, body);

  if (!header.contentReceivers.empty()) {
    const auto& uid = IMSConversationContext::current().uid;
    // Without a current uid, content that names receivers is dropped as well.
    if (!uid || !receiversInclude(header.contentReceivers, std::to_string(*uid))) return nullptr;
  }

  // The readers copy what they keep of the text: it is not copied for them.
  if (header.contentType.empty()) return IMSSystemMessage::messageWithHeader(header, text, text);
  const auto& table = subclassList();
  const auto reader = table.find(header.contentType);
  if (reader == table.end()) return nullptr;
  return reader->second(header, text, body);
}

const std::string& IMSMessage::replaceId() const {
  // The result is a reference, so "no id" needs a string that outlives the call.
  static const std::string none;
  return replaceId_ ? *replaceId_ : none;
}

void IMSMessage::setReplaceId(std::string id) {
  // An empty id is stored as null; replaceId() answers both alike. References handed out earlier
  // end here.
  replaceId_ = id.empty() ? nullptr : std::make_unique<const std::string>(std::move(id));
}

IMSMessageTransfer& IMSMessage::transfer() {
  // Concurrent first callers wait until one of them has made the object. It is not replaced
  // afterwards, so the reference stays valid as long as the message.
  std::call_once(transferMade_, [this] { transfer_ = std::make_unique<IMSMessageTransfer>(); });
  return *transfer_;
}

bool IMSMessage::isEqual(const IMSMessage& other) const {
  if (this == &other) return true;
  return isKindOfMyClass(other) && conversationId == other.conversationId && dbId == other.dbId;
}

std::uint64_t IMSMessage::hash() const {
  // Built from the two ids isEqual() compares, so equal messages hash alike. A conversation id
  // read as 5 with dbId 7 gives (5 << 32) ^ 7 = 21474836487; the upper 32 bits of the conversation
  // number are shifted out.
  return dbId ^ (zxu_unsignedLongLongValue(conversationId) << 32);
}
