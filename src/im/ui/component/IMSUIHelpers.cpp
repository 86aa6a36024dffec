#include "im/ui/component/IMSUIHelpers.h"

#include <mutex>
#include <vector>

#include "container/KQPComponentBase.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDataCodec.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/URLRequest.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::string nonEmptyText(const plat::Value& value) {
  const auto* text = value.asString();
  return text ? *text : std::string();
}

std::string firstOf(const std::string& own, const UCUser& user, const char* key) {
  if (!own.empty()) return own;
  return nonEmptyText(user.orgExInfo()[key]);
}

}  // namespace

std::string IMEGetUserDisplayName(const UCUser& user) {
  const std::string name = firstOf(user.nickName(), user, "real_name");
  return name.empty() ? std::to_string(user.uid()) : name;
}

std::string IMEGetNickNameFull(const UCUser& user) {
  return firstOf(user.nickNameFull(), user, "real_name_full");
}

std::string IMEGetNickNameShort(const UCUser& user) {
  return firstOf(user.nickNameShort(), user, "real_name_short");
}

std::shared_ptr<IMSGroupObject> getGroupByGid(IMSMyGroups& groups, std::uint64_t gid) {
  std::shared_ptr<IMSGroupObject> found;
  groups.getGroup(
      gid, [&found](const IMSGroup& group) { found = IMSGroupObject::init(group); },
      [](const plat::Error& error) {
        ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] {}", imsdkErrorDescription(error));
      });
  return found;
}

std::shared_ptr<IMSGroupObject> getGroup(const IMSConversation& conversation) {
  return IMSComponentSDK::shared()->getGroupByGid(conversation.groupId());
}

std::optional<IMSOfficialAccount> getOfficialAccount(const IMSConversation& conversation) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) return std::nullopt;
  return accounts->getOfficialAccountByConvid(conversation.conversationID());
}

std::string displayName(const IMSAgentUser& agent) {
  IMSURI uri(agent.uri);
  switch (uri.getURIType()) {
    case IMSURITypeGroupAgent:
      return IMBundleManager::localizedText("RecentMsgHandle_group_msg_assistant");
    case IMSURITypeSystem:
      return IMBundleManager::localizedText("RecentMsgHandle_friend_msg_assistant");
    case IMSURITypeSystem2:
      return IMBundleManager::localizedText("RecentMsgHandle_the_public_assistant");
    case IMSURITypeOtherAgent:
      return agent.cacheName;
    case IMSURITypeFileAssistant:
      return IMBundleManager::localizedText("Chat_PopUpMenu_File_Assistant_Title");
    default:
      return "";
  }
}

std::string IMEFoundation::trim(std::string_view text) {
  constexpr std::string_view kBlank = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(kBlank);
  return std::string(text.substr(first, last - first + 1));
}

// ---- the roaming-message page

namespace {

std::mutex hostsMutex;

std::map<int, std::string>& hosts() {
  static std::map<int, std::string> table = IMRoamMessagePage::defaultHosts();
  return table;
}

// The value of each name="value" pair of a MAC header.
std::map<std::string, std::string> macFields(std::string_view header) {
  if (header.rfind("MAC ", 0) == 0) header.remove_prefix(4);
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start <= header.size()) {
    const auto comma = header.find(',', start);
    const std::string_view pair =
        header.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const auto equals = pair.find('=');
    if (equals != std::string_view::npos) {
      std::string name = IMEFoundation::trim(pair.substr(0, equals));
      std::string value = IMEFoundation::trim(pair.substr(equals + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      fields[name] = value;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string removingPercentEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Escapes every byte that cannot stand in an address as it is.
std::string addingPercentEscapes(std::string_view text) {
  constexpr std::string_view kLegal = "-._~:/?#[]@!$&'()*+,;=";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
        kLegal.find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  }
  return out;
}

std::string firstPreferredLocalization() {
  const auto& languages = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  return languages.empty() ? "en" : languages.front();
}

}  // namespace

std::map<int, std::string> IMRoamMessagePage::defaultHosts() {
  return {{1, "https://im-roam.dev.campus.example"},
          {2, "https://im-roam.debug.campus.example"},
          {5, "https://im-roam.test.campus.example"},
          {8, "https://im-roam.campus.example"},
          {16, "https://im-roam.aws.campus.example"}};
}

void IMRoamMessagePage::setHost(int environment, std::string address) {
  plat::ResetRegistry::addOnce<&IMRoamMessagePage::resetHosts>();
  std::lock_guard lock(hostsMutex);
  hosts()[environment] = std::move(address);
}

void IMRoamMessagePage::resetHosts() {
  std::lock_guard lock(hostsMutex);
  hosts() = defaultHosts();
}

std::string IMRoamMessagePage::roamingMessageHost() {
  const int environment = KQPComponentBase::getEnvironmnent();
  std::lock_guard lock(hostsMutex);
  const auto found = hosts().find(environment);
  if (found != hosts().end()) return found->second;
  ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 无此环境配置, {}", environment);
  return hosts()[kProductionEnvironment];
}

std::string IMRoamMessagePage::UCAuthorization(const std::string& address) {
  plat::URLRequest request(address, "GET");
  // The address names the conversation and soon carries the token: it stays out of the log.
  ZXU_LOG_INFO("[zad.av.uvariz.ed.ui] request uc token begin");
  ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
  const std::string header = request.valueForHTTPHeaderField("Authorization");
  if (header.empty()) return "";
  auto fields = macFields(header);
  return zxu_base64EncodedString(fields["mac"] + "\r\n" + fields["id"] + "\r\n" + fields["nonce"]);
}

plat::ViewControllerPtr IMRoamMessagePage::imui_roamControllerWithConvId(const std::string& convId) {
  const std::string base = roamingMessageHost();
  // The address carries a token made from the user's MAC key: the one transport rule for
  // credentials decides (https, or plain loopback where the development servers run).
  if (!plat::CredentialPolicy::isAcceptableTransport(base)) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] the roaming-message service is not an https address");
    return nullptr;
  }
  std::string address = base + "/static/message.html?conv_id=" + convId;
  const std::string token = UCAuthorization(address);
  address += "&token=" + token + "&lang=" + firstPreferredLocalization();
  address = addingPercentEscapes(removingPercentEscapes(address));
  return IMScreens::shared().webViewController(address, kPageClass);
}

namespace {

// Environments 1 and 5 by their number, production under 0.
int conferenceSlot(int environment) {
  return environment == 1 || environment == 5 ? environment : 0;
}

std::mutex conferenceHostsMutex;
std::map<int, std::string>& conferenceHosts() {
  static std::map<int, std::string> table;
  return table;
}

}  // namespace

std::string ConferenceSessionDao::conferenceHost(int environment) {
  const int slot = conferenceSlot(environment);
  {
    std::lock_guard lock(conferenceHostsMutex);
    const auto found = conferenceHosts().find(slot);
    if (found != conferenceHosts().end()) return found->second;
  }
  switch (slot) {
    case 1:
      return "https://conference.dev.campus.example";
    case 5:
      return "https://conference.test.campus.example";
    default:
      return "https://conference.campus.example";
  }
}

void ConferenceSessionDao::setConferenceHost(int environment, std::string address) {
  std::lock_guard lock(conferenceHostsMutex);
  if (address.empty())
    conferenceHosts().erase(conferenceSlot(environment));
  else
    conferenceHosts()[conferenceSlot(environment)] = std::move(address);
}

std::string ConferenceSessionDao::resourceURI() const {
  return conferenceHost(KQPComponentBase::getEnvironmnent()) + kTemplate;
}
