/*
 * Gives a public account's chat a menu bar that takes turns with the text input bar. Once the
 * account's menus arrive, loadMenu builds the bar and switchChatInput slides it in. A tap on an
 * item either acts at once or opens a bubble with a table of sub-items; both ways end in
 * processClickMenu, which opens an address or sends an event message and shows a waiting hint. The
 * current index, selected button and list of open bubbles are shared by the button, table and
 * bubble callbacks, so they have to be updated together.
 */
#include "im/ui/chat/PublicSrvMenuDecorator.h"

#include <algorithm>
#include <cmath>

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/ChatInputSDK.h"
#include "im/ui/chat/MessageContentDecorator.h"
#include "im/ui/chat/MessageStrategy.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVTableViewUtil.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kSkin = "zad.av.uvariz.ed_skin.bundle/";

std::string localized(const std::string& key) {
  return IMBundleManager::localizedText(key);
}
plat::Color skin(const std::string& key) {
  return IMBundleManager::colorWithKey(key);
}

// Returns a reference, so an absent text needs a static empty string to refer to; the result
// otherwise lives only as long as the argument.
const std::string& textOf(const std::optional<std::string>& text) {
  static const std::string kNone;
  return text ? *text : kNone;
}

// An item without sub-items yields a shared empty list, so callers can test for emptiness and
// index without checking the optional first.
const std::vector<PublicAccountMenuInfo>& subButtonsOf(const PublicAccountMenuInfo& item) {
  static const std::vector<PublicAccountMenuInfo> kNone;
  return item.subButtons ? *item.subButtons : kNone;
}

}  // namespace

PublicSrvMenuDecorator::PublicSrvMenuDecorator(std::shared_ptr<MessageStrategy> strategy,
                                               std::optional<IMSOfficialAccount> account,
                                               std::shared_ptr<IMSConversation> conversation)
    : ChatInputDecorator(std::move(strategy), std::move(conversation)), officialAccount(std::move(account)) {}

// The answer to a menu tap is the account's next message in this chat; a failed event message
// gets none. Either ends the wait. Observer calls come on any queue; the hint is the main
// thread's.
class PublicSrvMenuDecorator::AnswerWatch : public IMSConversationObserver {
 public:
  // The watch holds the decorator weakly: the decorator owns the watch, and a strong pointer back
  // would keep both alive.
  AnswerWatch(std::weak_ptr<PublicSrvMenuDecorator> decorator, std::string conversationId)
      : decorator_(std::move(decorator)), conversationId_(std::move(conversationId)) {}

  void onMessageReceived(const Message& message) override {
    if (message && message->conversationId == conversationId_ && !MessageContentDecorator::isMine(*message))
      answered();
  }
  void onMessageSend(const Message& message) override {
    // Three conditions together: this chat, a failed status and an event message. A failed text
    // message leaves the hint alone, since it was not sent by a menu tap.
    if (message && message->conversationId == conversationId_ && message->status == IMSMessageStatusFailed &&
        dynamic_cast<const IMSEventMessage*>(message.get()))
      answered();
  }

 private:
  void answered() {
    // The weak pointer is locked only on the main queue, so a page closed in the meantime is
    // simply skipped.
    plat::DispatchQueue::main()->async([decorator = decorator_] {
      if (const auto self = decorator.lock()) self->hideWaitingHint();
    });
  }
  std::weak_ptr<PublicSrvMenuDecorator> decorator_;
  std::string conversationId_;
};

PublicSrvMenuDecorator::~PublicSrvMenuDecorator() {
  // The observer exists only after the first event tap, hence the test. The table is detached as
  // well, so that it no longer refers to this decorator if something else still holds it.
  if (answerWatch_ && conversation()) conversation()->removeConversationObserver(answerWatch_.get());
  if (subMenuTable_) {
    subMenuTable_->setDataSource({});
    subMenuTable_->setDelegate({});
  }
}

// --- life cycle ---

void PublicSrvMenuDecorator::viewDidLoad() {
  ChatInputDecorator::viewDidLoad();
  // Without an account no menu is requested and the ordinary input bar stays. The same holds when
  // the request fails, which is only logged.
  if (!officialAccount) return;
  std::weak_ptr<PublicSrvMenuDecorator> weak = menuSelf();
  ChatInputSDK::shared()->getOfficialAccountMenus(
      *officialAccount,
      [weak](const plat::Value& menu) {
        if (const auto decorator = weak.lock()) decorator->loadMenu(menu);
      },
      [](const plat::Error&) { ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 获取公众号的菜单失败"); });
}

void PublicSrvMenuDecorator::loadMenu(const plat::Value& menu) {
  // An answer that is not a dictionary, or has no buttons, leaves the page in text mode. The early
  // return also guarantees initMenuView at least one item, by whose count it divides.
  if (!menu.isDictionary()) return;
  menuArray_ = PublicAccountMenuInfo::menuWithJSONArray(menu["buttons"]);
  if (menuArray_.empty()) return;
  // The panel has to be built first, because switchChatInput needs menuView_. The new bar starts
  // hidden, so this first switch always goes towards the menu.
  createMenuPanel();
  switchChatInput();
}

void PublicSrvMenuDecorator::viewWillAppear(bool animated) {
  ChatInputDecorator::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView(kPageName);
}

void PublicSrvMenuDecorator::viewWillDisappear(bool animated) {
  ChatInputDecorator::viewWillDisappear(animated);
  processDraft();
  IMTrackEventManager::endLogPageView(kPageName);
}

void PublicSrvMenuDecorator::leftHeaderButtonClick() {
  IMTrackEventManager::trackingEventName("IM_public_detail", "返回");
}

// --- the menu-mode input bar and the menu bar ---

void PublicSrvMenuDecorator::createMenuPanel() {
  // Replaces the tool panel with one that has the hide button, at the same frame. The remembered
  // text is cleared because the new panel starts afresh; a stored, non-empty draft is then put
  // into it.
  if (!inputPanel_ || !customToolPanel_) return;
  QYVInputCustomToolPanel::Options options;
  options.smileyType = 3;
  options.showHideButton = true;
  auto panel =
      QYVInputCustomToolPanel::initWithFrame(customToolPanel_->frame(),
                                             {std::string(kSkin) + "chat_bottom_icon_photo_normal.png",
                                              std::string(kSkin) + "chat_bottom_icon_picture_normal.png"},
                                             {localized("ChatViewController_toolBarView_TakePhoto"),
                                              localized("ChatViewController_toolBarView_Photo")},
                                             options);
  customToolPanel_ = panel;
  inputPanel_->setToolPanel(panel);
  sendMsgText_.clear();
  if (const auto ext = conversation() ? conversation()->ext() : std::nullopt) {
    const auto& draft = (*ext)[kDraftTextKey];
    if (draft.isString() && !draft.stringValue().empty()) panel->addText(draft.stringValue());
  }
  // The stored draft shows exactly once.
  draftShown_ = true;
  visiblePopTipViews_.clear();
  initMenuView();
  if (const auto table = messageTable()) table->setEditing(false);
}

void PublicSrvMenuDecorator::initMenuView() {
  const auto view = pageView();
  if (!view) return;
  const double width = view->bounds().size.width;
  const double height = view->bounds().size.height;
  // The bar starts just below the page's bottom edge, from where switchChatInput slides it up.
  menuView_ = std::make_shared<plat::View>(plat::Rect{{0, height}, {width, kMenuHeight}});
  const bool skinned = !IMBundleManager::imageNamed("config_chat_bg.png").isEmpty();
  if (skinned) {
    // The skin picture begins 8 points above the bar and is 8 points taller, so both end at the
    // same bottom edge.
    auto background = std::make_shared<plat::ImageView>(plat::Rect{{0, -8}, {width, kMenuHeight + 8}});
    background->setImage(IMBundleManager::imageNamed("config_input_bg.png"));
    background->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    background->setBackgroundColor(plat::Color::clearColor());
    menuView_->setBackgroundColor(plat::Color::clearColor());
    menuView_->addSubview(background);
  } else {
    menuView_->setBackgroundColor(skin("color_10"));
  }

  std::weak_ptr<PublicSrvMenuDecorator> weak = menuSelf();
  keyboardButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {kKeyboardButtonWidth, kMenuHeight}});
  keyboardButton_->setImage(IMBundleManager::imageNamed("chat_public_switch_keyboard.png"));
  keyboardButton_->setAutoresizingMask(plat::kFlexibleTopMargin | plat::kFlexibleBottomMargin);
  keyboardButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto decorator = weak.lock()) decorator->switchChatInput();
      },
      plat::kTouchUpInside);
  menuView_->addSubview(keyboardButton_);

  const auto n = static_cast<double>(menuArray_.size());
  // Each item gives up one point for its separating line. With 276 points right of the keyboard
  // button and three items, w is 276 / 3 - 1 = 91 and the lines stand 92 apart.
  const double w = (width - kKeyboardButtonWidth) / n - 1;
  const auto lineColor = skinned ? IMBundleManager::skinColor("public_menu_line_color") : std::nullopt;
  menuButtons_.clear();
  for (std::size_t i = 0; i < menuArray_.size(); ++i) {
    const auto& item = menuArray_[i];
    const auto index = static_cast<double>(i);
    auto line = std::make_shared<plat::View>(
        plat::Rect{{kKeyboardButtonWidth + index * (w + 1), 6}, {1, kMenuHeight - 12}});
    line->setBackgroundColor(lineColor ? *lineColor : skin("color_5"));
    menuView_->addSubview(line);
    auto button = std::make_shared<plat::Button>(plat::Rect{{42.5 + index * (w + 0.5), 0}, {w, kMenuHeight}});
    // Only items with sub-items carry the arrow-style menu images; the others act directly when
    // tapped and show just their title.
    if (!subButtonsOf(item).empty()) {
      button->setImage(IMBundleManager::imageNamed("chat_public_menu_normal.png"));
      button->setImage(IMBundleManager::imageNamed("chat_public_menu_selected.png"), plat::kStateHighlighted);
      button->setImage(IMBundleManager::imageNamed("chat_public_menu_selected.png"), plat::kStateSelected);
    }
    for (const unsigned state : {plat::kStateNormal, plat::kStateHighlighted, plat::kStateSelected})
      button->setTitleColor(skin("color_1"), state);
    button->titleLabel()->setFont(IMBundleManager::fontWithKey("character_5"));
    button->setTitle(textOf(item.name));
    button->setTitle(textOf(item.name), plat::kStateSelected);
    // The image stands right of the title.
    const double imageWidth = button->imageForState(plat::kStateNormal).width();
    const double titleWidth =
        plat::TextMetrics::width(textOf(item.name), IMBundleManager::fontWithKey("character_5"));
    // The insets swap the default order of image and title. With an image 10 wide and a title 40
    // wide, the title moves 10 to the left and the image 40 to the right. Without an image the
    // title does not move.
    button->setTitleEdgeInsets({0, -imageWidth, 0, imageWidth});
    button->setImageEdgeInsets({0, titleWidth, 0, -titleWidth});
    // The button stores this action, so capturing the button strongly would make it own itself and
    // never be freed.
    std::weak_ptr<plat::Button> weakButton = button;
    button->addTarget(
        [weak, weakButton](plat::Control&) {
          const auto decorator = weak.lock();
          const auto tapped = weakButton.lock();
          if (decorator && tapped) decorator->menuBtnClicked(tapped);
        },
        plat::kTouchUpInside);
    menuView_->addSubview(button);
    menuButtons_.push_back(button);
  }
  menuView_->setHidden(true);
  view->addSubview(menuView_);

  // The hint is as wide as its text needs (at least 100): the whole "正在获取数据…" is read.
  const auto hintFont = plat::Font::systemFont(10);
  const std::string hintText = localized("PublicSrvMenuDecorator_EventMessage_data_getting");
  // The label starts at 30, after the spinner, and 10 points remain on its right. A text 45.2 wide
  // is rounded to 46 and raised to 60, giving a hint of 100; one 72.3 wide becomes 73, giving 113.
  const double labelWidth = std::max(60.0, std::ceil(plat::TextMetrics::width(hintText, hintFont)));
  const double hintWidth = 30 + labelWidth + 10;
  // The bar still stands at the page's bottom edge here, so the hint's top lies 70 points above
  // that edge. The flexible top margin keeps this distance when the page's height changes.
  waitingView_ = std::make_shared<plat::View>(
      plat::Rect{{(width - hintWidth) / 2, menuView_->frame().origin.y - 70}, {hintWidth, 20}});
  waitingView_->setAutoresizingMask(plat::kFlexibleTopMargin);
  waitingView_->setBackgroundColor(qyv_colorWithHexString("000000", 0.5));
  waitingView_->layer().setCornerRadius(3);
  waitingView_->setClipsToBounds(true);
  auto spinner = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::White);
  spinner->setFrame({{5, 0}, {20, 20}});
  spinner->startAnimating();
  waitingView_->addSubview(spinner);
  auto label = std::make_shared<plat::Label>(plat::Rect{{30, 0}, {labelWidth, 20}});
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextColor(skin("color_7"));
  label->setFont(hintFont);
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setText(hintText);
  waitingView_->addSubview(label);
  waitingView_->setHidden(true);
  view->addSubview(waitingView_);
}

// --- switching ---

void PublicSrvMenuDecorator::switchChatInput() {
  const auto view = pageView();
  if (!view || !menuView_ || !inputPanel_) return;
  // Everything that belongs to the side being left is closed before the bars move: bubbles, the
  // main panel or keyboard, and the button selection.
  dismissAllPopTipViews();
  if (inputPanel_->mainPanel())
    inputPanel_->hideMainPanel();
  else if (customToolPanel_ && customToolPanel_->isTextViewEditing())
    customToolPanel_->endEditing(true);
  if (currentSelectMenuBtn_) currentSelectMenuBtn_->setSelected(false);
  currentSelectMenuBtn_.reset();

  // The direction is read from the bar's hidden flag, so it must be taken before both bars are
  // unhidden below.
  const bool toMenu = menuView_->isHidden();
  double d;
  if (toMenu) {
    view->bringSubviewToFront(menuView_);
    // currentTopOffset_ is how much taller the tool panel is than the menu bar. If it is 30, the
    // table is adjusted by 30 when the menu comes in and by -30 when the input bar returns.
    d = currentTopOffset_;
  } else {
    view->bringSubviewToFront(inputPanel_);
    d = -currentTopOffset_;
  }
  chatInputViewTopChange(d);
  // Both bars must be visible while they slide past each other; the completion block hides the one
  // that has left.
  menuView_->setHidden(false);
  inputPanel_->setHidden(false);
  const double height = view->bounds().size.height;
  const double toolHeight = customToolPanel_ ? customToolPanel_->frame().size.height : kMenuHeight;
  std::weak_ptr<PublicSrvMenuDecorator> weak = menuSelf();
  plat::View::animate(
      0.3,
      [weak, toMenu, height, toolHeight] {
        const auto decorator = weak.lock();
        if (!decorator) return;
        auto bar = decorator->menuView_->frame();
        auto input = decorator->inputPanel_->frame();
        // The incoming bar ends flush with the page's bottom and the outgoing one just below it.
        // The input bar is placed by the tool panel's height, not by the height of its own frame.
        bar.origin.y = toMenu ? height - bar.size.height : height;
        input.origin.y = toMenu ? height : height - toolHeight;
        decorator->menuView_->setFrame(bar);
        decorator->inputPanel_->setFrame(input);
      },
      [weak, toMenu](bool) {
        const auto decorator = weak.lock();
        if (!decorator) return;
        decorator->menuView_->setHidden(!toMenu);
        decorator->inputPanel_->setHidden(toMenu);
      });
}

void PublicSrvMenuDecorator::onClickHideButton(plat::Button& /*button*/) {
  switchChatInput();
}

void PublicSrvMenuDecorator::chatInputViewTopChange(double difference) {
  if (difference == 0) return;
  // The offset is stored for the next switch, while the table moves by the difference passed in. A
  // difference of zero changes neither.
  currentTopOffset_ = (customToolPanel_ ? customToolPanel_->frame().size.height : kMenuHeight) - kMenuHeight;
  adjustTableForTopChange(difference);
}

// --- items ---

long PublicSrvMenuDecorator::indexOfMenuBtnClicked(const plat::Button& button) const {
  // The button is matched to its item by title, and the first item with that name is taken. The
  // result -1 makes currentItem return null.
  const std::string title = button.titleForState(plat::kStateNormal);
  for (std::size_t i = 0; i < menuArray_.size(); ++i)
    if (textOf(menuArray_[i].name) == title) return static_cast<long>(i);
  return -1;
}

// The pointer refers into menuArray_, so it must not be kept beyond a call that could load a new
// menu. An index out of range, -1 included, gives null.
const PublicAccountMenuInfo* PublicSrvMenuDecorator::currentItem() const {
  if (currentSelectMenuIndex_ < 0 || static_cast<std::size_t>(currentSelectMenuIndex_) >= menuArray_.size())
    return nullptr;
  return &menuArray_[static_cast<std::size_t>(currentSelectMenuIndex_)];
}

void PublicSrvMenuDecorator::menuBtnClicked(const plat::ButtonPtr& button) {
  dismissAllPopTipViews();
  // A second tap on the button whose bubble is open only closes it; the bubble is already
  // dismissed above, so just the selection is left to clear.
  if (button == currentSelectMenuBtn_) {
    currentSelectMenuBtn_.reset();
    button->setSelected(false);
    return;
  }
  // Set before the table is built, because the table's data source finds its rows through this
  // index.
  currentSelectMenuIndex_ = indexOfMenuBtnClicked(*button);
  if (currentSelectMenuBtn_) currentSelectMenuBtn_->setSelected(false);
  currentSelectMenuBtn_.reset();
  // A button whose title names no item does nothing.
  const auto* item = currentItem();
  if (!item) return;
  if (subButtonsOf(*item).empty()) return processClickMenu(*item);

  button->setSelected(true);
  currentSelectMenuBtn_ = button;
  // Forty points of room are added to the widest name, so a widest name of 80 gives a table 120
  // wide. The height is exactly the sum of the rows, which is why scrolling can be turned off.
  const double width = widthOfSubMenuTableView(*item) + 40;
  subMenuTable_ = std::make_shared<plat::TableView>(
      plat::Rect{{0, 0}, {width, static_cast<double>(subButtonsOf(*item).size()) * kSubMenuRowHeight}});
  subMenuTable_->setDataSource(std::weak_ptr<plat::TableViewDataSource>(self()));
  subMenuTable_->setDelegate(std::weak_ptr<plat::TableViewDelegate>(self()));
  subMenuTable_->setBackgroundColor(plat::Color::clearColor());
  subMenuTable_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  subMenuTable_->setScrollEnabled(false);
  auto bubble = plat::PopTipView::create(subMenuTable_);
  bubble->setBackgroundColor(skin("color_7"));
  bubble->borderColor = skin("color_8");
  bubble->cornerRadius = 0.5;
  bubble->borderWidth = 0.5;
  bubble->hasShadow = true;
  bubble->pointerSize = 8;
  bubble->maxWidth = width;
  bubble->setDelegate(std::weak_ptr<plat::PopTipViewDelegate>(self()));
  bubble->presentPointingAtView(button, pageView(), true);
  // Bubbles have to be recorded here: dismissAllPopTipViews closes only those in the list, and
  // popTipViewWasDismissedByUser uses it to tell them from the base class's.
  visiblePopTipViews_.push_back(bubble);
}

// Measures with the same font that cellForRow gives the labels; changing one without the other
// would make the names no longer fit the bubble.
double PublicSrvMenuDecorator::widthOfSubMenuTableView(const PublicAccountMenuInfo& item) const {
  double widest = 0;
  const auto font = IMBundleManager::fontWithKey("character_4");
  for (const auto& sub : subButtonsOf(item))
    widest = std::max(widest, plat::TextMetrics::width(textOf(sub.name), font));
  return widest;
}

void PublicSrvMenuDecorator::processClickMenu(const PublicAccountMenuInfo& item) {
  const auto page = controller();
  // An address takes precedence: an item that has one opens it, and sends no event message even if
  // it also has a type and key.
  if (!textOf(item.url).empty()) {
    CommonMethods::goPageWithContext(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(page)}}),
                                     textOf(item.url));
    return;
  }
  // Tested before the hint is shown, so a tap without a network starts no wait that nothing could
  // answer.
  if (!CommonMethods::isNetworkAvaible(false)) {
    toast(localized("PublicSrvMenuDecorator_Network_Disconnect"));
    return;
  }
  if (waitingView_) {
    // One watch is registered on the first event tap and serves all later ones; the destructor
    // removes it.
    if (!answerWatch_ && conversation()) {
      answerWatch_ = std::make_shared<AnswerWatch>(menuSelf(), conversation()->conversationID());
      conversation()->addConversationObserver(answerWatch_);
    }
    waitingView_->setHidden(false);
    // Each tap gets its own number, so an older timer cannot end a newer wait. After taps 1 and 2,
    // the timer of tap 1 finds waitingTap_ at 2 and does nothing; the timer of tap 2 hides the
    // hint. If an answer has already hidden it, hiding it again has no effect.
    const std::uint64_t tap = ++waitingTap_;
    std::weak_ptr<PublicSrvMenuDecorator> weak = menuSelf();
    plat::DispatchQueue::main()->after(
        std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kWaitingSeconds)),
        [weak, tap] {
          if (const auto self = weak.lock(); self && self->waitingTap_ == tap) self->hideWaitingHint();
        });
  }
  // Sent last, so the watch is already registered when a failure or an answer is reported.
  if (messageStrategy()) messageStrategy()->sendEventMessage(textOf(item.type), textOf(item.key));
}

void PublicSrvMenuDecorator::hideWaitingHint() {
  if (waitingView_) waitingView_->setHidden(true);
}

void PublicSrvMenuDecorator::dismissAllPopTipViews() {
  while (!visiblePopTipViews_.empty()) {
    const auto bubble = visiblePopTipViews_.front();
    // Taken off the list before it is dismissed, so the loop ends whatever dismissing does, and a
    // callback made meanwhile does not find this bubble here.
    visiblePopTipViews_.erase(visiblePopTipViews_.begin());
    bubble->dismissAnimated(true);
  }
}

void PublicSrvMenuDecorator::popTipViewWasDismissedByUser(plat::PopTipView& view) {
  const auto found = std::find_if(visiblePopTipViews_.begin(), visiblePopTipViews_.end(),
                                  [&](const auto& bubble) { return bubble.get() == &view; });
  // A bubble missing from the list was not opened by menuBtnClicked, so the base class handles it.
  if (found == visiblePopTipViews_.end()) return ChatInputDecorator::popTipViewWasDismissedByUser(view);
  visiblePopTipViews_.erase(found);
  currentSelectMenuBtn_.reset();
}

// --- the table tap, gestures and text ---

bool PublicSrvMenuDecorator::gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) {
  // While a menu bubble is open, any recognizer asked about here may begin, without the base class
  // being consulted.
  if (!visiblePopTipViews_.empty()) return true;
  return ChatInputDecorator::gestureRecognizerShouldBegin(recognizer);
}

void PublicSrvMenuDecorator::handleSingleFingerEvent() {
  // Closing the bubbles does not touch the button, so its selection is cleared separately;
  // otherwise the next tap on it would count as closing rather than opening.
  dismissAllPopTipViews();
  if (currentSelectMenuBtn_) currentSelectMenuBtn_->setSelected(false);
  currentSelectMenuBtn_.reset();
  dismissKeyBoard();
}

void PublicSrvMenuDecorator::chatInputViewSendMsg(const std::string& message) {
  scrollMessagesToBottom();
  if (messageStrategy()) messageStrategy()->sendTextMessage(message);
}

void PublicSrvMenuDecorator::chatInputMessageDidChanged(const std::string& text) {
  sendMsgText_ = text;
}

// --- the sub-menu table ---

long PublicSrvMenuDecorator::numberOfRows(plat::TableView& table, long section) {
  // This object answers for more than one table, so each table method compares addresses first and
  // passes any table but the current sub-menu's to the base class.
  if (&table != subMenuTable_.get()) return ChatInputDecorator::numberOfRows(table, section);
  const auto* item = currentItem();
  return item ? static_cast<long>(subButtonsOf(*item).size()) : 0;
}

std::optional<double> PublicSrvMenuDecorator::heightForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  if (&table != subMenuTable_.get()) return ChatInputDecorator::heightForRow(table, indexPath);
  return kSubMenuRowHeight;
}

plat::TableViewCellPtr PublicSrvMenuDecorator::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (&table != subMenuTable_.get()) return ChatInputDecorator::cellForRow(table, indexPath);
  const double width = table.frame().size.width;
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "SubMenuIdentifier");
  auto label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {width, kSubMenuRowHeight}});
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setFont(IMBundleManager::fontWithKey("character_4"));
  label->setTextColor(skin("color_1"));
  const auto* item = currentItem();
  // The conversion to an unsigned type turns a negative row into a huge number, so the single
  // upper-bound test below covers both ends.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (item && row < subButtonsOf(*item).size()) label->setText(textOf(subButtonsOf(*item)[row].name));
  cell->contentView()->addSubview(label);
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 43.5}, {width, 0.5}});
  line->setBackgroundColor(skin("color_8"));
  line->setTag(kQuickReplyLineTag);
  // The last row has no line beneath it: with three sub-items, row 2 gives 2 + 1 == 3 and the line
  // is hidden.
  line->setHidden(item && row + 1 == subButtonsOf(*item).size());
  cell->contentView()->addSubview(line);
  cell->setBackgroundColor(skin("color_7"));
  return cell;
}

void PublicSrvMenuDecorator::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (&table != subMenuTable_.get()) return ChatInputDecorator::didSelectRow(table, indexPath);
  const auto* item = currentItem();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (!item || row >= subButtonsOf(*item).size()) return;
  // Copied rather than referenced, so the choice stays valid whatever happens to menuArray_ while
  // the bubble closes and the item is processed.
  const PublicAccountMenuInfo chosen = subButtonsOf(*item)[row];
  dismissAllPopTipViews();
  if (currentSelectMenuBtn_) currentSelectMenuBtn_->setSelected(false);
  currentSelectMenuBtn_.reset();
  // Runs after the bubble and selection are cleared, so the bar is back at rest before a page
  // opens or the hint appears. A chosen sub-item acts at once; sub-items of its own are not looked
  // at.
  processClickMenu(chosen);
}
