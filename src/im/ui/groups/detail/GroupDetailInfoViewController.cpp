/*
 * Lays out a group's header, introduction panel and single button, then keeps them matched to what
 * is known of the group. groupListItem_ is the source of the shown data: initData derives
 * groupDetailInfo_ and the membership from it, and setViewWithGroupDetail draws the result. A tap
 * goes through buttonAction to the chat, to a join, or to a note editor that leads to a join. Join
 * answers and system notices come back to initData, and refreshDetail first writes newer server
 * values into groupListItem_ so that the redraw picks them up.
 */
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"

#include <algorithm>
#include <chrono>

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RequestHold.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

// The header is stacked from these numbers: the avatar disc spans 17 to 152, the name 167 to 187
// and the count 194 to 208, which fits the header height of 225. A larger disc pushes both labels
// down.
constexpr double kAvatarFrameSide = 135;
constexpr double kAvatarFrameTop = 17;
constexpr double kAvatarInset = 5;
constexpr double kTopBarHeight = 64;
constexpr const char* kBlueNormal = "general_button_bluebutton_normal.png";
constexpr const char* kBluePressed = "general_button_bluebutton_pressed.png";
constexpr const char* kClosedImage = "general_button_otherbutton_normal";

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// The 4-point edges keep their shape and the middle stretches, so one small image can fill a
// button of any width.
plat::Image buttonImage(const char* name) {
  return IMBundleManager::imageNamed(name).resizableImage({4, 4, 4, 4});
}

// Gives the label only its look; the caller still has to set the frame and the autoresizing mask
// and add it to a view.
std::shared_ptr<plat::Label> label(const char* font, const char* colour, plat::TextAlignment alignment) {
  auto made = std::make_shared<plat::Label>();
  made->setFont(IMBundleManager::fontWithKey(font));
  made->setTextColor(IMBundleManager::colorWithKey(colour));
  made->setTextAlignment(alignment);
  return made;
}

}  // namespace

// Only stores the item. Membership stays false until viewDidLoad runs initData, so isMyGroup()
// says nothing useful before then.
std::shared_ptr<GroupDetailInfoViewController> GroupDetailInfoViewController::initWithGroupListItem(
    const GroupListItem& item) {
  auto page = std::make_shared<GroupDetailInfoViewController>();
  page->groupListItem_ = item;
  page->isMyGroup_ = false;
  return page;
}

// Member count, introduction and join permission are not copied, so they keep the list item's
// defaults until refreshDetail brings them from the server.
std::shared_ptr<GroupDetailInfoViewController> GroupDetailInfoViewController::initWithGroup(
    const IMSGroup& group) {
  GroupListItem item;
  item.gid = group.groupId;
  item.name = group.name;
  item.convId = group.convId;
  item.tag = group.tag;
  auto page = initWithGroupListItem(item);
  page->group_ = group;
  return page;
}

// The page must already be owned by a shared_ptr, as it is when made by the init functions,
// because shared_from_this needs an owner.
std::weak_ptr<GroupDetailInfoViewController> GroupDetailInfoViewController::weakSelf() {
  return std::static_pointer_cast<GroupDetailInfoViewController>(plat::ViewController::shared_from_this());
}

// The order matters: each frame is computed from the one above it, and initData comes last because
// it fills the views and uses the text height limit.
void GroupDetailInfoViewController::viewDidLoad() {
  // The page's content does not reach under the bars: the header starts below them.
  setEdgesForExtendedLayout(plat::kRectEdgeNone);
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item", plat::Value::dictionary(
                                     {{"text", T("GroupDetailInfoViewController_Title_GroupDetails")}})}}));
  GroupsSDK::shared()->addObserver(
      std::static_pointer_cast<GroupDetailInfoViewController>(plat::ViewController::shared_from_this()));

  const auto root = view();
  // The fallback is the same grey as the hex string, so a failed parse does not change the look.
  root->setBackgroundColor(qyv_colorWithHexString("#f5f5f5").value_or(plat::Color::rgb255(0xf5, 0xf5, 0xf5)));
  const double width = root->bounds().width();
  const double height = root->bounds().height();

  headerView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, kTopBarHeight}, {width, kHeaderHeight}});
  headerView_->setBackgroundColor(IMBundleManager::colorWithKey("color_14"));
  headerView_->setAutoresizingMask(plat::kFlexibleWidth);
  root->addSubview(headerView_);
  avatarFrame_ = std::make_shared<plat::View>(
      plat::Rect{{(width - kAvatarFrameSide) / 2, kAvatarFrameTop}, {kAvatarFrameSide, kAvatarFrameSide}});
  // A radius of half the side, 67.5, turns the square into a disc. The avatar sits 5 points inside
  // it at 125 points across, which leaves an even ring.
  avatarFrame_->layer().setCornerRadius(kAvatarFrameSide / 2);
  avatarFrame_->setBackgroundColor(IMBundleManager::colorWithKey("color_6"));
  avatarFrame_->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin);
  headerView_->addSubview(avatarFrame_);
  avatarView_ = std::make_shared<CircleAvatarView>(
      plat::Rect{{kAvatarInset, kAvatarInset},
                 {kAvatarFrameSide - 2 * kAvatarInset, kAvatarFrameSide - 2 * kAvatarInset}});
  avatarFrame_->addSubview(avatarView_);
  nameLabel_ = label("character_4", "color_7", plat::TextAlignment::Center);
  nameLabel_->setFrame({{10, avatarFrame_->frame().maxY() + 15}, {width - 20, 20}});
  nameLabel_->setAutoresizingMask(plat::kFlexibleWidth);
  headerView_->addSubview(nameLabel_);
  numberLebel_ = label("character_5", "color_7", plat::TextAlignment::Center);
  numberLebel_->setFrame({{10, nameLabel_->frame().maxY() + 7}, {width - 20, 14}});
  numberLebel_->setAutoresizingMask(plat::kFlexibleWidth);
  headerView_->addSubview(numberLebel_);

  // One physical pixel in points: 0.5 on a screen of scale 2.
  const double hairline = 1 / plat::Screen::main().scale();
  // The height starts at zero because it depends on the text; layoutPanel sets it once the text
  // view has its frame.
  panel_ = std::make_shared<plat::View>(plat::Rect{{0, kTopBarHeight + kHeaderHeight}, {width, 0}});
  panel_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  panel_->setAutoresizingMask(plat::kFlexibleWidth);
  root->addSubview(panel_);
  topLine_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, hairline}});
  topLine_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  topLine_->setAutoresizingMask(plat::kFlexibleWidth);
  panel_->addSubview(topLine_);
  descriptionTitleLabel_ = label("character_4", "color_1", plat::TextAlignment::Left);
  descriptionTitleLabel_->setFrame({{10, hairline + 15}, {width - 20, 20}});
  descriptionTitleLabel_->setAutoresizingMask(plat::kFlexibleWidth);
  panel_->addSubview(descriptionTitleLabel_);
  contextTextView_ = std::make_shared<plat::TextView>(
      plat::Rect{{5, descriptionTitleLabel_->frame().maxY() + 15}, {width - 10, kTextViewHeight}});
  contextTextView_->setFont(IMBundleManager::fontWithKey("character_5"));
  contextTextView_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  contextTextView_->setEditable(false);
  contextTextView_->setSelectable(false);
  // Scrolling stays on although editing and selection are off, so an introduction taller than the
  // height limit can still be read to its end.
  contextTextView_->setScrollEnabled(true);
  contextTextView_->setTextContainerInset({0, 0, 0, 0});
  contextTextView_->setAutoresizingMask(plat::kFlexibleWidth);
  panel_->addSubview(contextTextView_);
  // Has no frame yet; layoutPanel places it under the text.
  bottomLine_ = std::make_shared<plat::View>();
  bottomLine_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  bottomLine_->setAutoresizingMask(plat::kFlexibleWidth);
  panel_->addSubview(bottomLine_);
  layoutPanel();

  button_ = std::make_shared<plat::Button>(
      plat::Rect{{10, height - 10 - kButtonHeight}, {width - 20, kButtonHeight}});
  button_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  button_->setContentMode(plat::ContentMode::ScaleToFill);
  // The page owns the button and the button owns this block, so a strong capture would keep the
  // page alive for good.
  const auto weak = weakSelf();
  button_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->buttonAction();
      },
      plat::kTouchUpInside);
  root->addSubview(button_);
  setButtonImageAndTitle();

  // The most the introduction may grow before the panel would reach the button. A view 667 high
  // gives 667 - 64 - 225 - 42 - 85 = 251. It must be set before initData, since a limit of 0 would
  // collapse a long text to nothing.
  maxTextViewHeight_ = height - kTopBarHeight - kHeaderHeight - kButtonHeight - 20 - 20 - 45;
  initData();
}

void GroupDetailInfoViewController::viewWillAppear(bool /*animated*/) {
  IMTrackEventManager::beginLogPageView(kPageName);
}

void GroupDetailInfoViewController::viewWillDisappear(bool /*animated*/) {
  IMTrackEventManager::endLogPageView(kPageName);
}

// Must run after every change of the text view's height, as the bottom line and the panel's height
// follow from it. With a 0.5 hairline and the 55-point text, the text ends at 105.5, the line sits
// at 120.5 and the panel is 121 high.
void GroupDetailInfoViewController::layoutPanel() {
  const double width = panel_->bounds().width();
  const double hairline = topLine_->frame().height();
  const double textBottom = contextTextView_->frame().maxY();
  bottomLine_->setFrame({{0, textBottom + 15}, {width, hairline}});
  panel_->setFrame({{0, kTopBarHeight + kHeaderHeight}, {width, bottomLine_->frame().maxY()}});
}

void GroupDetailInfoViewController::initData() {
  bool member = false;
  // The block writes to a local by reference and the result is read on the next line, so this
  // relies on getGroup answering before it returns. An error leaves member false: a group not
  // found locally counts as not joined.
  GroupsSDK::shared()->getGroup(
      groupListItem_.gid, [&member](const IMSGroup&) { member = true; }, [](const plat::Error&) {});
  isMyGroup_ = member;
  // Rebuilt from the list item on each call, so a value written only to groupDetailInfo_ would be
  // lost; lasting changes belong in groupListItem_.
  groupDetailInfo_ = GroupDetailInfo();
  groupDetailInfo_.joinPerm = groupListItem_.joinPerm;
  groupDetailInfo_.introduction = groupListItem_.introduction;
  groupDetailInfo_.memberNumber = groupListItem_.memberNum;
  // The labels and the text view exist only once the view has loaded; before that only the data is
  // updated.
  if (isViewLoaded()) setViewWithGroupDetail();
}

void GroupDetailInfoViewController::setViewWithGroupDetail() {
  descriptionTitleLabel_->setText(T("GroupChatManageViewController_lb_Title_GroupDesc"));
  GroupUserLoaders::shared().setGrpAvatarWithGid(avatarView_, groupListItem_.gid);
  nameLabel_->setText(groupListItem_.name);
  numberLebel_->setText(std::to_string(groupDetailInfo_.memberNumber));
  contextTextView_->setText(groupDetailInfo_.introduction);

  // The same width as the text view, so the measured line breaks match the shown ones.
  const double width = view()->bounds().width() - 10;
  const double measured =
      plat::TextMetrics::boundingSize(groupDetailInfo_.introduction, contextTextView_->font(), width).height;
  auto frame = contextTextView_->frame();
  // Short or empty text keeps the 55-point minimum and longer text gets its own height up to the
  // limit. With a limit of 251, a measured 40 gives 55, 120 gives 120 and 400 gives 251.
  frame.size.height = measured > kTextViewHeight ? std::min(measured, maxTextViewHeight_) : kTextViewHeight;
  contextTextView_->setFrame(frame);
  layoutPanel();
  setButtonImageAndTitle();
}

// Membership wins over the permission, so a member of a group closed to joining still gets the
// chat title. A permission outside 1 to 3 gives an empty title.
std::string GroupDetailInfoViewController::makeButtonTitle() const {
  if (isMyGroup_) return T("GroupDetailInfoViewController_Chat");
  switch (groupDetailInfo_.joinPerm) {
    case 1:
      return T("GroupChatManageViewController_Join_Group");
    case 2:
      return T("GroupChatManageViewController_Request_To_Join");
    case 3:
      return T("GroupChatManageViewController_Deny_Join");
    default:
      return "";
  }
}

void GroupDetailInfoViewController::setButtonImageAndTitle() {
  if (!button_) return;
  // The closed look uses one image for both states, so a press shows no change. The button stays
  // enabled, and buttonAction ignores the tap.
  const bool closed = !isMyGroup_ && groupDetailInfo_.joinPerm == 3;
  button_->setEnabled(true);
  if (closed) {
    button_->setBackgroundImage(buttonImage(kClosedImage), plat::kStateNormal);
    button_->setBackgroundImage(buttonImage(kClosedImage), plat::kStateHighlighted);
  } else {
    button_->setBackgroundImage(buttonImage(kBlueNormal), plat::kStateNormal);
    button_->setBackgroundImage(buttonImage(kBluePressed), plat::kStateHighlighted);
  }
  const auto colour = IMBundleManager::colorWithKey(closed ? "color_5" : "color_7");
  button_->setTitleColor(colour, plat::kStateNormal);
  button_->setTitleColor(colour, plat::kStateHighlighted);
  button_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_4"));
  button_->setTitle(makeButtonTitle(), plat::kStateNormal);
}

void GroupDetailInfoViewController::openChat() {
  const auto conversation = IMSComponentSDK::shared()->getConversation(groupListItem_.convId);
  const auto& make = IMScreens::shared().messageViewController;
  // The screen factory may be unset or may return no page; in either case nothing is opened.
  const auto chat = make ? make(conversation, plat::Value()) : nullptr;
  if (!chat) return;
  qyv_pushViewController(*this, chat, true, nullptr);
}

void GroupDetailInfoViewController::buttonAction() {
  // A second tap of a pair lands while the page the first one opened comes in: it opens nothing
  // more.
  if (const auto navigation = navigationController();
      navigation && navigation->topViewController().get() != static_cast<plat::ViewController*>(this))
    return;
  // Tested in the same order as makeButtonTitle, so the tap does what the title says.
  if (isMyGroup_) return openChat();
  switch (groupDetailInfo_.joinPerm) {
    case 1:
      joinGroup(std::nullopt, 1);
      break;
    case 2: {
      // The editor keeps this block while it is on screen, and the note is dropped if the page is
      // gone by the time it is confirmed.
      const auto weak = weakSelf();
      auto editor = EditInfoViewController::initWithEditTitle(T("EditInfoViewController_Title_Validation"),
                                                              "", 255, [weak](const std::string& note) {
                                                                if (const auto page = weak.lock())
                                                                  page->joinGroup(note, 2);
                                                                return true;
                                                              });
      editor->setType(EditInfoViewController::kTypeFreeText);
      qyv_pushViewController(*this, editor, true, nullptr);
      break;
    }
    // Permission 3 and unknown values end here without a request.
    default:
      break;
  }
}

void GroupDetailInfoViewController::joinGroup(const std::optional<std::string>& message,
                                              std::uint64_t expectedResult) {
  // One request for one intent: the button is taken while the join is out.
  const auto hold = plat::RequestHold::take(button_);
  // An empty hold means an earlier join is still unanswered, so this one is dropped before any
  // progress display appears.
  if (!hold) return;
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  const auto weak = weakSelf();
  // Only the failure block holds the page strongly, so the error text still has a view to appear
  // in; the success block does without the page if it has gone.
  const auto self =
      std::static_pointer_cast<GroupDetailInfoViewController>(plat::ViewController::shared_from_this());
  GroupsSDK::shared()->joinGroup(
      groupListItem_.gid, message.value_or(""),
      [weak, expectedResult, hold](std::uint64_t result) {
        // Released before the page is checked, so the hold ends even when the page no longer
        // exists.
        hold.release();
        const auto page = weak.lock();
        if (!page) return;
        QYVToastHud::instance()->hide(true, page->view());
        // Joined at once, whatever was expected: a request sent for review that is accepted
        // immediately opens the chat too, and the early return skips the delayed reload.
        if (result == 1) {
          page->openChat();
          // Back on this page the button must offer the chat, not a second join.
          page->initData();
          return;
        }
        if (result == 2)
          QYVToastHud::instance()->show(true, T("AddressBookViewController_wait_for_review"), page->view());
        else if (result == 3)
          QYVToastHud::instance()->show(true, T("GroupChatManageViewController_Deny_Join"), page->view());
        // The answer did not fit the permission the page knew, for example 2 (waiting for review)
        // where 1 was expected. Membership is read again 2000 ms later; an expected answer of 2
        // needs no reload.
        if (result != expectedResult)
          plat::DispatchQueue::main()->after(
              std::chrono::milliseconds(static_cast<long>(kReloadDelay * 1000)), [weak] {
                if (const auto later = weak.lock()) later->initData();
              });
      },
      [self, hold](const plat::Error& error) {
        hold.release();
        QYVToastHud::instance()->hide(true, self->view());
        QYVToastHud::instance()->show(true, imsdkErrorDescription(error), self->view());
      });
}

// The search's row the page opened with knows the group as it was then: a member coming or going,
// or a changed detail, is read from the group's detail as it stands now.
void GroupDetailInfoViewController::refreshDetail() {
  // Only the id is filled in for the request. The answer updates groupListItem_ and then redraws
  // through initData; a failure leaves the page as it was.
  IMSGroup group;
  group.groupId = groupListItem_.gid;
  const std::weak_ptr<GroupDetailInfoViewController> weak =
      std::static_pointer_cast<GroupDetailInfoViewController>(plat::ViewController::shared_from_this());
  GroupsSDK::shared()->getGroupExtInfo(
      group,
      [weak](const plat::Value& answer) {
        const auto self = weak.lock();
        const auto detail = GroupDetailInfo::fromJSON(answer);
        // An id of 0 is taken as not stated and accepted, while a different non-zero id means
        // another group's detail and is dropped.
        if (!self || !detail || (detail->gid != 0 && detail->gid != self->groupListItem_.gid)) return;
        // Each field is taken only if the answer carries it, so a partial answer does not
        // overwrite known values with defaults.
        if (answer.contains("member_num")) self->groupListItem_.memberNum = detail->memberNumber;
        if (answer.contains("introduction")) self->groupListItem_.introduction = detail->introduction;
        if (answer.contains("request_policy")) self->groupListItem_.joinPerm = detail->joinPerm;
        self->initData();
      },
      [](const plat::Error&) {});
}

void GroupDetailInfoViewController::close() {
  const auto navigation = navigationController();
  if (!navigation) return;
  // Holds the page through the change of the stack, which may drop the last other owner.
  const auto self = plat::ViewController::shared_from_this();
  if (navigation->topViewController() == self) {
    navigation->popViewController(true);
    return;
  }
  // Something covers the page: take the page out from under it.
  auto stack = navigation->viewControllers();
  // Popping here would remove the covering page instead. A stack of list, this page, chat becomes
  // list, chat, without animation, so the user stays where they are.
  std::erase_if(stack, [&](const plat::ViewControllerPtr& page) { return page == self; });
  navigation->setViewControllers(std::move(stack), false);
}

void GroupDetailInfoViewController::onMessageReceived(const Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice) return;
  const auto body = notice->sysInfoDictionary();
  // Notices for other groups reach this observer too; only those with this page's group id go
  // further.
  if (!body.isDictionary() || body["gid"].unsignedLongLongValue() != groupListItem_.gid) return;
  switch (notice->notifyType()) {
    case 17:
    case 19:
    case 20:
    case 23:
      // The first call redraws at once from local data; refreshDetail then redraws again when the
      // server's values arrive.
      initData();
      refreshDetail();
      break;
    case 16:
      close();
      break;
    default:
      break;
  }
}
