/*
 * Builds a scrolling form and turns it into one group creation request. Row taps set eLastPerm_,
 * which both the check marks and the request read. Done tracks, validates, takes a hold on the
 * button and sends; the answer goes to created, which finds one receiver for the group or moves on
 * to inviteStep. The introduction is limited while it is typed, and checkInputValid measures both
 * texts again on Done. Keyboard observers live from viewDidAppear to viewDidDisappear and resize
 * the scroll view.
 */
#include "im/ui/groups/members/CreateGroupViewController.h"

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageColor.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RequestHold.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr double kHudDelay = 1.5;
constexpr double kRowHeight = 44;
constexpr std::uint64_t kNameLimit = 64;
constexpr std::uint64_t kIntroductionLimit = 255;
// Returned for a tag that belongs to neither text input.
constexpr std::uint64_t kOtherLimit = 999;

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Gives 0 when there is no current user or no user object behind it, so callers need no null
// checks.
std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// This table and the next are indexed by permission minus 1, so their order must follow the values
// 1 to 3: permission 2 is entry 1 in both.
const char* const kPermissionKeys[] = {"CreateGroupViewController_btn_Title_AllowAllPersonJoin",
                                       "CreateGroupViewController_btn_Title_NeedAuthentication",
                                       "CreateGroupViewController_btn_Title_NotAllowedJoin"};
// Sent as tracking parameters, so these stay fixed and are not looked up by language like the
// titles.
const char* const kPermissionParams[] = {"允许任何人", "需要验证", "不允许任何人"};

std::shared_ptr<plat::Label> titleLabel(const std::string& key, plat::Rect frame) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setText(T(key));
  label->setFont(IMBundleManager::fontWithKey("character_14"));
  label->setTextColor(IMBundleManager::colorWithKey("color_4"));
  return label;
}

plat::Image boxImage() {
  return zxu_stretchableImageWithCapInsets(IMBundleManager::imageNamed("joinFrame.png"), {5, 5, 0, 0});
}

}  // namespace

std::shared_ptr<CreateGroupViewController> CreateGroupViewController::init() {
  auto page = std::make_shared<CreateGroupViewController>();
  page->isNeedIntroduction = true;
  return page;
}

// Covers a page destroyed without a viewDidDisappear; after a normal disappearance the token list
// is already empty.
CreateGroupViewController::~CreateGroupViewController() {
  for (const auto token : keyboardTokens_)
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// The right header item names its action as text, and this table turns such a name into a method
// call. The static_cast holds because the table is handed out by objects of this class. It is
// built once, on the first call.
const plat::SelectorTable& CreateGroupViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<CreateGroupViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    t.add("rightHeaderButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<CreateGroupViewController&>(self).rightHeaderButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Needs a page already owned by a shared pointer, so it can't be used from the constructor or
// destructor. Callbacks stored for later capture the result, so that they don't prolong the page's
// life.
std::weak_ptr<CreateGroupViewController> CreateGroupViewController::weakSelf() {
  return std::static_pointer_cast<CreateGroupViewController>(plat::ViewController::shared_from_this());
}

void CreateGroupViewController::track(const std::string& param) {
  IMTrackEventManager::trackingEventName(kTrackEvent, param);
}

// The limits count UTF-16 units, as checkInputValid and shouldChangeText do; a character outside
// the basic plane takes two of them.
std::uint64_t CreateGroupViewController::getInputLimit(long tag) {
  if (tag == kNameTag) return kNameLimit;
  if (tag == kIntroductionTag) return kIntroductionLimit;
  return kOtherLimit;
}

// Tag 251 gives 1, 252 gives 2 and 253 gives 3. Any other tag gives 0, which onCheckJoinPerm
// rejects.
std::int64_t CreateGroupViewController::getJoinPermByTag(long tag) {
  if (tag >= kFirstPermissionTag && tag < kFirstPermissionTag + 3) return tag - kFirstPermissionTag + 1;
  return 0;
}

// Lays the form out from top to bottom, each block placed from the bottom edge of the one before
// it, so a changed height moves what follows.
void CreateGroupViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<CreateGroupViewController>(plat::ViewController::shared_from_this());
  const std::weak_ptr<CreateGroupViewController> weak = self;
  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"title_item", plat::Value::dictionary({{"text", T("CreateGroupViewController_lb_Title")}})},
           {"right_item",
            plat::Value::dictionary({{"foreground_image", "general_bottom_icon_erp_normal.png"},
                                     {"foreground_highlighted_image", "general_bottom_icon_erp_pressed.png"},
                                     {"action", "rightHeaderButtonClick:"}})}}));
  const auto root = view();
  root->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  root->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  scrlView_ = std::make_shared<plat::ScrollView>(root->bounds());
  scrlView_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  scrlView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  // Ten units taller than the frame, so the form can be scrolled even when everything fits.
  scrlView_->setContentSize({scrlView_->frame().width(), scrlView_->frame().height() + 10});
  root->addSubview(scrlView_);

  const double width = root->bounds().width();
  const double line = plat::TextMetrics::lineHeight(plat::Font::systemFont(15));
  auto nameBox = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, 44}});
  nameBox->setImage(boxImage());
  scrlView_->addSubview(nameBox);
  txtVwGroupName_ = std::make_shared<plat::TextField>(plat::Rect{{15, 0}, {width - 30, 44}});
  txtVwGroupName_->setContentVerticalAlignment(plat::ContentVerticalAlignment::Center);
  txtVwGroupName_->setFont(IMBundleManager::fontWithKey("character_4"));
  txtVwGroupName_->setPlaceholder(T("CreateGroupViewController_input_group_name"));
  txtVwGroupName_->setTag(kNameTag);
  scrlView_->addSubview(txtVwGroupName_);

  // Bottom edge of the block above the permission title. Without an introduction it stays at 44,
  // the bottom of the name field, and the title starts at 44 + 21 = 65; otherwise the title
  // follows the introduction box.
  double previousBottom = 44;
  if (isNeedIntroduction) {
    introductionTitle_ =
        titleLabel("CreateGroupViewController_lb_Text_GroupDesc", {{20, 59}, {width - 20, line}});
    scrlView_->addSubview(introductionTitle_);
    auto box = std::make_shared<plat::ImageView>(
        plat::Rect{{5, introductionTitle_->frame().maxY() + 7}, {width - 10, 105}});
    box->setImage(boxImage());
    scrlView_->addSubview(box);
    const auto boxFrame = box->frame();
    // The frame image is a separate view behind the text. The text view is inset by 12 at each
    // side and 5 above and below, so 95 of the box's 105 units of height remain for text.
    txtVwGroupDesc_ = std::make_shared<plat::TextView>(plat::Rect{
        {boxFrame.minX() + 12, boxFrame.minY() + 5}, {boxFrame.width() - 24, boxFrame.height() - 10}});
    txtVwGroupDesc_->setFont(plat::Font::systemFont(12));
    txtVwGroupDesc_->setBackgroundColor(plat::Color::clearColor());
    txtVwGroupDesc_->setTag(kIntroductionTag);
    // Being the delegate makes shouldChangeText run on each edit of the introduction. The name
    // field gets no delegate here, so its length is checked on Done.
    txtVwGroupDesc_->setDelegate(self);
    scrlView_->addSubview(txtVwGroupDesc_);
    previousBottom = boxFrame.maxY();
  }
  permissionTitle_ = titleLabel("CreateGroupViewController_lb_Text_Authentication",
                                {{20, previousBottom + 21}, {width - 20, line}});
  scrlView_->addSubview(permissionTitle_);

  // Titles, tags and buttons are made in the same order, so btnArray_[i] has tag 251 + i and
  // stands for permission i + 1. updateOptionChecked and getJoinPermByTag both depend on that.
  for (int i = 0; i < 3; ++i) {
    btnTitle_.push_back(T(kPermissionKeys[i]));
    const double top = permissionTitle_->frame().maxY() + 9 + kRowHeight * i;
    auto row = std::make_shared<plat::Button>(plat::Rect{{0, top}, {width, kRowHeight}});
    row->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
    row->setTag(kFirstPermissionTag + i);
    row->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
    row->setImageEdgeInsets({0, 15, 0, 0});
    auto text = std::make_shared<plat::Label>(plat::Rect{{44, 0}, {width - 60, kRowHeight}});
    text->setTextColor(IMBundleManager::colorWithKey("color_1"));
    text->setFont(IMBundleManager::fontWithKey("character_4"));
    text->setText(btnTitle_.back());
    row->addSubview(text);
    // The page owns the buttons, so a strong capture in their handlers would form a cycle and the
    // page would never be freed.
    row->addTarget(
        [weak](plat::Control& sender) {
          if (const auto page = weak.lock()) page->onCheckJoinPerm(sender);
        },
        plat::kTouchUpInside);
    scrlView_->addSubview(row);
    // The rows touch each other, so the line lies over the last unit of the row above. The first
    // row has nothing above it to be parted from.
    if (i > 0) {
      auto separator = std::make_shared<plat::View>(plat::Rect{{15, top - 1}, {width - 15, 0.5}});
      separator->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
      scrlView_->addSubview(separator);
    }
    btnArray_.push_back(row);
  }
  // Done after the loop, because updateOptionChecked marks only the rows already in btnArray_.
  eLastPerm_ = 1;
  updateOptionChecked();

  tap_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto page = weak.lock()) page->handleSingleTap();
  });
  // As the recognizer's delegate the page can refuse touches in shouldReceiveTouch; without it,
  // taps on buttons and on the introduction would count as background taps too.
  tap_->setDelegate(weak);
  scrlView_->addGestureRecognizer(tap_);
  setPopGestureEnabled(true);
}

void CreateGroupViewController::viewWillAppear(bool /*animated*/) {
  IMTrackEventManager::beginLogPageView(kPageName);
}

void CreateGroupViewController::viewDidAppear(bool /*animated*/) {
  // A second appearance without a disappearance in between must not register again, or each
  // notification would be handled twice.
  if (!keyboardTokens_.empty()) return;
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto weak = weakSelf();
  keyboardTokens_.push_back(center->addObserver(plat::kKeyboardWillShowNotification,
                                                [weak](const plat::Notification& notification) {
                                                  if (const auto page = weak.lock())
                                                    page->keyboardWillShow(notification);
                                                }));
  keyboardTokens_.push_back(
      center->addObserver(plat::kKeyboardWillHideNotification, [weak](const plat::Notification&) {
        if (const auto page = weak.lock()) page->keyboardWillHide();
      }));
}

void CreateGroupViewController::viewWillDisappear(bool /*animated*/) {
  IMTrackEventManager::endLogPageView(kPageName);
}

void CreateGroupViewController::viewDidDisappear(bool /*animated*/) {
  for (const auto token : keyboardTokens_)
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
  // An empty list is what lets the next viewDidAppear register again.
  keyboardTokens_.clear();
  // The pages that follow on this stack keep their swipe back.
  setPopGestureEnabled(true);
}

// The gesture belongs to the navigation controller and is shared by the pages on its stack, so
// switching it off reaches beyond this page until it is switched on again. Without a navigation
// controller the call does nothing.
void CreateGroupViewController::setPopGestureEnabled(bool enabled) {
  const auto navigation = navigationController();
  if (!navigation) return;
  if (const auto gesture = navigation->interactivePopGestureRecognizer()) gesture->setEnabled(enabled);
}

// Shrinks the scroll view to the part above the keyboard: a view 600 high and a keyboard of 250
// leave 350. The height is computed from the page's bounds and not from the current frame, so
// repeated notifications don't shrink it further.
void CreateGroupViewController::keyboardWillShow(const plat::Notification& notification) {
  const plat::Rect end = plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]);
  auto frame = scrlView_->frame();
  frame.size.height = view()->bounds().height() - end.height();
  scrlView_->setFrame(frame);
}

// Takes the full bounds again, so no earlier frame has to be remembered.
void CreateGroupViewController::keyboardWillHide() {
  scrlView_->setFrame(view()->bounds());
  scrlView_->setContentOffset({0, 0}, true);
}

void CreateGroupViewController::core_leftButtonClick() {
  track("返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

// Acts only on a real change: a tap on the marked row, a sender that is no button or an unknown
// tag leaves the choice as it is.
void CreateGroupViewController::onCheckJoinPerm(plat::Control& sender) {
  if (!dynamic_cast<plat::Button*>(&sender) || sender.tag() <= 0) return;
  const std::int64_t perm = getJoinPermByTag(sender.tag());
  if (perm == eLastPerm_ || perm < 1 || perm > 3) return;
  eLastPerm_ = perm;
  updateOptionChecked();
}

// Rewrites every row and not just the two that changed. Unmarked rows get an empty image, which
// clears an old mark, and the highlighted state gets the same image so that the mark stays put
// while a row is pressed.
void CreateGroupViewController::updateOptionChecked() {
  for (std::size_t i = 0; i < btnArray_.size(); ++i) {
    const bool marked = static_cast<std::int64_t>(i) + 1 == eLastPerm_;
    const plat::Image image = marked ? IMBundleManager::imageNamed(kCheckImage) : plat::Image();
    btnArray_[i]->setImage(image, plat::kStateNormal);
    btnArray_[i]->setImage(image, plat::kStateHighlighted);
  }
}

// The introduction field doesn't exist when isNeedIntroduction is false, hence the null checks.
// The form scrolls back to the top even when neither field had the keyboard.
void CreateGroupViewController::hideTheKeyboard() {
  if (txtVwGroupName_ && txtVwGroupName_->isFirstResponder()) txtVwGroupName_->resignFirstResponder();
  if (txtVwGroupDesc_ && txtVwGroupDesc_->isFirstResponder()) txtVwGroupDesc_->resignFirstResponder();
  if (scrlView_) scrlView_->setContentOffset({0, 0}, true);
}

// The HUD is made on first use and then reused, so a new text replaces the one on show. Called
// alone it leaves the message up, as for a running request; followed by hideHud it becomes a short
// notice.
void CreateGroupViewController::showHUD(const std::string& text) {
  if (!proHUD_) {
    proHUD_ = std::make_shared<plat::ProgressHUD>(*view());
    proHUD_->setMode(plat::ProgressHUD::Mode::Text);
    view()->addSubview(proHUD_);
  }
  view()->bringSubviewToFront(proHUD_);
  proHUD_->setLabelText(text);
  proHUD_->show(true);
}

void CreateGroupViewController::hideHud() {
  if (proHUD_) proHUD_->hide(true, kHudDelay);
}

// The order of the tests picks the message: nothing typed, then only blanks, then too long. Three
// spaces pass the first test, are empty once trimmed and so get the second message. An overlong
// introduction shares the message of an overlong name. On false the message is already on show.
bool CreateGroupViewController::checkInputValid() {
  const std::string typed = txtVwGroupName_->text();
  const std::string name = plat::text::trimWhitespaceAndNewlines(typed);
  const std::string introduction =
      txtVwGroupDesc_ ? plat::text::trimWhitespaceAndNewlines(txtVwGroupDesc_->text()) : std::string();
  const char* key = nullptr;
  if (typed.empty())
    key = "CreateGroupViewController_hub_Msg_GroupNameMustInput";
  else if (name.empty())
    key = "CreateGroupViewController_hub_Msg_GroupNameCannotEmpty";
  else if (plat::text::utf16Length(name) > getInputLimit(kNameTag) ||
           plat::text::utf16Length(introduction) > getInputLimit(kIntroductionTag))
    key = "CreateGroupViewController_hub_Msg_GroupNameAllowCharNum";
  if (!key) return true;
  showHUD(T(key));
  hideHud();
  return false;
}

void CreateGroupViewController::rightHeaderButtonClick() {
  // Tracking comes before validation, so taps on Done that are refused are recorded as well.
  track("完成");
  if (eLastPerm_ >= 1 && eLastPerm_ <= 3) track(kPermissionParams[eLastPerm_ - 1]);
  hideTheKeyboard();
  if (!checkInputValid()) return;
  // One tap, one group: Done is taken while the creation is out.
  const auto hold = plat::RequestHold::take(navigationItem().rightBarButtonItem());
  // A hold that tests false means an earlier creation still has the button, and this tap ends
  // here. Validation runs before the hold is taken, so a refused form leaves the button free.
  if (!hold) return;
  showHUD(T("CreateGroupViewController_hub_Msg_CreatGroup"));
  setPopGestureEnabled(false);
  const auto weak = weakSelf();
  const auto self =
      std::static_pointer_cast<CreateGroupViewController>(plat::ViewController::shared_from_this());
  // A missing introduction field and an unset member list both go out as empty values. Both
  // answers release the hold first, whatever became of the page. Success holds the page weakly and
  // does nothing more if it is gone, while failure holds it strongly, so the page lives until this
  // request is over.
  GroupsSDK::shared()->createGroup(
      txtVwGroupName_->text(), txtVwGroupDesc_ ? txtVwGroupDesc_->text() : std::string(), eLastPerm_,
      kInvitePolicy, selectMembers.value_or(std::vector<std::string>{}),
      [weak, hold](const IMSGroup& group) {
        hold.release();
        if (const auto page = weak.lock()) page->created(group);
      },
      [self, hold](const plat::Error& error) {
        hold.release();
        self->showHUD(imsdkErrorDescription(error));
        self->hideHud();
        self->setPopGestureEnabled(true);
      });
}

// One receiver takes the group. A delegate that is gone or that declines falls through to the
// block, and without a block the page invites members itself. The early returns keep a second
// receiver from navigating as well.
void CreateGroupViewController::created(const IMSGroup& group) {
  if (const auto taker = delegate.lock(); taker && taker->implementsOnCreateGroupDone()) {
    taker->onCreateGroupDone(group, *this);
    return;
  }
  if (createGroupBlock) {
    createGroupBlock(IMSGroupObject::init(group), std::static_pointer_cast<plat::ViewController>(
                                                      plat::ViewController::shared_from_this()));
    return;
  }
  inviteStep(group);
}

// Pushes the contact picker above this page, which stays on the stack so that the flow can pop
// back to it and then push the chat. If no picker factory is registered, or it returns null, the
// flow ends with the success message.
void CreateGroupViewController::inviteStep(const IMSGroup& group) {
  showHUD(T("CreateGroupViewController_hub_Msg_GroupLoginSucceed"));
  hideHud();
  const auto& make = IMScreens::shared().commonSelectViewController;
  const auto picker = make ? make(0x11, 1, T("AddGroupMemberViewController_select_group_member")) : nullptr;
  if (!picker) return;
  const std::uint64_t me = currentUid();
  // True for the current user alone. The uid is read once, before the picker opens.
  picker->isForceSelectedUid = [me](std::uint64_t uid) { return uid == me; };
  const auto weak = weakSelf();
  // The picker owns the callback set below, so a strong pointer to the picker inside it would form
  // a cycle.
  const std::weak_ptr<IMCommonSelectPage> weakPicker = picker;
  picker->onMultiSelectFinished = [weak, weakPicker, group](const std::vector<std::uint64_t>& uids) {
    const auto page = weak.lock();
    if (!page) return;
    // The picker stays open while the invitation is out: its finish is taken until the answer.
    const auto open = weakPicker.lock();
    // If the picker is already gone a default hold stands in, so both answers can release it in
    // the same way.
    const auto hold = open ? open->finishHold : plat::RequestHold();
    page->showHUD(T("AddGroupMemberViewController_invite_group_member"));
    GroupsSDK::shared()->inviteMembers(
        group, uids,
        [weak, group, hold](const plat::Value&) {
          hold.release();
          const auto page = weak.lock();
          if (!page) return;
          page->hideHud();
          const auto navigation = page->navigationController();
          if (!navigation) return;
          // Popping first takes the picker off the stack, so the chat lands directly above this
          // page and going back from it leads here.
          navigation->popToViewController(page, true);
          const auto conversation = IMSComponentSDK::shared()->getConversation(group.convId);
          const auto& makeChat = IMScreens::shared().messageViewController;
          const auto chat = makeChat ? makeChat(conversation, plat::Value()) : nullptr;
          if (chat) navigation->pushViewController(chat, true);
        },
        [weak, weakPicker, hold](const plat::Error& error) {
          hold.release();
          const auto page = weak.lock();
          if (!page) return;
          // The picker stays open for another try.
          page->showHUD(imsdkErrorDescription(error));
          page->hideHud();
          // The picker covers this page, so the error is shown on the picker's own view too.
          if (const auto open = weakPicker.lock())
            QYVToastHud::instance()->show(true, imsdkErrorDescription(error), open->view());
        });
  };
  qyv_pushViewController(*this, picker, true, nullptr);
}

// Returns true to let the text view apply the edit, and false when the text has been set here
// instead. A text already over the limit is cut, an edit that would overflow goes in partly, and
// other edits go through the last test.
bool CreateGroupViewController::shouldChangeText(plat::TextView& textView, plat::Range range,
                                                 const std::string& replacement) {
  const std::uint64_t limit = getInputLimit(textView.tag());
  const std::string current = textView.text();
  const std::size_t length = plat::text::utf16Length(current);
  // Reached when the text grew past the limit by some way other than this method. The pending edit
  // is dropped and the existing text is cut.
  if (length > limit) {
    textView.setText(EditInfoViewController::cutToLimit(current, limit));
    return false;
  }
  // Clamps a range that reaches past the end: with length 10, location 8 and range length 5, only
  // 2 units are replaced. A location beyond the end gives 0, where a plain unsigned subtraction
  // would wrap around.
  const std::size_t replaced = std::min(range.length, length - std::min(range.location, length));
  const std::size_t inserted = plat::text::utf16Length(replacement);
  // With a limit of 255, a length of 250, 3 units selected and 20 inserted, the result would be
  // 267, so 3 + 255 - 250 = 8 units of the new text may go in. That sum can't go below zero,
  // because the length is at most the limit here.
  if (length - replaced + inserted > limit) {
    // Only the part that fits goes in, cut on a character boundary.
    const std::string fitting = EditInfoViewController::cutToLimit(replacement, replaced + limit - length);
    const std::size_t location = std::min(range.location, length);
    textView.setText(plat::text::substringTo(current, location) + fitting +
                     plat::text::substringFrom(current, location + replaced));
    textView.resignFirstResponder();
    return false;
  }
  // What gets here fits. Line breaks and edits that replace a selection pass at any location,
  // others only where the location lies below the limit.
  return replacement == "\n" || range.length > 0 || range.location < limit;
}

// Asked before the tap recognizer gets a touch. Touches on a text view are refused so that editing
// goes on, and touches inside a button are refused after the keyboard has been closed.
bool CreateGroupViewController::shouldReceiveTouch(plat::GestureRecognizer& /*recognizer*/,
                                                   const plat::Touch& touch) {
  const auto touched = touch.view();
  // Stored before any return, because handleSingleTap reads it to learn where the tap landed. It
  // is weak, so it doesn't keep a view alive.
  txtVwLastEdit_ = touched;
  if (std::dynamic_pointer_cast<plat::TextView>(touched)) return false;
  // The touched view can be a label inside a row button, so the parents are searched as well.
  for (auto view = touched; view; view = view->superview())
    if (std::dynamic_pointer_cast<plat::Button>(view)) {
      hideTheKeyboard();
      return false;
    }
  return true;
}

// A tap that landed on either input keeps the keyboard; one anywhere else, or on a view that has
// since gone, closes it.
void CreateGroupViewController::handleSingleTap() {
  ZXU_LOG_DEBUG("gesture rec picked up event");
  const auto last = txtVwLastEdit_.lock();
  if (last && (last == txtVwGroupName_ || last == txtVwGroupDesc_)) return;
  hideTheKeyboard();
}

void CreateGroupViewController::viewDidLayoutSubviews() {
  plat::ViewController::viewDidLayoutSubviews();
  // The scroll view exists only once viewDidLoad has made it.
  if (scrlView_) core_insetBelowNavigationBar(*this, *scrlView_);
}
