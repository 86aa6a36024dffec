// The component's pages: which screen each address gives, how its parameters are read and what
// is wired into it.

#include <algorithm>
#include <cctype>
#include <charconv>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMNetDiskFile.h"
#include "im/ui/component/IMNetDiskFileHelper.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

// std::tolower needs a value that fits an unsigned char: a plain char above 127 may be negative,
// for which the call is undefined.
std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Page names are compared in lower case, so a page constant can match only if it is in lower case
// itself. A missing address or name gives an empty text.
std::string pageNameOf(const std::shared_ptr<KQPPageUri>& uri) {
  return uri ? lowercase(uri->getPageName().value_or("")) : std::string();
}

// Accepts a parameter given as text or as another kind of value, so that a type sent as a number
// can be compared as text too. Null becomes an empty text.
std::string paramText(const plat::Value& params, const char* key) {
  const plat::Value& value = params[key];
  if (const auto* text = value.asString()) return *text;
  return value.isNull() ? std::string() : value.stringValue();
}

// A decimal text as an unsigned 64-bit number; 0 for anything else.
std::uint64_t decimal(const std::string& text) {
  std::uint64_t number = 0;
  // The whole text has to be used up: "12a" stops at the letter and gives 0, and so do an empty
  // text, a sign, a leading blank and a number past 64 bits. A result of 0 therefore cannot be
  // told from the text "0".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// Keeps a screen that could not be made as a null wrapper, so callers need to test only the
// wrapper.
std::shared_ptr<KQPPageWrapper> wrap(const plat::ViewControllerPtr& controller) {
  return controller ? std::make_shared<KQPPageWrapper>(controller) : nullptr;
}

// The full name in orgExinfo wins over orgFullName when it is a text. Without an organisation the
// dictionary is empty, so a listener has to expect an event with no org_id.
plat::Value organizationResult(const std::shared_ptr<UCOrganization>& organization) {
  if (!organization) return plat::Value::dictionary();
  std::string name = organization->orgFullName;
  if (const auto* full = organization->orgExinfo["org_full_name"].asString()) name = *full;
  return plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(organization->orgId)},
                                  {"org_name", name},
                                  {"org_short_spell", organization->orgName}});
}

// Opens the chat in place of the picker once a cloud-disk file was sent.
IMNetDiskFileHelper::Completion openChatInPlaceOf(const std::shared_ptr<plat::ViewController>& picker) {
  // The sending may end after the picker was closed. The weak reference lets the picker go, and
  // then no chat is opened.
  const std::weak_ptr<plat::ViewController> weak = picker;
  return [weak](bool sent, const std::shared_ptr<IMSConversation>& conversation) {
    if (!sent) return;
    const auto picker = weak.lock();
    const auto navigation = picker ? picker->navigationController() : nullptr;
    // back() below must not be called on an empty stack.
    if (!navigation || navigation->viewControllers().empty()) return;
    const auto chat = IMScreens::shared().messageViewController(conversation, plat::Value());
    if (!chat) return;
    chat->setHidesBottomBarWhenPushed(true);
    auto stack = navigation->viewControllers();
    // Changes the last page and keeps the rest: [root, picker] becomes [root, chat], so going back
    // from the chat leads to root and not to the picker.
    stack.back() = chat;
    navigation->setViewControllers(stack, true);
  };
}

// Builds a picker that sends one cloud-disk file to whatever is tapped. The three callbacks differ
// in how the receiver is known: by uid, by group, or by a conversation with an agent's name. Each
// holds its own copy of the file, since the taps come long after this function has returned.
plat::ViewControllerPtr netDiskSelectPage(const plat::Value& params) {
  const IMNetDiskFile file = IMNetDiskFile::fromJSONDictionary(params);
  const auto picker = IMScreens::shared().commonSelectViewController(
      35, 0, IMBundleManager::localizedText("AddrBookTransmitViewController_select_transmit_member"));
  if (!picker) return nullptr;
  picker->setHidesBottomBarWhenPushed(true);
  // The callbacks are stored in the picker, so a strong reference to it would be a cycle that
  // keeps it alive for good.
  const std::weak_ptr<IMCommonSelectPage> weak = picker;
  picker->onUserCellClickBlock = [weak, file](std::uint64_t uid) {
    IMNetDiskFileHelper::sharedInstance()->sendNetDiskFileForUserId(file, uid,
                                                                    openChatInPlaceOf(weak.lock()));
  };
  picker->onGroupCellClickBlock = [weak, file](const std::shared_ptr<IMSGroupObject>& group) {
    IMNetDiskFileHelper::sharedInstance()->sendNetDiskFileForGroupInfo(file, group,
                                                                       openChatInPlaceOf(weak.lock()));
  };
  picker->onAgentCellClickBlock = [weak, file](const std::shared_ptr<IMSConversation>& conversation,
                                               const std::shared_ptr<IMSAgentUser>&,
                                               const std::string& agentName) {
    IMNetDiskFileHelper::sharedInstance()->sendNetDiskFile(file, conversation, agentName,
                                                           openChatInPlaceOf(weak.lock()));
  };
  return picker;
}

}  // namespace

// Makes the screen for a page name but does not show it; pushing is left to the caller. The result
// is null for an unknown name and for a screen that could not be made, so the wrapper has to be
// tested before use. Some branches also wire callbacks that report the user's choice as an event.
std::shared_ptr<KQPPageWrapper> IMSComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  const std::string name = pageNameOf(uri);
  const plat::Value params = uri ? uri->getParam() : plat::Value();
  auto& screens = IMScreens::shared();
  const auto sdk = IMSComponentSDK::shared();

  if (name == IMS_KEY_PAGE_CHAT) {
    const std::string id = paramText(params, "id");
    // Only the type "2" means a group; any other type, or none, takes the id as a person's.
    const auto conversation =
        paramText(params, "type") == "2" ? sdk->getConversationByGroup(id) : sdk->getConversationByEntity(id);
    // A chat, like every chat its other openers push, hides the tab bar: the bar would lie over
    // its input bar.
    const auto chat = screens.messageViewController(conversation, plat::Value());
    if (chat) chat->setHidesBottomBarWhenPushed(true);
    return wrap(chat);
  }
  if (name == IMS_KEY_PAGE_CHAT_LIST) return wrap(screens.recentViewController());
  if (name == IMS_KEY_PAGE_CONTACT) return wrap(screens.addressBookViewController());
  if (name == IMS_KEY_PAGE_SETTING) return wrap(screens.chatRemindViewController());
  if (name == IMS_KEY_PAGE_SELECT_LIST) {
    const auto picker = screens.commonSelectViewController(1, 0, paramText(params, IMS_KEY_SELECT_TITLE));
    if (!picker) return nullptr;
    picker->setHidesBottomBarWhenPushed(true);
    // The chosen uid leaves as an event and not as a return value. The callback captures nothing,
    // so it keeps neither the picker nor the component alive.
    picker->onUserCellClickBlock = [](std::uint64_t uid) {
      KQPWendel::instance()->triggerEventAsync(
          plat::Value(), IMS_KEY_SELECT_RESULT,
          plat::Value::dictionary({{"uid", static_cast<unsigned long long>(uid)}}));
    };
    return wrap(picker);
  }
  // The name is known but has no screen here, so goPage pushes nothing for it.
  if (name == IMS_KEY_PAGE_VIDEO) return nullptr;
  if (name == IMS_KEY_PAGE_NETDISK_SELECT_LIST) return wrap(netDiskSelectPage(params));
  if (name == IMS_KEY_PAGE_GROUP_SHARE)
    return wrap(screens.groupShareViewController(sdk->getGroupByGid(decimal(paramText(params, "groupId")))));
  if (name == IMS_KEY_PAGE_GROUP_SHARE_FILE)
    return wrap(screens.fileSynergyViewController(
        paramText(params, "convid"), paramText(params, "conferenceId"), 0,
        [](const plat::Value& value) {
          ZXU_LOG_INFO("[zad.av.uvariz.ed] file synergy {}", value.description());
        },
        paramText(params, "conferenceConvId")));
  if (name == IMS_KEY_PAGE_VIRTUAL_ORG_SELECT) {
    const auto page = screens.virtualOrgViewController();
    if (!page) return nullptr;
    page->setHidesBottomBarWhenPushed(true);
    // Serves callers that use getPage directly. goPage puts its own callback in this place when it
    // knows the page that asked.
    page->organizationTap = [](const std::shared_ptr<UCOrganization>& organization) {
      KQPWendel::instance()->triggerEvent(plat::Value(), IMS_KEY_EVENT_VIRTUAL_ORG_SELECT_RESULT,
                                          organizationResult(organization));
    };
    return wrap(page);
  }
  if (name == IMS_KEY_PAGE_CONTACT_FOR_CLOUD) return wrap(screens.addressBookForCloudViewController());
  if (name == IMS_KEY_PAGE_GROUP_DETAIL) {
    // A groupId that is not a plain decimal number is looked up as gid 0. When no group is found
    // the user is told here, and the null result keeps the caller from pushing a page.
    const auto group = sdk->getGroupByGid(decimal(paramText(params, "groupId")));
    if (!group) {
      QYVMessageHud::instance()->showMsg(
          IMBundleManager::localizedText("GroupShareViewController_Group_Not_Found"), 1);
      return nullptr;
    }
    return wrap(screens.groupChatManageViewController(group, false));
  }
  if (name == IMS_KEY_PAGE_FONT_SIZE_SETTING) return wrap(screens.fontSizeViewController());
  return nullptr;
}

// Dismissing a group and opening a chat are taken out before getPage, because they wait for the
// user or for an answer and have no finished page to push. Other names go through getPage, and its
// page is pushed if the source sits in a navigation controller.
void IMSComponent::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const std::string name = pageNameOf(uri);
  if (name == IMS_KEY_PAGE_DISMISS_GROUP) {
    // The address needs no null test here, since without one the name is empty and matches no
    // named page.
    dismissGroup(source, decimal(paramText(uri->getParam(), "groupId")));
    return;
  }
  // A person's page opens the chat with someone who may be no friend yet: the conversation may
  // have to be asked of the group service, and the chat is pushed on its answer.
  if (name == IMS_KEY_PAGE_CHAT) {
    const plat::Value params = uri->getParam();
    pushChat(source, paramText(params, "id"), paramText(params, "type") == "2", plat::Value());
    return;
  }
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  // Replaces the callback set in getPage instead of adding to it, so one tap still triggers one
  // event, now with the asking page in it.
  if (const auto organizations = std::dynamic_pointer_cast<IMVirtualOrgViewController>(page);
      organizations && source) {
    // The callback lives in the pushed page and should not keep the page that opened it alive. If
    // that page has gone, the event is sent without src_vc.
    const std::weak_ptr<plat::ViewController> weakSource = source;
    organizations->organizationTap = [weakSource](const std::shared_ptr<UCOrganization>& organization) {
      plat::Value result = organizationResult(organization);
      if (const auto caller = weakSource.lock()) result.set("src_vc", plat::Value(caller));
      KQPWendel::instance()->triggerEvent(plat::Value(), IMS_KEY_EVENT_VIRTUAL_ORG_SELECT_RESULT, result);
    };
  }
  const auto navigation = source ? source->navigationController() : nullptr;
  // Without a source page or its navigation controller, the page that was just made is dropped
  // unseen.
  if (page && navigation) navigation->pushViewController(page, true);
}

// Used by goPage and goChatPage. It only asks for the conversation; the chat is made and pushed in
// the answer, so callers cannot count on it being there on return. The quick replies are copied
// into the answer because they have to last until then.
void IMSComponent::pushChat(const plat::ViewControllerPtr& source, const std::string& id, bool group,
                            const plat::Value& quickReplies) {
  const std::weak_ptr<plat::ViewController> weakSource = source;
  auto answer = [weakSource, quickReplies](const std::shared_ptr<IMSConversation>& conversation,
                                           const plat::Error& error) {
    // Every ask is answered: a page no longer on show (left, or covered by the chat an earlier
    // answer opened) opens and tells nothing.
    const auto source = weakSource.lock();
    // With two quick taps, two asks are under way: the first answer pushes a chat over the source
    // page, and the second then finds that page covered and stops, so the chat is not opened
    // twice.
    if (!source || !IMChatOpener::isOnShow(*source)) return;
    if (!conversation) {
      QYVToastHud::instance()->show(true, imsdkErrorDescription(error), source->view());
      return;
    }
    const auto page = IMScreens::shared().messageViewController(conversation, quickReplies);
    const auto navigation = source->navigationController();
    if (!page || !navigation) return;
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
  };
  const auto sdk = IMSComponentSDK::shared();
  if (group)
    sdk->findConversationByGroup(id, std::move(answer));
  else
    sdk->findConversationByEntity(id, std::move(answer));
}

// The base class handles the request first, whatever the name. What follows concerns the
// multi-select page alone, whose result goes back through the callback when the user finishes, not
// when the page is pushed.
void IMSComponent::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
                          KQPGoPageResult result) {
  KQPComponentBase::goPage(param, uri, result);
  if (pageNameOf(uri) != IMS_KEY_PAGE_MULTI_SELECT_LIST) return;
  const auto picker = IMScreens::shared().commonSelectViewController(
      17, 1, IMBundleManager::localizedText("AddGroupMemberViewController_select_group_member"));
  if (!picker) return;
  picker->setHidesBottomBarWhenPushed(true);
  picker->onMultiSelectFinished = [result](const std::vector<std::uint64_t>& uids) {
    // Starting from an array means that finishing with no one chosen gives an empty list under
    // "uids", not a null.
    plat::Value list = plat::Value::array();
    for (const auto uid : uids)
      list.push_back(static_cast<unsigned long long>(uid));
    ZXU_LOG_INFO("multiselect finish {}", list.description());
    // The caller may pass no callback; the choice is then only logged.
    if (result) result(plat::Value::dictionary({{"uids", list}}));
  };
  const auto wrapper = std::make_shared<KQPPageWrapper>(picker);
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (navigation) navigation->pushViewController(wrapper->getController(), true);
}

// Looks the group up before asking, since its name is part of the question. Only the gid is
// carried into the later request, so the group object is not kept while the alert is open.
void IMSComponent::dismissGroup(const plat::ViewControllerPtr& source, std::uint64_t gid) {
  const auto group = IMSComponentSDK::shared()->getGroupByGid(gid);
  const plat::ViewPtr view = source ? source->view() : nullptr;
  if (!group) {
    QYVToastHud::instance()->show(true, IMBundleManager::localizedText("IMG/GROUP_NOT_FOUND"), view);
    return;
  }
  const std::string groupWord =
      IMBundleManager::localizedText("GroupChatManageViewController_lb_Title_Group");
  const std::string title = imui::formatText(
      IMBundleManager::localizedText("GroupChatManageViewController_alert_Title_Setting"), {groupWord});
  // The values are passed in a fixed order: the action, the word for group, then the group's name.
  // A changed localised text has to fit that order.
  const std::string message =
      imui::formatText(IMBundleManager::localizedText("GroupChatManageViewController_alert_Msg_Sure"),
                       {IMBundleManager::localizedText("GroupChatManageViewController_alert_Btn_Dissolve"),
                        groupWord, group->name()});
  auto alert = std::make_shared<plat::AlertView>(
      title, message, IMBundleManager::localizedText("Common_msg_Cancel"),
      std::vector<std::string>{IMBundleManager::localizedText("Common_msg_Confirm")});
  // The alert and the request can both outlast the page, so each handler holds the view weakly and
  // asks for it again when it runs.
  const std::weak_ptr<plat::View> weakView = view;
  alert->setHandler([gid, weakView](plat::AlertView&, long index) {
    // Index 1 is the confirm button, which follows cancel; any other index ends here and nothing
    // is sent.
    if (index != 1) return;
    const auto view = weakView.lock();
    // Shown before the request starts, so that the success or error text comes after it.
    QYVToastHud::instance()->showWithLable(true, "", "", view);
    IMSComponentSDK::shared()->dismissGroup(
        gid,
        [weakView] {
          QYVToastHud::instance()->show(true, IMBundleManager::localizedText("Common_msg_Success"),
                                        weakView.lock());
        },
        [weakView](const plat::Error& error) {
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), weakView.lock());
        });
  });
  alert->show();
}
