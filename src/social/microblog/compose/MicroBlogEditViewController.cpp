/*
 * Runs the page on which a user writes a post, a topic post, a forward, a comment or a reply. A
 * factory fixes the edit type and its data, and that type then selects the first text, the draft
 * key, the limits and the way out. Views are built in viewDidLoad, while the decorator holds the
 * pictures, recordings and vote that layout and sending read back. A send passes login, length and
 * network checks before it reaches the send target or the comment service. One flag,
 * isSaveDraftsDidDisappear_, decides whether leaving keeps the text as a draft.
 */
#include "social/microblog/compose/MicroBlogEditViewController.h"

#include <algorithm>
#include <chrono>
#include <regex>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextViewScrolling.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroBlogVersionLogic.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/UICommentInfo.h"
#include "social/microblog/publish/MicroblogSendManager.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPersonChange.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCManager.h"

namespace {

using namespace std::chrono_literals;

std::string text(const std::string& key) {
  return MicroBlogComponentHelper::localizedString(key);
}

// Spaces and newlines alone count as blank, so such text neither enables the send button nor wins
// over a topic's own text.
bool isBlank(const std::string& value) {
  return plat::text::trimWhitespaceAndNewlines(value).empty();
}

// A key without a colour leaves the view's background as it was.
void applyColor(plat::View& view, const char* key) {
  if (const auto color = MicroBlogComponentHelper::colorWithKey(key)) view.setBackgroundColor(*color);
}

// At most `units` UTF-16 units, one fewer where the cut would split a surrogate pair.
std::string cutUnits(const std::string& value, std::size_t units) {
  const std::u16string all = plat::text::toUTF16(value);
  // Text that already fits goes back untouched, without a trip through UTF-16.
  if (all.size() <= units) return value;
  std::size_t end = units;
  // Two letters and an emoji make 4 units. Cut at 3, the last unit kept would be a high surrogate,
  // so the end drops to 2 and the two letters come back alone.
  if (end > 0 && all[end - 1] >= 0xD800 && all[end - 1] <= 0xDBFF) --end;
  return plat::text::fromUTF16(all.substr(0, end));
}

// The send target shared by all compose pages. It is empty until current() fills it or
// setCurrent() supplies one.
struct SendTargetState {
  std::shared_ptr<MicroBlogEditSendTarget> target;
};
SendTargetState& sendTargetState() {
  // A function-local static is built on first use, so callers do not depend on the order in which
  // globals are initialised.
  static SendTargetState state;
  return state;
}
// Dropping the target is enough for a reset, because the next current() builds the default again.
void resetSendTarget() {
  sendTargetState().target.reset();
}

}  // namespace

// ---- send target

void MicroBlogEditSendTarget::sendWeiboWithEditorState(
    std::uint64_t orgId, std::uint64_t vOrgId, std::uint64_t editorState, const std::string& content,
    const std::optional<MicroblogGeographyInfo>& geoInfo,
    const std::vector<MicroblogLocalAttachment>& attaches, const std::optional<MicroblogVoteInfo>& voteInfo,
    const std::string& rootUserName, std::uint64_t rootUserID,
    const std::vector<MicroblogServiceInfo>& selectCircleList,
    const std::shared_ptr<UIMicroblogInfo>& rootBlog) {
  // The manager is fetched for each send by its pair of organisation ids, so one target serves
  // pages of different organisations.
  MicroblogSendManager::sendMangerWithOrgId(orgId, vOrgId)
      ->sendWeiboWithEditorState(editorState, content, geoInfo, attaches, voteInfo, rootUserName, rootUserID,
                                 selectCircleList, rootBlog);
}

void MicroBlogEditSendTarget::sendWeiboWithShareType(
    std::uint64_t orgId, std::uint64_t vOrgId, const std::string& shareType, const std::string& content,
    const std::string& imageId, const std::string& webUrl, const std::string& cmpUrl,
    const std::string& inputContent, const std::vector<MicroblogServiceInfo>& selectCircleList,
    const std::optional<MicroblogGeographyInfo>& geoInfo) {
  MicroblogSendManager::sendMangerWithOrgId(orgId, vOrgId)
      ->sendWeiboWithShareType(shareType, content, imageId, webUrl, cmpUrl, inputContent, selectCircleList,
                               geoInfo);
}

std::shared_ptr<MicroBlogEditSendTarget> MicroBlogEditSendTarget::current() {
  // The result is a shared pointer, so a caller keeps its target alive even if setCurrent()
  // replaces it meanwhile.
  auto& state = sendTargetState();
  if (!state.target) state.target = std::make_shared<MicroBlogEditSendTarget>();
  return state.target;
}

void MicroBlogEditSendTarget::setCurrent(std::shared_ptr<MicroBlogEditSendTarget> target) {
  // The reset is registered only when a target is set from outside. Setting null has the same
  // effect as a reset: the next current() creates the default.
  plat::ResetRegistry::addOnce<&resetSendTarget>();
  sendTargetState().target = std::move(target);
}

// ---- constructors

std::shared_ptr<MicroBlogEditViewController> MicroBlogEditViewController::init() {
  auto page = std::make_shared<MicroBlogEditViewController>();
  // initData() reads microBlogEditType_, so each factory calls it last, once the fields are set.
  page->initData();
  return page;
}

std::shared_ptr<MicroBlogEditViewController> MicroBlogEditViewController::initWithContent(
    const std::string& content) {
  auto page = std::make_shared<MicroBlogEditViewController>();
  page->microBlogEditType_ = kTopic;
  // The added space separates what the user types from the given words: "#lunch#" becomes "#lunch#
  // ". Blank content stays as it is. The result is also the draft key, so the space is part of
  // that key.
  page->topicName_ = isBlank(content) ? content : content + " ";
  page->initData();
  return page;
}

std::shared_ptr<MicroBlogEditViewController> MicroBlogEditViewController::initNewTopicMicroblog(
    const std::string& topicName) {
  auto page = std::make_shared<MicroBlogEditViewController>();
  page->microBlogEditType_ = kTopic;
  // The name "lunch" becomes "#lunch#", which is both the first text and the key under which the
  // draft is kept.
  page->topicName_ = "#" + topicName + "#";
  page->initData();
  return page;
}

std::shared_ptr<MicroBlogEditViewController> MicroBlogEditViewController::initForForwardMicroblogNew(
    const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t uid, const std::string& userName) {
  auto page = std::make_shared<MicroBlogEditViewController>();
  page->microBlogEditType_ = kForward;
  page->titleKey_ = kForwardTitleKey;
  // The limit must be set before the view loads, since createStatusView() prints it as the first
  // counter value.
  page->kMaxCreatePostCount_ = kShortLimit;
  page->uiRootMicroblog_ = post;
  // With a null post, microblog_ stays unset and createInputView() builds no quote.
  if (post) page->microblog_ = post->microblog;
  page->uid_ = uid;
  page->userName_ = userName;
  page->initData();
  return page;
}

std::shared_ptr<MicroBlogEditViewController> MicroBlogEditViewController::initForCommentMicroblog(
    const MicroblogInfo& post) {
  auto page = std::make_shared<MicroBlogEditViewController>();
  page->microBlogEditType_ = kComment;
  page->titleKey_ = kCommentTitleKey;
  page->kMaxCreatePostCount_ = kShortLimit;
  // The post supplies the draft key, the scope and the object ids of the request, and the comment
  // count that is announced after success.
  page->microblog_ = post;
  page->initData();
  return page;
}

std::shared_ptr<MicroBlogEditViewController> MicroBlogEditViewController::initForReplyWithMicroblog(
    const MicroblogInfo& post, const CmtIrtComment& comment, std::uint64_t uid, const std::string& userName) {
  auto page = std::make_shared<MicroBlogEditViewController>();
  page->microBlogEditType_ = kReply;
  page->titleKey_ = kCommentTitleKey;
  page->kMaxCreatePostCount_ = kShortLimit;
  page->microblog_ = post;
  // The comment, not the post, identifies a reply: its uuid is the draft key and its object fields
  // fill the request.
  page->comment_ = comment;
  page->uid_ = uid;
  page->userName_ = userName;
  page->initData();
  return page;
}

void MicroBlogEditViewController::initData() {
  atNamesDictionary_.clear();
  // The location starts as an empty value rather than as no value. handleEditLBSAddress() clears
  // it when it is told there is no location.
  geoInfo_ = MicroblogGeographyInfo{};
  if (microBlogEditType_ == kForward) forwordString_ = forwardBlog();
}

void MicroBlogEditViewController::registerScreens() {
  // The first argument that fits decides the kind of page, so the order of the tests is a
  // priority: arguments with both "forwardMicroblog" and "topicName" open a forward.
  MicroblogScreenFactory::registerScreen(
      kScreenName, [](const plat::Value& arguments) -> plat::ViewControllerPtr {
        std::shared_ptr<MicroBlogEditViewController> page;
        const auto uid = arguments["userId"].unsignedLongLongValue();
        const std::string name = arguments["userName"].stringValue();
        if (const auto forward = arguments["forwardMicroblog"].as<UIMicroblogInfo>()) {
          page = initForForwardMicroblogNew(forward, uid, name);
        } else if (const auto post = arguments["commentMicroblog"].as<UIMicroblogInfo>()) {
          page = initForCommentMicroblog(post->microblog);
        } else if (const auto replied = arguments["replyMicroblog"].as<UIMicroblogInfo>()) {
          const auto comment = arguments["replyComment"].as<UICommentInfo>();
          // A reply takes its draft key and request fields from the comment, so without one no
          // page is made and the caller gets null.
          if (!comment) return nullptr;
          page = initForReplyWithMicroblog(replied->microblog, comment->commentInfo, uid, name);
        } else if (arguments["topicName"].isString()) {
          page = initNewTopicMicroblog(arguments["topicName"].stringValue());
        } else if (arguments["content"].isString()) {
          page = initWithContent(arguments["content"].stringValue());
        } else {
          page = init();
        }
        // The ids have to be in place before the view loads, because createStatusView() offers the
        // circle button only when both are 0.
        page->setOrgId(arguments["orgId"].unsignedLongLongValue());
        page->setVOrgId(arguments["vOrgId"].unsignedLongLongValue());
        if (arguments["circleInfo"].isDictionary()) {
          MicroblogServiceInfo circle;
          // A dictionary that cannot be read as a circle is ignored, and the page opens without a
          // preselected one.
          if (MicroblogServiceInfo::fields().read(arguments["circleInfo"], circle))
            page->setCircleInfo(circle);
        }
        page->setHidesBottomBarWhenPushed(true);
        return page;
      });
}

MicroBlogEditViewController::~MicroBlogEditViewController() {
  // The raw pointer is used because shared_from_this() can no longer give out an owner while the
  // object is being destroyed.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  observations_.unobserveAll();
}

std::shared_ptr<MicroBlogEditViewController> MicroBlogEditViewController::self() {
  // This works only while a shared_ptr owns the page, so it must not be called from a constructor
  // or the destructor. The factories meet this by using make_shared.
  return std::static_pointer_cast<MicroBlogEditViewController>(shared_from_this());
}

std::uint64_t MicroBlogEditViewController::toolMask() const {
  // Long and short texts have different base tools. The mention tool is added as one more bit,
  // leaving the others as they are.
  const std::uint64_t base = isLong() ? kFullTools : kShortTools;
  return MicroBlogCommonMethods::isIMSComponentIn() ? base | kMentionTool : base;
}

// ---- building the page

void MicroBlogEditViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  // Leaving keeps the text from here on, until a send or a confirmed discard clears the flag.
  isSaveDraftsDidDisappear_ = true;
  initContentView();
  // The decorator is given the text view, so initContentView() has to run first.
  microBlogEditDecorator_ = MicroBlogEditDecorator::initWithInputAreaView(inputAreaView_, self(), toolMask());
  microBlogEditDecorator_->setDelegate(std::static_pointer_cast<MicroBlogEditDecoratorDelegate>(self()));
  if (const auto panel = microBlogEditDecorator_->getToolPanel()) {
    const auto navigation = navigationController();
    const double navBottom = navigation ? navigation->navigationBar()->frame().maxY() : kNavigationBottom;
    auto frame = statusButtonView_->frame();
    // The strip is placed with its lower edge on the tool panel, corrected by how far the real
    // navigation bar differs from kNavigationBottom. A panel at 600 and a strip 40 high give 560;
    // a bar reaching 20 lower gives 540. Without a navigation controller the correction is 0.
    frame.origin.y = panel->frame().origin.y - navBottom + kNavigationBottom - frame.size.height;
    statusButtonView_->setFrame(frame);
  }
  // Once the first text is in place the counter tells its real length.
  refreshInputStringCount();
  // initContentView() has already set the button state, but the decorator did not exist then. This
  // second call also reaches its smiley send button.
  setSendButtonCouldBeUse();

  const auto center = plat::NotificationCenter::defaultCenter();
  // The handlers hold the page weakly, so they do not keep it alive and do nothing once it has
  // gone.
  std::weak_ptr<MicroBlogEditViewController> weak = self();
  center->addObserver(self(), plat::kApplicationDidBecomeActiveNotification,
                      [weak](const plat::Notification&) {
                        if (const auto page = weak.lock()) page->handleAppDidBecomeActive();
                      });
  // Resigning active comes before the background and also happens on short interruptions such as
  // an incoming call, so the draft is stored and the keyboard put away in those cases too.
  center->addObserver(self(), plat::kApplicationWillResignActiveNotification,
                      [weak](const plat::Notification&) {
                        if (const auto page = weak.lock()) page->handleAppDidEnterBackground();
                      });
  // The chosen place comes back as the object of a notification, which lets the location page work
  // without a reference to this one.
  center->addObserver(self(), kLocationNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handleEditLBSAddress(note.object);
  });
}

void MicroBlogEditViewController::initNavgationHeader() {
  MicroblogBaseViewController::initNavgationHeader();
  // Outside a navigation controller there is no send button; setSendButtonEnable() allows for
  // that.
  if (!navigationController()) return;
  navigationItem().setTitle(text(titleKey_));
  std::weak_ptr<MicroBlogEditViewController> weak = self();
  sendButton_ = std::make_shared<plat::BarButtonItem>(plat::BarButtonItem::SystemItem::Done,
                                                      [weak](plat::BarButtonItem&) {
                                                        if (const auto page = weak.lock())
                                                          page->rightHeaderButtonClick();
                                                      });
  navigationItem().setRightBarButtonItem(sendButton_);
}

void MicroBlogEditViewController::initContentView() {
  applyColor(*view(), kBackgroundColorKey);
  setExtendedLayoutIncludesOpaqueBars(true);
  // Frames on this page are computed by hand, and automatic insets would shift the text on top of
  // that.
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The status strip comes first because createInputView() subtracts its height from the space for
  // the text.
  createStatusView();
  createInputView();
  setSendButtonCouldBeUse();
}

std::shared_ptr<plat::Button> MicroBlogEditViewController::statusButton(const std::string& title,
                                                                        const std::string& image) {
  auto button = std::make_shared<plat::Button>();
  applyColor(*button, kStatusButtonColorKey);
  button->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  button->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  // When no font or colour is found for a key, the button keeps its own default.
  if (const auto font = MicroBlogComponentHelper::fontWithKey(kSmallFontKey))
    button->titleLabel()->setFont(*font);
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kCounterColorKey))
    button->setTitleColor(*color);
  button->layer().setCornerRadius(10);
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(MicroBlogComponentHelper::colorWithKey(kStatusButtonBorderKey));
  button->setTitleEdgeInsets({0, 3, 0, -8});
  button->setContentEdgeInsets({0, 8, 0, 11});
  button->setTitle(title);
  button->setImage(MicroBlogComponentHelper::imageNamed(image));
  return button;
}

void MicroBlogEditViewController::createStatusView() {
  const plat::Size size = view()->bounds().size;
  // The circle button needs a configured circle host and a page that belongs to no organisation.
  // The strip is given its taller height only when that button is there.
  const bool showsCircle =
      hasStatusButtons() &&
      !MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST.value_or("").empty() && orgId() == 0 &&
      vOrgId() == 0;
  const double height = showsCircle ? kStatusBarWithCircleHeight : kStatusBarHeight;
  statusButtonView_ = std::make_shared<plat::View>(
      plat::Rect{0, size.height - kBottomBarHeight - height, size.width, height});
  applyColor(*statusButtonView_, kBackgroundColorKey);

  countLabel_ = std::make_shared<plat::Label>();
  if (const auto font = MicroBlogComponentHelper::fontWithKey(kSmallFontKey)) countLabel_->setFont(*font);
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kCounterColorKey))
    countLabel_->setTextColor(*color);
  countLabel_->setTextAlignment(plat::TextAlignment::Right);
  // The text view does not exist yet, so the counter starts at the full limit.
  countLabel_->setText(std::to_string(kMaxCreatePostCount_));
  statusButtonView_->addSubview(countLabel_);

  std::weak_ptr<MicroBlogEditViewController> weak = self();
  if (showsCircle) {
    std::string title;
    // A circle given by the opener is preselected and will be sent. Otherwise the title names the
    // public choice, the selection stays unset and the post goes out with an empty circle list.
    if (circleInfo_) {
      title = circleInfo_->serviceName;
      selectCircleList_ = std::vector<MicroblogServiceInfo>{*circleInfo_};
    } else {
      title = MicroBlogComponentSettings::publicMicroblogTitle();
    }
    circleSelectButton_ = statusButton(title, kCircleImage);
    circleSelectButton_->addTarget(
        [weak](plat::Control&) {
          if (const auto page = weak.lock()) page->onClickCircleSelectButton();
        },
        plat::kTouchUpInside);
    statusButtonView_->addSubview(circleSelectButton_);
  }
  // The location button depends on a registered location component, since a tap opens that
  // component's page.
  if (hasStatusButtons() && KQPWendel::instance()->getComponent(kLocationComponent)) {
    lbsAddressButton_ = statusButton(text(kLocationTitleKey), kLocationImage);
    lbsAddressButton_->addTarget(
        [weak](plat::Control&) {
          if (const auto page = weak.lock()) page->onClickLBSAddressSelectButton();
        },
        plat::kTouchUpInside);
    statusButtonView_->addSubview(lbsAddressButton_);
  }
  layoutStatusButtons();
  view()->addSubview(statusButtonView_);
  // There is still no text view, so this counts a length of 0 and lays the strip out once more
  // around the label.
  refreshInputStringCount();
}

// The counter pinned 13 in from the right and 11 from the top; the circle button 10 in from the
// right under it; the location button from the left up to 42 before its neighbour.
void MicroBlogEditViewController::layoutStatusButtons() {
  // Widths come from the present titles and counter digits, so this has to run again after any of
  // them changes.
  const double width = statusButtonView_->frame().width();
  const double height = statusButtonView_->frame().height();
  const plat::Size counter = countLabel_->sizeThatFits({0, 0});
  // With a strip 375 wide and a counter 24 wide, x is 375 - 13 - 24 = 338 and the label spans 11
  // to 31 vertically.
  countLabel_->setFrame({width - 13 - counter.width, 11, counter.width, 20});
  plat::Rect neighbour = countLabel_->frame();
  if (circleSelectButton_) {
    const double top = countLabel_->frame().maxY() + 11;
    // A long title is capped so that 10 stays free on both sides; the label then truncates its
    // tail.
    const double fit = std::min(circleSelectButton_->sizeThatFits({0, 0}).width, width - 20);
    // The top follows the counter, 31 + 11 = 42, and 15 stays free below, so a strip 80 high
    // leaves a button of 23.
    circleSelectButton_->setFrame({width - 10 - fit, top, fit, height - 15 - top});
    neighbour = circleSelectButton_->frame();
  }
  if (lbsAddressButton_) {
    const double top = neighbour.origin.y;
    // Next to a neighbour at x = 338 the room is 338 - 42 - 10 = 286. A circle button that fills
    // the strip starts at 10, which would give -42, so the floor of 0 keeps the width from going
    // negative.
    const double room = std::max(0.0, neighbour.origin.x - 42 - 10);
    const double fit = std::min(lbsAddressButton_->sizeThatFits({0, 0}).width, room);
    lbsAddressButton_->setFrame({10, top, fit, height - 15 - top});
  }
}

void MicroBlogEditViewController::createInputView() {
  const plat::Size size = view()->bounds().size;
  const double statusHeight = statusButtonView_->frame().height();
  contentScrollView_ = std::make_shared<plat::ScrollView>(
      plat::Rect{5, kTextTop, size.width - 10, size.height - kBottomBarHeight - statusHeight - 64 - 10});
  contentScrollView_->layer().setCornerRadius(2);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(self()));
  std::weak_ptr<MicroBlogEditViewController> weak = self();
  auto swipe = std::make_shared<plat::SwipeGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto page = weak.lock()) page->swipeUp();
  });
  // Both vertical directions put the keyboard away, although the handler is called swipeUp.
  swipe->setDirection(plat::kSwipeUp | plat::kSwipeDown);
  contentScrollView_->addGestureRecognizer(swipe);
  // Index 0 puts the text behind the status strip, which was added earlier and must stay visible
  // and tappable.
  view()->insertSubview(contentScrollView_, 0);

  inputAreaView_ = std::make_shared<plat::TextView>(
      plat::Rect{0, 0, contentScrollView_->frame().width(), contentScrollView_->frame().height()});
  inputAreaView_->layer().setCornerRadius(2);
  inputAreaView_->setBackgroundColor(plat::Color::clearColor());
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kTextColorKey))
    inputAreaView_->setTextColor(*color);
  // Without the skin's size the text takes the one the post pages give this key, not the text
  // view's small default.
  inputAreaView_->setFont(MicroBlogComponentHelper::fontWithKey(kTextFontKey)
                              .value_or(plat::Font::systemFont(kTextFontFallbackSize)));
  inputAreaView_->setShowsVerticalScrollIndicator(false);
  inputAreaView_->setPlaceholder("");
  contentScrollView_->addSubview(inputAreaView_);
  // Growth of the text drives the layout: each new content size moves the attachments, vote and
  // quote beneath it.
  observations_.observe(
      inputAreaView_, "contentSize", plat::kObserveNew | plat::kObserveOld,
      [weak](const plat::KeyValueChange& change) {
        const auto page = weak.lock();
        if (!page) return;
        const plat::Size before = plat::sizeValue(change.oldValue);
        const plat::Size after = plat::sizeValue(change.newValue);
        // An unchanged size is dropped. resetSubViewsFrame() sets the text view's frame, and
        // without this test a repeated report of the same size would trigger the layout again.
        if (after.height != 0 && (after.width != before.width || after.height != before.height))
          page->resetSubViewsFrame();
      });

  if (microBlogEditType_ == kForward && uiRootMicroblog_) {
    // What is forwarded shows under the words, on the grey of a quoted post.
    forwardQuoteView_ = std::make_shared<plat::View>(
        plat::Rect{5, 0, contentScrollView_->frame().width() - 10, kQuoteHeight});
    if (const auto color = MicroBlogComponentHelper::colorWithKey("color_23"))
      forwardQuoteView_->setBackgroundColor(*color);
    forwardQuoteLabel_ = std::make_shared<plat::Label>(
        plat::Rect{8, 6, forwardQuoteView_->frame().width() - 16, kQuoteHeight - 12});
    forwardQuoteLabel_->setNumberOfLines(2);
    forwardQuoteLabel_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
    if (const auto color = MicroBlogComponentHelper::colorWithKey(kTextColorKey))
      forwardQuoteLabel_->setTextColor(*color);
    if (const auto font = MicroBlogComponentHelper::fontWithKey(kSmallFontKey))
      forwardQuoteLabel_->setFont(*font);
    forwardQuoteLabel_->setText(forwardQuoteText(userName_, uiRootMicroblog_->microblog.content));
    forwardQuoteView_->addSubview(forwardQuoteLabel_);
    contentScrollView_->addSubview(forwardQuoteView_);
  }

  inputAreaView_->setText(initialText());
  // The caret goes to the front, so the user's words come before the forwarded text.
  if (microBlogEditType_ == kForward) inputAreaView_->setSelectedRange({0, 0});
  // This is the starting point for the next change, which refreshCountLabelAndSendButton()
  // compares with the text before it.
  backUpInputStr_ = inputAreaView_->text();
}

std::string MicroBlogEditViewController::forwardQuoteText(const std::string& author,
                                                          const std::string& content) {
  // Mentions travel as markup ("<M 1001>@Alice</M>"): the quote shows what they say.
  static const std::regex kMention("<M [0-9]+>(.*?)</M>");
  // The lazy group ends at the nearest closing tag, so two mentions in one post are unwrapped
  // separately. Author "Bob" and "hi <M 1001>@Alice</M>" give "@Bob：hi @Alice"; with no author
  // only the words remain.
  const std::string words = std::regex_replace(content, kMention, "$1");
  return author.empty() ? words : "@" + author + "：" + words;
}

std::string MicroBlogEditViewController::initialText() {
  // Where a type has a stored draft, it is looked up under the same key that draftKey() returns.
  // Changing a key in one place only would lose the text between visits.
  switch (microBlogEditType_) {
    case kNewPost: {
      // Content handed in from outside wins over the stored draft.
      if (!isBlank(contentOut_)) return preparePastString(contentOut_);
      return preparePastString(
          MicroBlogComponentHelper::getTextBlogDraftWithKey(kNewPostDraftKey).value_or(""));
    }
    case kForward:
      // Forwards keep no draft, so they start from the string that initData() prepared.
      return forwordString_;
    case kComment:
      return preparePastString(
          MicroBlogComponentHelper::getCommentDraftWithKey(microblog_ ? microblog_->microBlogID : "")
              .value_or(""));
    case kReply: {
      const auto draft =
          MicroBlogComponentHelper::getCommentDraftWithKey(comment_ ? comment_->uuid.value_or("") : "");
      // Without a draft the reply starts from the overload that takes no argument and supplies the
      // opening text.
      if (draft && !draft->empty()) return preparePastString(*draft);
      return replyComment();
    }
    case kTopic: {
      const auto draft = MicroBlogComponentHelper::getTextBlogDraftWithKey(topicName_);
      // A draft of blanks only would hide the topic, so in that case the topic itself is used.
      if (draft && !isBlank(*draft)) return preparePastString(*draft);
      return topicName_;
    }
    default:
      return "";
  }
}

// ---- layout

std::size_t MicroBlogEditViewController::recordingCount() const {
  // Recordings stand before the pictures in the grid, so this number is the offset between a grid
  // index and a picture index.
  if (!microBlogEditDecorator_) return 0;
  return (microBlogEditDecorator_->attachedAudio() ? 1 : 0) +
         (microBlogEditDecorator_->attachedVideo() ? 1 : 0);
}

std::vector<plat::Value> MicroBlogEditViewController::attachmentList() const {
  // The order is audio, video, pictures, then the "add" tile. One audio and two pictures give four
  // entries, with the first picture at index 1. clickImageAtIndex() and deleteImageAtIndex() rely
  // on the recordings coming first.
  std::vector<plat::Value> list;
  if (!microBlogEditDecorator_) return list;
  if (const auto audio = microBlogEditDecorator_->attachedAudio()) list.emplace_back(audio);
  if (const auto video = microBlogEditDecorator_->attachedVideo()) list.emplace_back(video);
  const auto& pictures = microBlogEditDecorator_->photoArray();
  for (const auto& picture : pictures)
    list.push_back(MicroblogEditAttachView::picture(picture));
  // The tile appears only beside existing pictures and goes away when the maximum is reached. It
  // therefore never makes an otherwise empty list count as content.
  if (!pictures.empty() && pictures.size() < microBlogEditDecorator_->maxPhotoCount())
    list.emplace_back("add");
  return list;
}

std::vector<MicroblogLocalAttachment> MicroBlogEditViewController::attachmentsToSend() const {
  // Same order as the grid, but without the "add" tile, which is not content.
  std::vector<MicroblogLocalAttachment> out;
  if (!microBlogEditDecorator_) return out;
  if (const auto audio = microBlogEditDecorator_->attachedAudio()) out.emplace_back(audio);
  if (const auto video = microBlogEditDecorator_->attachedVideo()) out.emplace_back(video);
  for (const auto& picture : microBlogEditDecorator_->photoArray())
    out.emplace_back(picture);
  return out;
}

bool MicroBlogEditViewController::isVoteShown() const {
  // The card's view survives the removal of a vote, so its content has to be tested as well as its
  // existence.
  return voteView_ && voteView_->voteInfo().has_value();
}

void MicroBlogEditViewController::resetSubViewsFrame() {
  if (!inputAreaView_ || !contentScrollView_ || !statusButtonView_) return;
  // The room for text ends where the status strip begins, so moving the strip is what resizes the
  // text.
  const double available = statusButtonView_->frame().origin.y - contentScrollView_->frame().origin.y;
  const double content = inputAreaView_->contentSize().height;
  if (content < 0) return;
  const bool listed = !attachmentList().empty();
  // A forward's quote counts like a vote card, as it too needs space beneath the words.
  const bool vote = isVoteShown() || forwardQuoteView_ != nullptr;
  double height = available;
  // While editing, the text view never grows past the room, so long text scrolls inside it.
  // Otherwise it takes its full height and the outer view scrolls. With a room of 300, text of 500
  // gives 300 when editing and 500 when not. Text of 100 gives 100 with a picture below it, and
  // 300 with nothing below.
  if (microBlogEditDecorator_ && microBlogEditDecorator_->isEditModel()) {
    if ((listed && content < available) || (!listed && vote && content < available)) height = content;
  } else if (listed || vote || content > available) {
    height = content;
  }
  auto frame = inputAreaView_->frame();
  frame.size.height = height;
  inputAreaView_->setFrame(frame);
  double bottom = frame.maxY();
  if (attachView_) {
    auto grid = attachView_->frame();
    grid.origin.y = height + kGridGap;
    attachView_->setFrame(grid);
    bottom = grid.maxY();
  }
  if (voteView_) {
    auto card = voteView_->frame();
    // The card goes under the grid if there is one, else directly under the text.
    card.origin.y = (attachView_ ? attachView_->frame().maxY() : height) + kVoteGap;
    voteView_->setFrame(card);
    bottom = card.maxY();
  }
  if (forwardQuoteView_) {
    auto quote = forwardQuoteView_->frame();
    quote.origin.y = std::max(bottom, height) + kVoteGap;
    forwardQuoteView_->setFrame(quote);
    bottom = quote.maxY();
  }
  // The scrollable area ends at the lowest view placed, so everything under the text can be
  // reached.
  contentScrollView_->setContentSize({contentScrollView_->frame().width(), bottom});
}

void MicroBlogEditViewController::resetInputViewWithOffset(double offset) {
  if (offset == 0) return;
  auto frame = statusButtonView_->frame();
  // A negative offset lifts the strip: -250 raises it by 250 and takes the same amount from the
  // room that resetSubViewsFrame() then shares out.
  frame.origin.y += offset;
  statusButtonView_->setFrame(frame);
  resetSubViewsFrame();
  std::weak_ptr<MicroBlogEditViewController> weak = self();
  // The caret is brought into view a little later, after the new frame is set. The page may have
  // closed by then, hence the weak pointer.
  plat::DispatchQueue::main()->after(100ms, [weak] {
    const auto page = weak.lock();
    if (!page || !page->inputAreaView_) return;
    const auto caret = page->inputAreaView_->selectedRange().end();
    plat::scrollRangeToVisible(*page->inputAreaView_, {caret, 0});
  });
}

void MicroBlogEditViewController::changeViewWithOffset(double offset) {
  resetInputViewWithOffset(offset);
}

void MicroBlogEditViewController::swipeUp() {
  if (microBlogEditDecorator_) microBlogEditDecorator_->hideInputPanel();
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
}

void MicroBlogEditViewController::scrollViewWillBeginDecelerating(plat::ScrollView&) {
  // Letting go of a moving scroll also puts the keyboard away, like the swipe.
  swipeUp();
}

// ---- counter and send button

void MicroBlogEditViewController::refreshInputStringCount() {
  if (!countLabel_) return;
  const std::uint64_t length = inputAreaView_ ? lengthOfContentInMicroBlog(inputAreaView_->text()) : 0;
  // The subtraction is done signed, because the counter goes below zero: with a limit of 140 and
  // 145 typed it shows -5, where unsigned values would wrap to a huge number.
  const auto left = static_cast<long long>(kMaxCreatePostCount_) - static_cast<long long>(length);
  countLabel_->setText(std::to_string(left));
  const bool over = length > kMaxCreatePostCount_;
  if (const auto color =
          MicroBlogComponentHelper::colorWithKey(over ? kCounterOverColorKey : kCounterColorKey))
    countLabel_->setTextColor(*color);
  // The label's width changes with its digits, and the location button may be placed against it.
  if (statusButtonView_) layoutStatusButtons();
}

void MicroBlogEditViewController::setSendButtonCouldBeUse() {
  // Forwards and shares may go out without any words. Other types need an attachment, a vote or
  // text that is not blank. Length is not tested here; onMicroBlogSend() does that.
  bool enable = microBlogEditType_ == kForward || microBlogEditType_ == kShare;
  if (!enable) enable = !attachmentList().empty() || isVoteShown();
  if (!enable && inputAreaView_) enable = !isBlank(inputAreaView_->text());
  setSendButtonEnable(enable);
}

void MicroBlogEditViewController::setSendButtonEnable(bool enable) {
  if (sendButton_) sendButton_->setEnabled(enable);
  // The smiley panel has a send button of its own, which has to follow the one in the header.
  if (microBlogEditDecorator_) microBlogEditDecorator_->setSmileySendButtonEnable(enable);
}

void MicroBlogEditViewController::refreshCountLabelAndSendButton(plat::TextView& textView) {
  // This comes first because it needs the text from before the change. Updating backUpInputStr_
  // any earlier would leave it nothing to compare.
  processDeleteSmilelyToTextView(textView, backUpInputStr_);
  refreshInputStringCount();
  setSendButtonCouldBeUse();
  backUpInputStr_ = textView.text();
}

// ---- sending

void MicroBlogEditViewController::editComponentDidSendMicroBlog(const std::string&) {
  // The panel's send button takes the same route as the header's; the text passed in is ignored
  // and read from the text view instead.
  rightHeaderButtonClick();
}

void MicroBlogEditViewController::rightHeaderButtonClick() {
  if (microBlogEditDecorator_) microBlogEditDecorator_->hideInputPanel();
  onMicroBlogSend();
}

void MicroBlogEditViewController::onMicroBlogSend() {
  // Someone not logged in goes to the login page, while the text stays here untouched.
  if (!UCManager::isAuthenticated()) {
    KQPWendel::instance()->goPage(plat::Value::dictionary({{kSourceControllerKey, plat::Value(self())}}),
                                  kLoginPage);
    return;
  }
  // Disabled at once, so a second tap cannot send the same text twice. Paths below that stop
  // without sending turn it on again.
  setSendButtonEnable(false);
  const std::string typed = inputAreaView_ ? inputAreaView_->text() : "";
  // Text exactly at the limit passes. On the way out here the button stays off until the alert is
  // answered in clickedButtonAtIndex().
  if (lengthOfContentInMicroBlog(typed) > kMaxCreatePostCount_) {
    auto alert = std::make_shared<plat::AlertView>(
        text(kTooLongTitleKey),
        plat::formatText(text(kTooLongMessageKey), {std::to_string(kMaxCreatePostCount_)}),
        text(kTooLongButtonKey));
    alert->setTag(kTooLongAlertTag);
    alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self()));
    alert->show();
    return;
  }
  std::string content;
  if (isBlank(typed) && (hasAttachments() || isVoteShown())) {
    // A post with only attachments or a vote still needs words, so a fixed localised sentence
    // stands in.
    content = text(kAttachOnlyContentKey);
  } else {
    // Mentions are processed on the typed text before the smileys are decoded. A failed decode
    // yields empty content.
    content = QYVSmileyManager::decodeRichText(processAtMsg(typed)).value_or("");
    // Each carriage return is replaced one for one, so the length does not change.
    std::replace(content.begin(), content.end(), '\r', '\n');
  }
  preSendMicroBlog(content);
}

void MicroBlogEditViewController::preSendMicroBlog(const std::string& content) {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    // Nothing has been sent and the text is still there, so the button comes back for another try.
    setSendButtonCouldBeUse();
    return;
  }
  setSendButtonEnable(false);
  // Smileys join the recent ones only once the network check has passed.
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
  sendMicroBlogOrOthersWithState(content);
}

void MicroBlogEditViewController::sendMicroBlogOrOthersWithState(const std::string& content) {
  // Cleared before the send, because the later popView() leads to viewWillDisappear(), which would
  // store the sent text as a draft.
  isSaveDraftsDidDisappear_ = false;
  switch (microBlogEditType_) {
    case kNewPost:
    case kTopic:
    case kShare: {
      // A video over a cellular connection may cost the user a lot of data, so consent is asked
      // first.
      if (microBlogEditDecorator_ && microBlogEditDecorator_->attachedVideo() &&
          plat::Reachability::shared()->isReachableViaWWAN()) {
        auto alert =
            std::make_shared<plat::AlertView>(text(kCellularTitleKey), text(kCellularMessageKey),
                                              text(kCancelKey), std::vector<std::string>{text(kConfirmKey)});
        std::weak_ptr<MicroBlogEditViewController> weak = self();
        // The answer comes after this method has returned, so the content is copied into the
        // handler and the page is held weakly.
        alert->setHandler([weak, content](plat::AlertView&, long index) {
          const auto page = weak.lock();
          if (!page) return;
          if (index == 1)
            page->sendMicroBlog(content);
          else
            page->setSendButtonCouldBeUse();
        });
        alert->show();
        return;
      }
      sendMicroBlog(content);
      return;
    }
    case kForward:
      forwardMicroBlog(content);
      return;
    case kComment:
      commentMicroBlog(content);
      return;
    case kReply:
      replyComment(content);
      return;
    default:
      return;
  }
}

void MicroBlogEditViewController::sendMicroBlog(const std::string& content) {
  // Checked again because the cellular question may have stood open for any length of time since
  // the first check.
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    setSendButtonCouldBeUse();
    return;
  }
  MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kSendOperation);
  // The outcome is kept until the page has been popped, because a message on the page itself would
  // disappear with it.
  const bool cleared = clearDrafts();
  std::optional<MicroblogVoteInfo> vote;
  if (voteView_) vote = voteView_->voteInfo();
  // The empty name, 0 and null stand where a forward passes its root author and post.
  MicroBlogEditSendTarget::current()->sendWeiboWithEditorState(
      orgId(), vOrgId(), microBlogEditType_, content, geoInfo_, attachmentsToSend(), vote, "", 0,
      selectCircleList_.value_or(std::vector<MicroblogServiceInfo>{}), nullptr);
  popView();
  // The post goes; a draft the store kept would offer the posted text again at the next compose,
  // so the page going away says on the window that it was not cleared.
  QYVPersonChange::toldOnWindow(cleared);
}

void MicroBlogEditViewController::forwardMicroBlog(const std::string& content) {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    setSendButtonCouldBeUse();
    return;
  }
  MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kForwardOperation);
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kForwardRecord);
  // Only truly empty content gets the default words; a single space would be sent as it is.
  const std::string body = content.empty() ? text(kEmptyForwardKey) : content;
  // A forward carries neither attachments nor a vote. No draft is cleared here either, since
  // draftKey() is empty for this type.
  MicroBlogEditSendTarget::current()->sendWeiboWithEditorState(
      orgId(), vOrgId(), kForward, body, geoInfo_, {}, std::nullopt, userName_, uid_,
      selectCircleList_.value_or(std::vector<MicroblogServiceInfo>{}), uiRootMicroblog_);
  popView();
}

void MicroBlogEditViewController::commentMicroBlog(const std::string& content) {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    setSendButtonCouldBeUse();
    return;
  }
  MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kCommentOperation);
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kCommentRecord);
  // The draft goes before the answer is known. If the request fails, sendComment() sets the flag
  // again, so leaving the page stores the text anew.
  clearDrafts();
  const MicroblogInfo post = microblog_.value_or(MicroblogInfo{});
  CmtIrtPostComment body;
  body.objectUID = post.userID;
  body.objectType = "OBJECT";
  body.bizType = "MICROBLOG";
  body.objectId = post.microBlogID;
  body.commentContent = content;
  // An empty scope is sent as "0", for the type and the id alike.
  body.scopeType = post.scopeType.empty() ? "0" : post.scopeType;
  body.scopeId = post.scopeID.empty() ? "0" : post.scopeID;
  body.clientType = MicroBlogVersionLogic::deviceVersion();
  sendComment(std::move(body), kCommentRecord, kCommentedKey, post.microBlogID);
}

void MicroBlogEditViewController::replyComment(const std::string& content) {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    setSendButtonCouldBeUse();
    return;
  }
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kReplyRecord);
  clearDrafts();
  const CmtIrtComment replied = comment_.value_or(CmtIrtComment{});
  CmtIrtPostComment body;
  body.objectUID = replied.objectUserID;
  body.objectType = "OBJECT";
  body.bizType = "MICROBLOG";
  body.objectId = replied.objectID.value_or("");
  body.commentContent = content;
  // An unset scope and an empty one both become "0". The dereference runs only after the test has
  // shown there is a value.
  body.scopeType = replied.scopeType.value_or("").empty() ? "0" : *replied.scopeType;
  body.scopeId = replied.scopeId.value_or("").empty() ? "0" : *replied.scopeId;
  body.clientType = MicroBlogVersionLogic::deviceVersion();
  sendComment(std::move(body), kReplyRecord, kRepliedKey, replied.objectID.value_or(""));
}

void MicroBlogEditViewController::sendComment(CmtIrtPostComment body, const char* record,
                                              const char* successKey, const std::string& postId) {
  const auto service = CmtIrtServiceManager::currentManager()->commentService();
  if (!service) {
    // Without a service no request starts, so the button is given back and the page stays open.
    setSendButtonCouldBeUse();
    return;
  }
  // The answers hold the page until they have run.
  const auto page = self();
  // The callbacks run after this call, so they keep string copies instead of the raw pointers.
  const std::string recordKey = record;
  const std::string hintKey = successKey;
  service->createComment(
      body, orgId(), vOrgId(),
      [page, recordKey, hintKey, postId](const CmtIrtComment& created) {
        QYVToastHud::instance()->show(true, text(hintKey), page->view());
        auto change =
            MicroblogNotificationObject::initWithMID(postId, std::make_shared<CmtIrtComment>(created));
        // The new total is the count loaded with the post plus one, so 4 becomes 5; without a
        // post, as on a page that has none, it is 1.
        change->commentNumber = (page->microblog_ ? page->microblog_->commentNumber : 0) + 1;
        // Listeners are told before the page is popped, so they can already have the new comment
        // when the user returns.
        plat::NotificationCenter::defaultCenter()->post(kNewCommentNotification, plat::Value(change));
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(recordKey, std::nullopt, kRecordThreshold);
        page->popView();
      },
      [page, recordKey](const plat::Error& error) {
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
        page->setSendButtonCouldBeUse();
        // The text is still on the page: leaving it keeps it as a draft again.
        page->isSaveDraftsDidDisappear_ = true;
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(recordKey, std::nullopt, kRecordThreshold);
      });
}

// ---- leaving

void MicroBlogEditViewController::goBack() {
  switch (microBlogEditType_) {
    case kComment:
    case kReply:
      // The text is kept as a draft on leaving, so nothing needs confirming.
      popView();
      return;
    case kForward:
      // A forward has no draft, so leaving loses the words and the user is asked first.
      showGoBackQuestion();
      return;
    default:
      // Drafts hold text only. Attachments or a vote would be lost, so their presence calls for
      // the question.
      if (hasAttachments() || isVoteShown())
        showGoBackQuestion();
      else
        popView();
  }
}

void MicroBlogEditViewController::showGoBackQuestion() {
  auto alert = std::make_shared<plat::AlertView>("", text(kGoBackMessageKey), text(kCancelKey),
                                                 std::vector<std::string>{text(kConfirmKey)});
  alert->setTag(kGoBackAlertTag);
  alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self()));
  alert->show();
}

void MicroBlogEditViewController::clickedButtonAtIndex(plat::AlertView&, long index) {
  if (index == 1) {
    // Confirming means discarding, so viewWillDisappear() must not store the text.
    isSaveDraftsDidDisappear_ = false;
    std::weak_ptr<MicroBlogEditViewController> weak = self();
    // The pop waits 200 ms after the answer so that it does not coincide with the alert closing.
    plat::DispatchQueue::main()->after(200ms, [weak] {
      if (const auto page = weak.lock()) page->popView();
    });
    return;
  }
  // Any other answer returns to writing. This also covers the alert about the length, which shares
  // this handler and gets its send button back here.
  if (microBlogEditDecorator_) microBlogEditDecorator_->showMainPanel();
  setSendButtonEnable(true);
}

void MicroBlogEditViewController::popView() {
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
  // Popping is also what saves: it leads to viewWillDisappear(), which stores the draft if the
  // flag still allows it.
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void MicroBlogEditViewController::viewWillAppear(bool animated) {
  MicroblogBaseViewController::viewWillAppear(animated);
  if (microBlogEditDecorator_) {
    // Keyboard events are followed only while the page is showing, so a keyboard on a page pushed
    // over it does not move this layout.
    microBlogEditDecorator_->addObserverForUIKeyboard();
    microBlogEditDecorator_->showMainPanel();
  }
}

void MicroBlogEditViewController::viewWillDisappear(bool animated) {
  MicroblogBaseViewController::viewWillDisappear(animated);
  if (microBlogEditDecorator_) microBlogEditDecorator_->removeObserverForUIKeyboard();
  // Opening the circle, location or picture page also hides this one, but only a real departure
  // stores the draft.
  if (isMovingFromParentViewController() || isBeingDismissed()) saveDrafts();
}

// ---- drafts

std::string MicroBlogEditViewController::draftKey() const {
  // An empty key means that the type keeps no draft; saveDrafts() and clearDrafts() then do
  // nothing.
  switch (microBlogEditType_) {
    case kNewPost:
      return kNewPostDraftKey;
    case kTopic:
      return topicName_;
    case kComment:
      return microblog_ ? microblog_->microBlogID : "";
    case kReply:
      return comment_ ? comment_->uuid.value_or("") : "";
    default:
      return "";
  }
}

void MicroBlogEditViewController::saveDrafts() {
  if (!isSaveDraftsDidDisappear_ || !inputAreaView_) return;
  const std::string key = draftKey();
  if (isBlank(key)) return;
  // The draft is stored with its mentions processed, as in a send, so it is more than the plain
  // visible text. initialText() passes it through preparePastString() on the way back.
  const std::string stored = processAtMsg(inputAreaView_->text());
  if (microBlogEditType_ == kComment || microBlogEditType_ == kReply)
    MicroBlogComponentHelper::saveCommentDraft(stored, key);
  else if (isLong())
    // The page is going: a draft the disk refused is said on the window.
    QYVPersonChange::toldOnWindow(MicroBlogComponentHelper::saveTextBlogDraft(stored, key));
}

bool MicroBlogEditViewController::clearDrafts() {
  const std::string key = draftKey();
  // Having nothing to clear counts as success. Only the store for posts and topics reports a
  // failure; clearing a comment draft leaves the result true.
  if (key.empty()) return true;
  if (microBlogEditType_ == kComment || microBlogEditType_ == kReply)
    MicroBlogComponentHelper::clearCommentDraftWithKey(key);
  else if (isLong())
    return MicroBlogComponentHelper::clearTextBlogDraftWithKey(key);
  return true;
}

void MicroBlogEditViewController::handleAppDidEnterBackground() {
  if (inputAreaView_ && inputAreaView_->isFirstResponder()) {
    // Remembers that the user was typing, so handleAppDidBecomeActive() reopens the panel only in
    // that case.
    isEdit_ = true;
    inputAreaView_->resignFirstResponder();
    if (microBlogEditDecorator_) microBlogEditDecorator_->hideInputPanel();
  } else {
    isEdit_ = false;
  }
  // The system may end the app in the background without another call, so the draft is stored now.
  // After a send has begun the cleared flag prevents it.
  saveDrafts();
}

void MicroBlogEditViewController::handleAppDidBecomeActive() {
  if (isEdit_ && microBlogEditDecorator_) microBlogEditDecorator_->showMainPanel();
}

// ---- location

void MicroBlogEditViewController::onClickLBSAddressSelectButton() {
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
  const auto wrapper = KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(kLocationPage));
  const auto controller = wrapper ? wrapper->getController() : nullptr;
  const auto navigation = navigationController();
  // If the page cannot be found or there is nothing to push it on, the tap merely closes the
  // keyboard.
  if (!controller || !navigation) return;
  controller->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(controller, true);
}

void MicroBlogEditViewController::handleEditLBSAddress(const plat::Value& location) {
  // Any object other than a dictionary means that no place is wanted, and the post then carries no
  // location.
  if (!location.isDictionary()) {
    geoInfo_.reset();
    if (lbsAddressButton_) lbsAddressButton_->setTitle(text(kNoLocationKey));
    return;
  }
  // An earlier refusal may have removed the value, so it is created again before its fields are
  // filled.
  if (!geoInfo_) geoInfo_ = MicroblogGeographyInfo{};
  geoInfo_->latitude = location["latitude"].stringValue();
  geoInfo_->longtitude = location["longitude"].stringValue();
  geoInfo_->city = location["city"].stringValue();
  geoInfo_->address = location["address"].stringValue();
  if (geoInfo_->address.empty()) return;
  // The address is itself JSON text: {"addname":"Park"} puts "Park" on the button. Text that does
  // not parse to a dictionary leaves the title alone, though the address is still sent.
  const auto parsed = plat::Value::fromJSON(geoInfo_->address);
  if (parsed.isDictionary() && lbsAddressButton_) {
    lbsAddressButton_->setTitle(parsed["addname"].stringValue());
    layoutStatusButtons();
  }
}

// ---- circles

void MicroBlogEditViewController::onClickCircleSelectButton() {
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
  const auto navigation = navigationController();
  if (!navigation) return;
  auto picker = std::make_shared<MicroblogUserCircleListViewController>(
      selectCircleList_.value_or(std::vector<MicroblogServiceInfo>{}));
  picker->setHidesBottomBarWhenPushed(true);
  picker->setSelectedDelegate(
      std::static_pointer_cast<MicroblogUserCircleListViewControllerDelegate>(self()));
  navigation->pushViewController(picker, true);
}

void MicroBlogEditViewController::selectCircleWithArray(const std::vector<MicroblogServiceInfo>& circles) {
  // An empty choice is stored as an empty list, which reaches the send in the same form as no
  // choice.
  selectCircleList_ = circles;
  std::string title;
  if (circles.size() == 1)
    title = circles.front().serviceName;
  else if (circles.size() > 1)
    title = circles.front().serviceName + ",...";
  else
    title = text(kNoCircleKey);
  // The length is measured after ",..." has been added, so that suffix uses up part of the limit.
  // The closing "..." comes on top of it.
  if (plat::text::utf16Length(title) > kCircleTitleUnits) title = cutUnits(title, kCircleTitleUnits) + "...";
  if (circleSelectButton_) {
    circleSelectButton_->setTitle(title);
    layoutStatusButtons();
  }
}

// ---- attachments and vote

void MicroBlogEditViewController::reloadAttachViewData() {
  const auto list = attachmentList();
  // The grid is created with the first attachment and then kept. When the last one goes, it is
  // reloaded with an empty list.
  if (!attachView_ && !list.empty() && contentScrollView_) {
    attachView_ = MicroblogEditAttachView::initWithFrame({0, inputAreaView_->frame().height(),
                                                          contentScrollView_->frame().width(),
                                                          contentScrollView_->frame().height()});
    attachView_->setAttachDelegate(std::static_pointer_cast<MicroblogEditAttachViewDelegate>(self()));
    contentScrollView_->addSubview(attachView_);
  }
  if (attachView_) {
    attachView_->datas = list;
    attachView_->reloadData();
  }
  // The grid changes how tall the text may be, and an attachment alone permits sending, so both
  // are worked out afresh.
  resetSubViewsFrame();
  setSendButtonCouldBeUse();
}

void MicroBlogEditViewController::isHaveImage(const std::vector<plat::Image>&) {
  // The pictures passed in are not used; the list is read from the decorator, which holds the
  // current state. The two recording callbacks work the same way.
  reloadAttachViewData();
}
void MicroBlogEditViewController::endRecordAudio(const std::shared_ptr<MicroblogAudio>&) {
  reloadAttachViewData();
}
void MicroBlogEditViewController::endRecordVideo(const std::shared_ptr<MicroblogVideo>&) {
  reloadAttachViewData();
}

void MicroBlogEditViewController::addImage() {
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
  microBlogEditDecorator_->pickPictureFromAlbum();
}

void MicroBlogEditViewController::clickImageAtIndex(unsigned long index) {
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
  const std::size_t recordings = recordingCount();
  // Recordings are not pictures and have no page in the browser. With audio and video attached,
  // indexes 0 and 1 stop here and index 3 opens picture 1.
  if (index < recordings) return;
  showBrowser(static_cast<long>(index - recordings));
}

void MicroBlogEditViewController::showBrowser(long page) {
  const auto navigation = navigationController();
  if (!navigation || !microBlogEditDecorator_) return;
  std::vector<plat::Value> pictures;
  for (const auto& picture : microBlogEditDecorator_->photoArray())
    pictures.push_back(plat::ImageObject::value(picture));
  // A fresh browser every time, so it always holds the pictures of now.
  multiPhotoController_ = QYVMultiPhotoController::initWithImage(pictures, {});
  multiPhotoController_->setActionDelegate(
      std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(self()));
  multiPhotoController_->setPhotoIndex(page);
  // The button belongs to the browser, so a strong pointer in its action would make the browser
  // keep itself alive.
  std::weak_ptr<QYVMultiPhotoController> weakBrowser = multiPhotoController_;
  qyv_setRightBarButtonItemWithImage(*multiPhotoController_,
                                     MicroBlogComponentHelper::imageNamed(kBrowserDeleteImage), plat::Image(),
                                     [weakBrowser] {
                                       if (const auto browser = weakBrowser.lock()) browser->removeAction();
                                     });
  navigation->pushViewController(multiPhotoController_, true);
}

void MicroBlogEditViewController::deleteImageAtIndex(unsigned long index) {
  const std::size_t recordings = recordingCount();
  // Besides skipping recordings, this keeps the unsigned subtraction below from wrapping round.
  if (index < recordings) return;
  microBlogEditDecorator_->removePictureAtIndex(index - recordings);
}

void MicroBlogEditViewController::clickAudio() {
  microBlogEditDecorator_->openAudioRecordView();
}
void MicroBlogEditViewController::clickVideo() {
  microBlogEditDecorator_->openVideoRecordController();
}
void MicroBlogEditViewController::deleteAudio() {
  // The decorator's entry is removed first, because the reload builds the grid from it.
  microBlogEditDecorator_->attachDic().erase(MicroBlogEditDecorator::kAudioKey);
  reloadAttachViewData();
}
void MicroBlogEditViewController::deleteVideo() {
  microBlogEditDecorator_->attachDic().erase(MicroBlogEditDecorator::kVideoKey);
  reloadAttachViewData();
}
void MicroBlogEditViewController::onChangeHeight() {
  resetSubViewsFrame();
}

void MicroBlogEditViewController::clickVoteView() {
  microBlogEditDecorator_->openStartVoteController();
}

void MicroBlogEditViewController::endVote(const MicroblogVoteInfo&) {
  // The decorator's vote decides, not the argument. The card is created for the first vote and
  // reused for later ones.
  if (microBlogEditDecorator_->voteInfo()) {
    if (!voteView_ && contentScrollView_) {
      voteView_ = std::make_shared<MicroblogEditVoteView>(
          plat::Rect{5, 0, contentScrollView_->frame().width() - 10, kVoteHeight});
      voteView_->setVoteDelegate(std::static_pointer_cast<MicroblogEditVoteViewDelegate>(self()));
      contentScrollView_->addSubview(voteView_);
    }
    if (voteView_) voteView_->reloadData(microBlogEditDecorator_->voteInfo());
  }
  resetSubViewsFrame();
  setSendButtonCouldBeUse();
}

void MicroBlogEditViewController::onDeleteVote() {
  // Both copies have to go: the decorator's feeds later reloads, while the card's is the one
  // isVoteShown() tests and sendMicroBlog() sends.
  microBlogEditDecorator_->setVoteInfo(std::nullopt);
  if (voteView_) voteView_->reloadData(std::nullopt);
  resetSubViewsFrame();
  setSendButtonCouldBeUse();
}

void MicroBlogEditViewController::closeQYVMultiPhotoController(QYVMultiPhotoController&) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void MicroBlogEditViewController::singleClickForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->changeNavigationBarHidden(true);
}

void MicroBlogEditViewController::removePhotoSyncForQYVMultiPhotoController(long index) {
  // The browser holds pictures only, so its index needs no shift for recordings. A negative one is
  // dropped, as the cast would turn it into a huge position.
  if (index >= 0) microBlogEditDecorator_->removePictureAtIndex(static_cast<std::size_t>(index));
}
