/*
 * Connects the microblog feature to its container: it gathers the configured properties into one
 * settings object, registers for events, turns page addresses into screens and passes events on to
 * the feature as notifications. onInit publishes the settings that afterInit and the hot-list page
 * read, so it has to run first. afterInit then registers handlers by selector text, which
 * classSelectors ties to the methods. Screens are pushed on the navigation controller of the view
 * controller found in the caller's value. Fetching and uploading a share icon blocks, so that runs
 * on the global queue and returns to the main queue to open the composer.
 */
#include "social/microblog/component/MicroBlogComponent.h"

#include <chrono>
#include <limits>
#include <set>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "contentservice/CSDentry.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXUBundlePaths.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/QueueAnswer.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/interaction/CmtIrtJsBridge.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"
#include "social/microblog/common/MicroblogMenuListStoreManager.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/MicroblogUIImageSession.h"
#include "social/microblog/common/UIImageMicroblog.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

using plat::Value;

// A page parameter as text: numbers given as numbers become their text.
std::string textOf(const Value& value) {
  if (value.isString()) return value.stringValue();
  if (value.isNumber()) return value.stringValue();
  // Null and containers read as empty, which callers treat the same as a parameter that was not
  // given.
  return {};
}

// The platform's integer value of a text: leading blanks, a sign and the digits that follow; 0
// when none follow.
long long integerOf(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
    ++i;
  bool negative = false;
  // A sign is consumed whichever it is, so " -12ab" gives -12, "+7" gives 7 and a lone "-" gives
  // 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Stops while the next digit still could not overflow, and ignores the rest: a text of twenty
    // nines ends as eighteen nines. The 9 held back in the limit leaves room for the largest digit
    // added below.
    if (number > (std::numeric_limits<long long>::max() - 9) / 10) break;
    number = number * 10 + (text[i] - '0');
  }
  return negative ? -number : number;
}

// The schemes are matched in lower case only, so an address with its scheme in capitals does not
// count as a web address.
bool isWebAddress(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

void post(const char* name, const Value& object = {}) {
  plat::NotificationCenter::defaultCenter()->post(name, object);
}

// The pickers report on whatever thread raised their event; the screens that observe these
// notifications touch views, so they are posted on the main queue.
void postOnMain(const char* name, const Value& object) {
  // The object is captured as a value but the name only as a pointer, so the name must outlive the
  // queued block, as a string literal does.
  plat::DispatchQueue::main()->async([name, object] { post(name, object); });
}

void pushOver(const Value& holder, const plat::ViewControllerPtr& page) {
  if (!page) return;
  // The page is dropped without notice when the holder has no source controller or that controller
  // is not inside a navigation controller.
  const auto source = holder[MicroBlogComponent::kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  // Set before the push, since the navigation controller looks at this flag while pushing.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

std::uint64_t signedInUid() {
  return MicroBlogComponentHelper::currentUid();
}

// The names goPage agrees to push. A page added to getPage must be listed here too, or it can be
// fetched but goPage ignores it.
const std::set<std::string, std::less<>>& pageNames() {
  static const std::set<std::string, std::less<>> names = {
      MicroBlogSquareList, MicroBlogPersonHome, MicroBlogEditPage,   MicroBlogRelationPage,
      MicroBlogMessageBox, MicroBlogDetailPage, MicroBlogHotListPage};
  return names;
}

plat::ViewControllerPtr shareComposer(const std::string& source, const std::string& title,
                                      const std::string& imageId, const std::string& webUrl,
                                      const std::string& cmpUrl) {
  // These keys are the ones getPage uses for the same screen, so a key renamed here has to be
  // renamed there as well.
  return MicroblogScreenFactory::create(MicroBlogComponent::kShareEditScreen,
                                        Value::dictionary({{"source", source},
                                                           {"title", title},
                                                           {"imageId", imageId},
                                                           {"webUrl", webUrl},
                                                           {"cmpUrl", cmpUrl}}));
}

// The page's icon, fetched once without any credential of ours, its size bounded before it is
// decoded by the platform's own decoders; nothing on any failure. Blocks: never on the main
// thread.
plat::Image downloadIcon(const std::string& address) {
  auto request = plat::URLRequest::picture(address);
  request.maximumBodyLength = MicroBlogComponent::kShareIconMaxBytes;
  request.timeoutInterval = 30;
  // Shared by the waiting caller and the completion, so a completion that arrives after the wait
  // was given up still writes to a live object and not to a stack frame that has ended.
  struct Outcome {
    plat::Data data;
    bool ok = false;
  };
  auto outcome = std::make_shared<Outcome>();
  const auto& session = plat::URLSession::shared();
  // The answer comes on the session's queue: waited for there, so that a queue no thread may
  // drain is run by this caller.
  const plat::QueueAnswer answered(session->delegateQueue());
  auto task = session->dataTask(
      request,
      [outcome, answered](plat::Data data, std::optional<plat::HTTPURLResponse> response, plat::Error error) {
        outcome->ok = !error && response && response->statusCode >= 200 && response->statusCode < 300;
        outcome->data = std::move(data);
        // Given last, because the waiter may read the outcome as soon as it wakes.
        answered.give();
      });
  task->resume();
  // The request's own time-out ends a stalled load; this bound only guards against a completion
  // that never comes.
  if (!answered.waitFor(std::chrono::seconds(90))) {
    task->cancel();
    return {};
  }
  if (!outcome->ok || outcome->data.empty()) return {};
  // The pixels are bounded apart from the bytes, since a small compressed body can unfold into a
  // very large picture.
  return plat::Image::decodeBounded(outcome->data, MicroBlogComponent::kShareIconMaxPixels);
}

// The content-service id of the page's icon uploaded as the user's picture; "" when there is
// none.
std::string uploadedIconId(const std::string& iconAddress) {
  if (!isWebAddress(iconAddress)) return {};
  const plat::Image icon = downloadIcon(iconAddress);
  if (icon.isEmpty()) return {};
  // Used only to satisfy the calls and then dropped: a failed session or upload ends in an empty
  // id, and the share goes on without a picture.
  plat::Error error;
  auto session =
      std::make_shared<MicroblogUIImageSession>()->getImageSessionWithUid(signedInUid(), 0, 0, &error);
  if (!session) return {};
  const auto dentry = upLoadImageWithImagesession(icon, session, "png", 0, 0, &error);
  return dentry ? dentry->dentryId : std::string();
}

// Written at start, before the components are made, and read as they start: main thread only.
std::string& circleListByEndpoints() {
  // A function-local static is made on first use, so a call made during start-up does not depend
  // on the order in which other statics are initialised.
  static std::string address;
  return address;
}

}  // namespace

void MicroBlogComponent::setCircleListByEndpoints(std::string address) {
  circleListByEndpoints() = std::move(address);
  // Setting the address also registers its reset, so a value left by one test does not carry over
  // to the next.
  plat::ResetRegistry::addOnce<&MicroBlogComponent::resetForTesting>();
}

void MicroBlogComponent::resetForTesting() {
  circleListByEndpoints().clear();
}

const plat::SelectorTable& MicroBlogComponent::classSelectors() {
  // The texts of the receive_ handlers must equal those passed to registerEvent in afterInit; a
  // text changed in one place has to change in the other. The base class's table is handed in
  // along with them.
  static const auto table = plat::SelectorTable::of<MicroBlogComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_microblog_avatar_change_event:param:",
           &MicroBlogComponent::receive_microblog_avatar_change_event},
          {"receive_ims_select_result_in_microblog:param:",
           &MicroBlogComponent::receive_ims_select_result_in_microblog},
          {"receive_ims_select_virtual_org_result_in_microblog:param:",
           &MicroBlogComponent::receive_ims_select_virtual_org_result_in_microblog},
          {"receive_appsetting_get_cache_info_in_microblog:param:",
           &MicroBlogComponent::receive_appsetting_get_cache_info_in_microblog},
          {"receive_microblog_get_max_data:param:", &MicroBlogComponent::receive_microblog_get_max_data},
          {"receive_lbs_location_event:param:", &MicroBlogComponent::receive_lbs_location_event},
          {"receive_share_weibo_event:param:", &MicroBlogComponent::receive_share_weibo_event},
          {"goPersonHomePage:param:", &MicroBlogComponent::goPersonHomePage},
      });
  return table;
}

// Reads a user id given as text or as an integer. 0 means no user, and it is also the answer for
// null, decimals and negative integers.
std::uint64_t MicroBlogComponent::uidOf(const Value& value) {
  if (value.isString()) return zxu_unsignedLongLongValue(value.stringValue());
  // The sign is checked only for the signed type, so an unsigned id above the signed range is not
  // taken for a negative one. Without the check, -1 would turn into the largest unsigned number.
  if (value.isInteger() && !(value.type() == Value::Type::Int && value.integerValue() < 0))
    return value.unsignedLongLongValue();
  return 0;
}

// ---- life cycle

void MicroBlogComponent::onInit() {
  // Values are gathered in a local and published in one step at the end, so a reader of the
  // settings does not meet a half-filled set.
  MicroBlogSettingValues s;
  s.PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE = getPropertyBool("homePageTitleBarHide", false);
  s.PROPERTY_MICROBLOG_HOMEPAGE_HEAD_FLOWER_HIDE = getPropertyBool("flowerButtonHide", false);
  s.PROPERTY_MICROBLOG_DETAIL_RIGHT_BUTTON_HIDE = getPropertyBool("detailRightButtonHide", false);
  s.PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE = getPropertyBool("retweetFunctionHide", false);
  s.PROPERTY_MICROBLOG_ABELCLICKAVATAR = getPropertyBool("ableToClickAvatar", true);
  s.PROPERTY_MICROBLOG_CLIENT_SOURCE_SHOW = getPropertyBool("sourceShow", true);
  s.PROPERTY_MICROBLOG_HOT_BGVIEW_SHOW = getPropertyBool("microblog_hot_level_show", true);
  s.PROPERTY_MICROBLOG_HOT_LEVEL_ONE = getPropertyInt("microblog_hot_level_one", 20);
  s.PROPERTY_MICROBLOG_HOT_LEVEL_TWO = getPropertyInt("microblog_hot_level_two", 50);
  s.PROPERTY_MICROBLOG_HOT_LEVEL_THREE = getPropertyInt("microblog_hot_level_three", 90);
  const std::string defaultTitle =
      MicroBlogComponentHelper::localizedString(MicroBlogComponentSettings::kDefaultSquareTitleKey);
  // The default title is needed twice: here for a property that is absent, and below for one that
  // is present but empty or neither text nor a number.
  std::string title = textOf(getProperty("public_microblog_title", Value(defaultTitle)));
  s.PROPERTY_MICROBLOG_SQUARE_TITLE = title.empty() ? defaultTitle : title;

  // A level below 1 falls back to its own default, each checked by itself: configured levels of 0,
  // 50 and -3 become 20, 50 and 90.
  if (s.PROPERTY_MICROBLOG_HOT_LEVEL_ONE < 1) s.PROPERTY_MICROBLOG_HOT_LEVEL_ONE = 20;
  if (s.PROPERTY_MICROBLOG_HOT_LEVEL_TWO < 1) s.PROPERTY_MICROBLOG_HOT_LEVEL_TWO = 50;
  if (s.PROPERTY_MICROBLOG_HOT_LEVEL_THREE < 1) s.PROPERTY_MICROBLOG_HOT_LEVEL_THREE = 90;

  // The property comes first, then the address given to setCircleListByEndpoints. When both are
  // empty the settings keep the host they were constructed with.
  std::string circles = textOf(getProperty("weibo_circle_list_url"));
  if (circles.empty()) circles = circleListByEndpoints();
  if (!circles.empty()) s.PROPERTY_USER_CIRCLE_HOST = circles;
  s.PROPERTY_EDITBUTTON_HIDE = getPropertyBool("composeWeiboBtnHide", false);
  s.PROPERTY_SQUAREVIEW_SHOW = getPropertyBool("squareViewShow", false);
  s.PROPERTY_HOTLIST_HIDE = getPropertyBool("hotWeiboHide", false);
  s.PROPERTY_WEIBOHOT_FITST_TAB = getPropertyInt("hotWeiboType1", 0);
  s.PROPERTY_WEIBOHOT_SECOND_TAB = getPropertyInt("hotWeiboType2", 1);
  s.PROPERTY_WEIBOHOT_THIRD_TAB = getPropertyInt("hotWeiboType3", 5);
  s.PROPERTY_WEIBO_MESSAGEBOX_HIDE = getPropertyBool("weiboMessageBoxHide", false);
  // A blank text leaves the settings' own user id in place, while a text without leading digits,
  // such as "abc", is not blank and sets it to 0.
  if (const std::string given = textOf(getProperty("weiboGivenUid")); !plat::text::isBlank(given))
    s.PROPERTY_USER_ID = integerOf(given);
  // Stricter than the square title above: a number is ignored here, but an empty string counts as
  // given.
  if (const Value givenTitle = getProperty("weiboGivenTitle"); givenTitle.isString())
    s.PROPERTY_PERSONHOMEPAGE_TITLE = givenTitle.stringValue();

  s.MICROBLOG_ENVIRONMENT_TYPE = KQPComponentBase::getEnvironmnent();
  const auto avatarPage =
      getPropertyPageUri("onClickAvatar", KQPPageUri::pageURIWithURL(MICROBLOG_PAGE_DEFAULT_URL));
  // The default address covers three cases: no page, a page without an address, and a page whose
  // address is empty.
  const auto avatarAddress = avatarPage ? avatarPage->url() : std::nullopt;
  s.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR =
      avatarAddress && !avatarAddress->empty() ? *avatarAddress : MICROBLOG_PAGE_DEFAULT_URL;
  // Looked up once at this point, as is the location component below, so both flags describe the
  // components the container knows now and do not follow later changes.
  s.PROPERTY_MICROBLOG_FAVORITE_FUNCTION_HIDE =
      KQPWendel::instance()->getComponent(kCollectionComponentId) == nullptr;
  s.LOCATION_COMPONENT_INSTALLED =
      KQPWendel::instance()->getComponent(MicroblogBaseWeiboCell::kLocationComponent) != nullptr;
  MicroBlogComponentSettings::set(std::move(s));
}

void MicroBlogComponent::afterInit() {
  // Read back from the settings that onInit stored, so the services configured below follow the
  // same environment as the rest of the feature.
  const int environment = MicroBlogComponentSettings::current().MICROBLOG_ENVIRONMENT_TYPE;
  MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(environment);
  CmtIrtServiceManager::changeCmtIrtEnvironmentType(environment);
  auto container = KQPWendel::instance();
  // The Me service is pointed at this environment only when its own component is absent; otherwise
  // its setting is left alone.
  if (!container->getComponent(kMeComponentId)) MeServiceManager::changeEnvironment(environment);

  // A component set up without an id registers under the built-in one, so its registrations never
  // carry an empty id.
  const std::string id = getId().empty() ? kComponentId : getId();
  container->registerEvent("uc_on_change_avatar_success", id,
                           "receive_microblog_avatar_change_event:param:", true);
  container->registerEvent("event_ims_select_result", id,
                           "receive_ims_select_result_in_microblog:param:", true);
  container->registerEvent("event_ims_select_virtual_org_result", id,
                           "receive_ims_select_virtual_org_result_in_microblog:param:", true);
  container->registerEvent("event_appsettting_get_cache_info", id,
                           "receive_appsetting_get_cache_info_in_microblog:param:", true);
  container->registerEvent("microblog_get_max_data", id, "receive_microblog_get_max_data:param:", true);
  container->registerEvent("lbs_location_event", id, "receive_lbs_location_event:param:", true);

  // A strong capture would let the stored closure keep the component alive; with the weak one, a
  // notification that comes after its end does nothing.
  const std::weak_ptr<MicroBlogComponent> weak =
      std::static_pointer_cast<MicroBlogComponent>(shared_from_this());
  plat::NotificationCenter::defaultCenter()->addObserver(
      std::static_pointer_cast<MicroBlogComponent>(shared_from_this()), kFontSizeNotification,
      [weak](const plat::Notification& notification) {
        if (const auto self = weak.lock()) self->receive_appfont_size_change_in_microblog(notification);
      });
  // Gives the font level its starting value; later changes come through the observer added above.
  setFontIndex();

  const auto timing = MBTimeCostRecord::shareInstance();
  timing->setComponentVersion(std::string(kRequestVersion));
  timing->isForbiddenSlowLog(false);
  CmtIrtServiceManager::setCmtIrtSlowLogVersion(kInteractionSlowLogVersion);
  CmtIrtServiceManager::isForceForbiddenSlogLog(false);

  container->triggerEvent(Value(), "event_register_wendel_jsbridge", CmtIrtJsBridge::registrationParams());
  const plat::Image icon = MicroBlogComponentHelper::imageNamed(kShareMenuIcon);
  container->triggerEvent(
      Value(), "event_register_wendel_menu",
      Value::dictionary({{"key_menu_id", kShareMenuId},
                         {"key_menu_title", MicroBlogComponentHelper::localizedString(kShareMenuTitleKey)},
                         {"key_menu_type", "share"},
                         {"key_menu_icon", plat::ImageObject::value(icon)},
                         {"key_menu_click_event_name", kShareEvent}}));
  // The menu entry names this same event as its click event, so this registration is what brings a
  // tap on the entry to the share handler.
  container->registerEvent(kShareEvent, id, "receive_share_weibo_event:param:", true);
}

void MicroBlogComponent::afterInitByAsync() {
  const auto manager = VORGManager::currentManager();
  // Without a current manager nullopt is stored, which replaces an earlier name and stays distinct
  // from an organisation whose name is empty.
  MicroBlogComponentSettings::setCurrentVirtualOrgName(manager ? std::optional<std::string>(manager->name())
                                                               : std::nullopt);
}

void MicroBlogComponent::setFontIndex() {
  setFONT_LEVEL_INDEX(MicroBlogComponentHelper::getFontIndex());
}

void MicroBlogComponent::logInEvent(const Value&) {
  // Cleared before the notification goes out, so an observer that reads the menu in response does
  // not find the entries stored before this sign-in.
  MicroblogMenuListStoreManager::cleanMicroblogMenuUriArray();
  post(kLoginSuccessNotification);
  MicroblogMessageBoxService::instance()->startCheckUnreadCount();
}

void MicroBlogComponent::logOutEvent(const Value&) {
  // The counters go with the poll, so the next user's badge starts from nothing.
  MicroblogMessageBoxService::instance()->stopCheckUnreadCountOnLogout();
  // Removes the drafts along with the session, so that none of them is left for the next user on
  // this device.
  MicroBlogComponentHelper::removeAllCommentDrafts();
}

// ---- pages

std::shared_ptr<KQPPageWrapper> MicroBlogComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  // Null is the common answer for whatever cannot be opened: a missing address, another protocol,
  // an unknown page name, a detail page without an id, or a screen the factory does not make.
  if (!uri || uri->getProtocol() != "cmp") return nullptr;
  const std::string page = uri->getPageName().value_or("");
  const Value query = uri->getParam();
  const auto text = [&](const char* key) { return textOf(query[key]); };
  const auto make = [](const char* className, Value arguments) -> std::shared_ptr<KQPPageWrapper> {
    auto controller = MicroblogScreenFactory::create(className, arguments);
    // A missing controller must not be wrapped, because callers take a non-null wrapper to mean
    // that the page exists.
    return controller ? std::make_shared<KQPPageWrapper>(std::move(controller)) : nullptr;
  };
  const auto unsignedOf = [](const std::string& value) -> unsigned long long {
    return zxu_unsignedLongLongValue(value);
  };

  if (page == MicroBlogSquareList) return make(kHomeScreen, Value::dictionary());
  if (page == MicroBlogPersonHome) {
    unsigned long long uid = unsignedOf(text("uid"));
    // An address without a usable uid opens the home page of the signed-in user.
    if (uid == 0) uid = signedInUid();
    return make(kPersonHomeScreen, Value::dictionary({{"userId", uid}}));
  }
  if (page == MicroBlogEditPage) {
    const std::string source = text("source");
    const std::string title = text("title");
    const std::string content = text("content");
    const std::string webUrl = text("web_url");
    // The web address decides between two composers. Without one the plain composer opens, and the
    // parts are joined into its text; with one the share composer receives them as separate
    // fields.
    if (plat::text::trimWhitespace(webUrl).empty() || !isWebAddress(webUrl)) {
      // The source alone does not count as text: title "A", content "B" and source "C" give "ABC",
      // but "C" by itself opens an empty composer.
      if (title.empty() && content.empty()) return make(kEditScreen, Value::dictionary());
      return make(kEditScreen, Value::dictionary({{"content", title + content + source}}));
    }
    return make(kShareEditScreen, Value::dictionary({{"source", source},
                                                     {"title", title},
                                                     {"imageId", text("image")},
                                                     {"webUrl", webUrl},
                                                     {"cmpUrl", text("component_url")}}));
  }
  if (page == MicroBlogRelationPage) {
    const unsigned long long uid = unsignedOf(text("uid"));
    const long long type = integerOf(text("type"));
    // The type is turned round on the way: 0, a missing type or one that is not a number becomes
    // 1, and other numbers become 0. The digits of the uid are passed as the user name.
    return make(
        kFriendshipScreen,
        Value::dictionary({{"userId", uid}, {"userName", std::to_string(uid)}, {"type", type == 0 ? 1 : 0}}));
  }
  if (page == MicroBlogMessageBox) return make(kMessageBoxScreen, Value::dictionary());
  if (page == MicroBlogDetailPage) {
    const std::string id = text("id");
    if (id.empty()) return nullptr;
    return make(kDetailScreen, Value::dictionary({{"microblogId", id}}));
  }
  if (page == MicroBlogHotListPage) {
    auto hotType = static_cast<std::uint32_t>(unsignedOf(text("hotType")));
    // Missing and 0 both mean the first tab from the settings. That tab is itself 0 unless it was
    // configured, so the result can still be 0.
    if (hotType == 0)
      hotType = static_cast<std::uint32_t>(MicroBlogComponentSettings::current().PROPERTY_WEIBOHOT_FITST_TAB);
    return make(kHotListScreen, Value::dictionary({{"hotType", static_cast<unsigned long long>(hotType)}}));
  }
  return nullptr;
}

void MicroBlogComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  // The order of the checks matters: a null address has already ended in a null page, so the
  // address can be read in the second half.
  if (!page || !pageNames().contains(uri->getPageName().value_or(""))) return;
  pushOver(param, page);
}

// ---- events

Value MicroBlogComponent::receiveEvent(const Value& caller, const std::string& methodName,
                                       const Value& param) {
  // The name is normalised before the comparison, so it is matched in its full selector form. This
  // event is handled here ahead of the base class's dispatch, but with a null parameter it still
  // goes to the base class.
  if (responeMethodNameWithMethodName(methodName) == std::string(MicroBlogGoPersonHomePage) + ":param:" &&
      !param.isNull())
    return goPersonHomePage(caller, param);
  return KQPComponentBase::receiveEvent(caller, methodName, param);
}

Value MicroBlogComponent::goPersonHomePage(const Value& caller, const Value& param) {
  const std::uint64_t uid = uidOf(param["uid"]);
  // An unusable uid opens nothing. The parameter is returned in either case, so the return value
  // does not tell whether a page was opened.
  if (uid != 0) {
    // Both making the screen and pushing it are left to the main queue, whatever thread the event
    // arrived on; the method returns before the page appears.
    plat::DispatchQueue::main()->async([caller, uid] {
      pushOver(caller,
               MicroblogScreenFactory::create(
                   kPersonHomeScreen, Value::dictionary({{"userId", static_cast<unsigned long long>(uid)}})));
    });
  }
  return param;
}

Value MicroBlogComponent::receive_microblog_avatar_change_event(const Value&, const Value&) {
  post(kAvatarChangedNotification);
  return {};
}

Value MicroBlogComponent::receive_ims_select_result_in_microblog(const Value&, const Value& param) {
  // The picker's result is passed on unread, so it is up to the observers to interpret its
  // contents.
  postOnMain(kSelectAtResultNotification, param);
  return {};
}

Value MicroBlogComponent::receive_ims_select_virtual_org_result_in_microblog(const Value&,
                                                                             const Value& param) {
  postOnMain(kSelectOrgNotification, param);
  return {};
}

Value MicroBlogComponent::receive_lbs_location_event(const Value&, const Value& param) {
  postOnMain(kLBSLocationNotification, param);
  return {};
}

Value MicroBlogComponent::receive_appsetting_get_cache_info_in_microblog(const Value&, const Value&) {
  const std::string database = zxu_documentsDirectory() + "/0/db/" + VXRDbManager::kDbName;
  // May be missing. Group 3 below still lists two paths then, the first of them empty.
  const auto sandbox = MicroBlogComponentHelper::sandbox();
  // Pairs a type number with its list of paths, the shape in which each entry of the cache list is
  // answered.
  const auto group = [](int type, std::vector<std::string> paths) {
    Value list = Value::array();
    for (auto& path : paths)
      list.push_back(Value(std::move(path)));
    return Value::dictionary({{"type", type}, {"paths", list}});
  };
  // Answers with locations only; nothing is measured or deleted here. The type numbers keep the
  // database, the image cache, the documents and settings, and the recorded media apart, so
  // changing one changes what the asker receives.
  return Value::dictionary(
      {{"cache_info",
        Value::array({group(1, {database}), group(2, {plat::WebImageManager::diskCacheFolder()}),
                      group(3, {sandbox ? sandbox->docPath() : std::string(),
                                MicroBlogComponentHelper::weiboSettingFilePath()}),
                      group(4, {MicroBlogComponentHelper::audioDirectoryPath(),
                                MicroBlogComponentHelper::videoDirectoryPath()})})}});
}

Value MicroBlogComponent::receive_microblog_get_max_data(const Value&, const Value&) {
  const auto maxId = MicroBlogComponentHelper::microblogMaxId();
  // An empty value, not a dictionary holding 0, tells the asker that no highest id is known.
  if (!maxId) return {};
  return Value::dictionary({{"max_data", *maxId}});
}

Value MicroBlogComponent::receive_share_weibo_event(const Value& caller, const Value& param) {
  const std::string title = textOf(param["key_current_title"]);
  const std::string pageAddress = textOf(param["key_current_url"]);
  std::string iconAddress;
  // The icon's address is carried as a key of this dictionary; the values are not read. With
  // several keys the last one is taken, and with none the address stays empty, so no icon is
  // fetched.
  if (const Value& favicon = param["key_current_favicon"]; favicon.isDictionary()) {
    const auto keys = favicon.keys();
    if (!keys.empty()) iconAddress = plat::text::lowercase(keys.back());
  }
  // A page that is not on the web opens nothing: its icon is neither fetched nor uploaded.
  if (!isWebAddress(pageAddress)) return {};
  // The handler returns at once while the icon is fetched and uploaded in the background. The
  // composer opens only after that work ends, with an empty picture id when it failed, so a slow
  // icon delays the composer but does not prevent it.
  plat::DispatchQueue::global()->async([caller, title, pageAddress, iconAddress] {
    const std::string imageId = uploadedIconId(iconAddress);
    plat::DispatchQueue::main()->async([caller, title, pageAddress, imageId] {
      // The screen is built inside this block and not on the global queue, because making a view
      // controller belongs on the main thread. The source and component address stay empty, since
      // a web page supplies neither.
      pushOver(caller, shareComposer("", title, imageId, pageAddress, ""));
    });
  });
  return {};
}

void MicroBlogComponent::receive_appfont_size_change_in_microblog(const plat::Notification&) {
  plat::DispatchQueue::global()->async([] {
    // The stored setting counts from 1 and the font index from 0, so a stored 3 becomes index 2.
    const long step =
        static_cast<long>(plat::UserDefaults::standard()->integerForKey(kFontSizeDefaultsKey)) - 1;
    MicroBlogComponentHelper::saveFontSizeWithIndex(step);
    // The new step is saved on the global queue first; the level in use then changes on the main
    // queue, with the step captured by value so that both get the same number.
    plat::DispatchQueue::main()->async([step] { setFONT_LEVEL_INDEX(step); });
  });
}
