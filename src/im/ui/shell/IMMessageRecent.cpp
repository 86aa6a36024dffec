#include "im/ui/shell/IMMessageRecent.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/SystemMessageDisplayTextUtils.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Attached values of message objects, keyed by address and checked against the owner so that a
// new message at a reused address never sees an old one's values.
struct Extras {
  std::weak_ptr<const IMSMessage> owner;
  std::optional<std::string> recentText;
  plat::Value ex = plat::Value::dictionary();
};

class ExtrasTable {
 public:
  template <class F>
  auto with(const IMSMessage& message, F&& f) {
    std::lock_guard lock(mutex_);
    auto owner = message.weak_from_this();
    Extras* extras = nullptr;
    if (!owner.expired()) {
      auto& slot = table_[&message];
      if (slot.owner.owner_before(owner) || owner.owner_before(slot.owner) || slot.owner.expired()) {
        slot = Extras{owner, std::nullopt, plat::Value::dictionary()};
      }
      extras = &slot;
      if (table_.size() > 4096) sweepLocked();
    }
    return f(extras);
  }

 private:
  void sweepLocked() {
    std::erase_if(table_, [](const auto& entry) { return entry.second.owner.expired(); });
  }
  std::mutex mutex_;
  std::unordered_map<const IMSMessage*, Extras> table_;
};

ExtrasTable& extras() {
  static ExtrasTable table;
  return table;
}

std::mutex encoderMutex;
IMRichTextEncoder& encoderSlot() {
  static IMRichTextEncoder encoder;
  return encoder;
}

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

// The "data-summary" of the first <box> of a box text; nothing when absent or not XML. Network
// access, DTDs and entity substitution stay off: the markup comes from other users.
std::optional<std::string> boxSummary(const std::string& xml) {
  constexpr std::size_t kMaxMarkup = 1 << 20;
  if (xml.empty() || xml.size() > kMaxMarkup) return std::nullopt;
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return std::nullopt;
  std::optional<std::string> summary;
  if (xmlXPathContextPtr context = xmlXPathNewContext(doc)) {
    if (xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST "//box", context)) {
      if (found->nodesetval && found->nodesetval->nodeNr > 0) {
        if (xmlChar* value = xmlGetProp(found->nodesetval->nodeTab[0], BAD_CAST "data-summary")) {
          summary = reinterpret_cast<const char*>(value);
          xmlFree(value);
        }
      }
      xmlXPathFreeObject(found);
    }
    xmlXPathFreeContext(context);
  }
  xmlFreeDoc(doc);
  return summary;
}

std::string boxPreview(const IMSMessage& message) {
  const plat::Value ex = messageEx(message);
  if (const auto* cached = ex["recent_display"].asString()) return *cached;
  std::optional<std::string> summary;
  if (const auto* box = dynamic_cast<const IMSBoxMessage*>(&message)) summary = boxSummary(box->text);
  const std::string preview =
      summary ? *summary
              : (IMBundleManager::hasText("ChatMsgProcess_Msg_Box") ? text("ChatMsgProcess_Msg_Box") : "");
  setMessageExValue(message, "recent_display", preview);
  return preview;
}

std::string computeRecentText(const IMSMessage& message) {
  if (const auto* m = dynamic_cast<const IMSTextMessage*>(&message)) return encodeRichText(m->text);
  if (dynamic_cast<const IMSAudioMessage*>(&message)) return text("IMServiceManager_voice");
  if (dynamic_cast<const IMSPictureMessage*>(&message)) return text("ChatMsgProcess_Msg_Image");
  if (dynamic_cast<const IMSFileMessage*>(&message)) return text("ChatMsgProcess_Msg_File");
  if (const auto* m = dynamic_cast<const IMSSystemMessage*>(&message))
    return SystemMessageDisplayTextUtils::displayTextForSystemMessage(*m);
  if (const auto* m = dynamic_cast<const IMSArticleMessage*>(&message)) {
    if (!m->items.empty() && m->items.front().title && !m->items.front().title->empty())
      return *m->items.front().title;
    return text("IMSMessage+Recent_image_text_msg");
  }
  if (message.messageType == IMSMessageTypeVideo) return text("IMServiceManager_video");
  if (message.messageType == IMSMessageTypeBox) return boxPreview(message);
  if (message.messageType == IMSMessageTypeStream) {
    const auto* m = dynamic_cast<const IMSStreamMessage*>(&message);
    const bool file = !m || m->isFile;
    const char* key = isOwnMessage(message) ? (file ? "MessageViewController_Message_Stream_File_For_You"
                                                    : "MessageViewController_Message_Stream_Folder_For_You")
                                            : (file ? "RecentViewController_Message_Stream_File"
                                                    : "RecentViewController_Message_Stream_Folder");
    return imui::formatText(text(key), {m ? m->fileName : std::string()});
  }
  if (const auto* m = dynamic_cast<const IMSCustomMessage*>(&message)) {
    if (m->customType != "SHAKE_WINDOW") return {};
    return text(isOwnMessage(message) ? "RecentViewController_ShakeWindowText_Me"
                                      : "RecentViewController_ShakeWindowText_Other");
  }
  if (const auto* m = dynamic_cast<const IMSRichMessage*>(&message)) {
    std::string joined;
    for (const auto& item : m->items) {
      if (const auto* part = std::get_if<std::string>(&item))
        joined += encodeRichText(*part);
      else if (std::get<std::shared_ptr<IMSPictureCoupleFile>>(item))
        joined += text("ChatMsgProcess_Msg_Image");
    }
    return joined;
  }
  if (const auto* m = dynamic_cast<const IMSLinkMessage*>(&message)) {
    const std::string shown = !m->title.empty() ? m->title : encodeRichText(m->summary.value_or(""));
    return imui::formatText(text("IMSRecentViewController_LinkMessage_Content"), {shown});
  }
  return {};
}

}  // namespace

std::optional<std::string> recentTextCache(const IMSMessage& message) {
  return extras().with(message, [](Extras* e) { return e ? e->recentText : std::nullopt; });
}

void setRecentTextCache(const IMSMessage& message, std::string value) {
  extras().with(message, [&](Extras* e) {
    if (e) e->recentText = std::move(value);
  });
}

plat::Value messageEx(const IMSMessage& message) {
  return extras().with(message, [](Extras* e) { return e ? e->ex : plat::Value::dictionary(); });
}

void setMessageExValue(const IMSMessage& message, const std::string& key, plat::Value value) {
  extras().with(message, [&](Extras* e) {
    if (e) e->ex.set(key, std::move(value));
  });
}

std::string recentText(const IMSMessage::Ptr& message) {
  if (!message) return {};
  if (auto cached = recentTextCache(*message)) return *cached;
  std::string preview = computeRecentText(*message);
  // Two callers may race to the first computation; both compute the same text.
  setRecentTextCache(*message, preview);
  return preview;
}

void setRichTextEncoder(IMRichTextEncoder encoder) {
  std::lock_guard lock(encoderMutex);
  encoderSlot() = std::move(encoder);
}

std::string encodeRichText(const std::string& value) {
  IMRichTextEncoder encoder;
  {
    std::lock_guard lock(encoderMutex);
    encoder = encoderSlot();
  }
  return encoder ? encoder(value) : value;
}

bool isOwnMessage(const IMSMessage& message) {
  auto current = UCManager::getCurrentUser();
  auto user = current ? current->user() : nullptr;
  const std::uint64_t uid = user ? user->uid() : 0;
  const std::uint64_t sender =
      message.sender ? plat::Value(message.sender->uriString()).unsignedLongLongValue() : 0;
  return sender == uid;
}

namespace {
double stickTime(const std::optional<plat::Value>& ext) {
  // A value that is not finite would break the order's strict weak ordering: it counts as no pin.
  const plat::Value* stick = ext ? &(*ext)["stickTime"] : nullptr;
  const double value = stick && stick->isNumber() ? stick->doubleValue() : 0;
  return std::isfinite(value) ? value : 0;
}
double lastActivity(const std::optional<plat::Value>& ext, const IMSConversation& c) {
  double draft = 0;
  if (ext) {
    const plat::Value& time = (*ext)["draft_time"];
    if (time.isDate() || time.isNumber()) draft = time.dateValue().secondsSince1970;
  }
  const auto latest = c.latestMessage();
  const double message = latest ? static_cast<double>(latest->time >> 32) : 0;
  return std::max(draft, message);
}
}  // namespace

void sortConversations(std::vector<std::shared_ptr<IMSConversation>>& conversations) {
  // Each conversation's times are read from its extras once, not at every comparison. Equal
  // keys keep the list's order through the position, so the sort needs no buffer of its own and
  // moves only the keys; the conversations are put in place once.
  struct Keyed {
    double stick = 0, activity = 0;
    std::size_t position = 0;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(conversations.size());
  for (std::size_t i = 0; i < conversations.size(); ++i) {
    const auto ext = conversations[i]->ext();
    // A time that is not a number would break the order, as a pin's would: it counts as none.
    const double activity = lastActivity(ext, *conversations[i]);
    keyed.push_back({stickTime(ext), std::isnan(activity) ? 0 : activity, i});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.stick != 0 && b.stick != 0 && a.stick != b.stick) return a.stick > b.stick;
    if ((a.stick != 0) != (b.stick != 0)) return a.stick != 0;
    if (a.stick == 0 && a.activity != b.activity) return a.activity > b.activity;
    return a.position < b.position;
  });
  std::vector<std::shared_ptr<IMSConversation>> sorted;
  sorted.reserve(keyed.size());
  for (const Keyed& k : keyed)
    sorted.push_back(std::move(conversations[k.position]));
  conversations = std::move(sorted);
}

std::uint64_t totalNotifyCount(const std::vector<std::shared_ptr<IMSConversation>>& conversations) {
  std::uint64_t total = 0;
  for (const auto& c : conversations)
    if (c) total += c->unreadMessageAmount();
  return total;
}
