/*
 * Runs the detail page of one public account: header, rows and the follow or unfollow button. Taps
 * and confirmed alerts call the view model, and most results come back as changes of its observed
 * keys, which refresh the header, the buttons and the rows. The table's questions are passed to
 * the cell handler, which works on copies of the model's state, so a reaction has to update those
 * copies before it reloads the table. Text messages share one HUD, while the no-disturb wait has
 * its own.
 */
#include "im/ui/publicaccount/PublicAccountDetailViewController.h"

#include <chrono>

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/publicaccount/PublicAccountDetailCellHandler.h"
#include "im/ui/publicaccount/PublicAccountDetailViewModel.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

plat::Duration seconds(double s) {
  // The cast allows fractions of a second, dropping whatever is finer than the target type can
  // hold.
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

plat::Color skinColor(const std::string& key, const std::string& fallback) {
  // The fallback colour is looked up on every call, even when the skin has its own.
  return IMBundleManager::skinColor(key).value_or(IMBundleManager::colorWithKey(fallback));
}

plat::Image stretched(const std::string& name) {
  // The outer 4 on each side keep their shape while the middle stretches, so one small picture can
  // fill a wide button.
  return zxu_stretchableImageWithCapInsets(IMBundleManager::imageNamed(name), {4, 4, 4, 4});
}

}  // namespace

std::shared_ptr<PublicAccountDetailViewController> PublicAccountDetailViewController::create() {
  // self() needs the page to be owned by a shared pointer, so it has to be created this way and
  // not on the stack.
  return std::make_shared<PublicAccountDetailViewController>();
}

PublicAccountDetailViewController::~PublicAccountDetailViewController() {
  observer_.unobserveAll();
}

const plat::SelectorTable& PublicAccountDetailViewController::classSelectors() {
  // Built once, on the first call, and shared by all pages of this class. The cast inside is
  // unchecked, so the table may be used only with objects of this class.
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<PublicAccountDetailViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Gives the base class's shared pointer as this type. It works only while a shared pointer owns
// the page, so neither the constructor nor the destructor may call it.
std::shared_ptr<PublicAccountDetailViewController> PublicAccountDetailViewController::self() {
  return std::static_pointer_cast<PublicAccountDetailViewController>(
      plat::ViewController::shared_from_this());
}

void PublicAccountDetailViewController::setPublicAccountInfo(const IPublicAccountInfoPtr& info) {
  // viewDidLoad ties the handler and the observers to the model held at that time, so the account
  // should be set before the view loads.
  setViewModel(PublicAccountDetailViewModel::initWithPublicAccountInfo(info));
}

IPublicAccountInfoPtr PublicAccountDetailViewController::publicAccountInfo() const {
  // Null before a model exists, and whenever the model has no account.
  return viewModel_ ? viewModel_->publicAccount() : nullptr;
}

void PublicAccountDetailViewController::viewDidLoad() {
  // Without an account set beforehand the page runs on an empty model, so the code below can use
  // viewModel_ without a check.
  if (!viewModel_) viewModel_ = PublicAccountDetailViewModel::create();
  buildViews();
  // Comes after buildViews because the reactions use the table, the labels and the handler.
  observeViewModel();
  configureHeadDataWithPublicInfo(viewModel_->publicAccount());
  configureUIForSubscribedState();
}

void PublicAccountDetailViewController::buildViews() {
  cellHandler_ = std::make_shared<PublicAccountDetailCellHandler>(self(), nullptr);
  // The page owns the handler and the handler owns these blocks; strong pointers would keep the
  // page alive in a cycle.
  std::weak_ptr<PublicAccountDetailViewController> weak = self();
  cellHandler_->updateNoDisturb = [weak](bool noDisturb) {
    const auto page = weak.lock();
    if (!page) return;
    // Put up before the request, so that the reaction to isSettingNoDisturb finds it even if the
    // request ends at once. It is not kept in hud_, which belongs to the text messages.
    plat::ProgressHUD::showHUDAddedTo(page->view(), true);
    page->viewModel_->updateNoDisturb(noDisturb);
  };
  cellHandler_->onClearHistoryMsg = [weak] {
    if (const auto page = weak.lock()) page->showClearHistoryAlert();
  };
  cellHandler_->reloadRows = [weak] {
    if (const auto page = weak.lock(); page && page->pspTableView_) page->pspTableView_->reloadData();
  };
  // The first copies of the model's state. They are set before the table gets its data source,
  // since the row count depends on isSubscribed.
  cellHandler_->conversation = viewModel_->getConversation();
  cellHandler_->isNoDisturb = viewModel_->isNoDisturb();
  cellHandler_->isSubscribed = viewModel_->isSubscribed();

  pspTableView_ = std::make_shared<plat::TableView>(view()->bounds(), plat::TableView::Style::Plain);
  pspTableView_->setAutoresizingMask(plat::kFlexibleSize);
  pspTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  pspTableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  pspTableView_->setDataSource(self());
  pspTableView_->setDelegate(self());
  pspTableView_->setTableHeaderView(buildHeader());
  pspTableView_->setTableFooterView(buildFooter());
  view()->addSubview(pspTableView_);
}

plat::ViewPtr PublicAccountDetailViewController::buildHeader() {
  const double width = view()->bounds().width();
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  header->setBackgroundColor(skinColor("public_detail_headview_color", "color_14"));
  // The circle and the avatar share a centre: 15 + 67.5 and 20 + 62.5 are both 82.5 from the top.
  // That leaves a ring 5 wide around the avatar. The corner radius is half of 135, which makes the
  // view round.
  auto circle = std::make_shared<plat::View>(plat::Rect{{(width - 135) / 2, 15}, {135, 135}});
  circle->setBackgroundColor(skinColor("public_detail_circle_color", "color_6"));
  circle->setAlpha(0.33);
  circle->layer().setCornerRadius(67.5);
  header->addSubview(circle);
  pspAvatarView_ = std::make_shared<CircleAvatarView>(plat::Rect{{(width - 125) / 2, 20}, {125, 125}});
  header->addSubview(pspAvatarView_);
  pspNameLabel_ = std::make_shared<plat::Label>();
  // Takes only the size from the themed font; the face is the plain system font.
  pspNameLabel_->setFont(
      plat::Font::systemFont(IMBundleManager::fontWithKey("character_thick_2").pointSize()));
  pspNameLabel_->setTextColor(IMBundleManager::colorWithKey("color_7"));
  pspNameLabel_->setTextAlignment(plat::TextAlignment::Center);
  header->addSubview(pspNameLabel_);
  authImageView_ = std::make_shared<plat::ImageView>();
  authImageView_->setImage(
      plat::Image::named("ios_psp_auth_public.png", IMBundleManager::instance().getIMBundle()));
  header->addSubview(authImageView_);
  pspAppIdLabel_ = std::make_shared<plat::Label>();
  pspAppIdLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  pspAppIdLabel_->setTextColor(IMBundleManager::colorWithKey("color_7"));
  pspAppIdLabel_->setTextAlignment(plat::TextAlignment::Center);
  // Stays hidden until configureHeadDataWithPublicInfo has asked the model whether the number may
  // be shown.
  pspAppIdLabel_->setHidden(true);
  header->addSubview(pspAppIdLabel_);
  const double hairline = 1 / plat::Screen::main().scale();
  auto line = std::make_shared<plat::View>(plat::Rect{{0, kHeaderHeight - hairline}, {width, hairline}});
  line->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  header->addSubview(line);
  return header;
}

plat::ViewPtr PublicAccountDetailViewController::buildFooter() {
  const double width = plat::Screen::main().bounds().width();
  auto footer = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kFooterHeight}});
  // Makes one footer button and adds it to the footer. Both buttons get the same frame, so just
  // one of them may show at a time; configureUIForSubscribedState sees to that.
  const auto button = [&](const std::string& normal, const std::string& pressed, const std::string& title,
                          void (PublicAccountDetailViewController::*action)()) {
    auto b = std::make_shared<plat::Button>(plat::Rect{{10, 30}, {std::max(0.0, width - 20), 42}});
    b->setTitleColor(IMBundleManager::colorWithKey("color_7"));
    b->titleLabel()->setFont(IMBundleManager::fontWithKey("character_4"));
    b->setBackgroundImage(stretched(normal));
    b->setBackgroundImage(stretched(pressed), plat::kStateHighlighted);
    b->setTitle(title);
    b->addTarget(self(), action, plat::kTouchUpInside);
    footer->addSubview(b);
    return b;
  };
  subscribedfooterButton_ =
      button("general_button_bluebutton_normal.png", "general_button_bluebutton_pressed.png",
             viewModel_->subscribedButtonTitle(), &PublicAccountDetailViewController::subscribeButtonClicked);
  unsubscribedfooterButton_ = button(
      "general_button_redbutton_normal.png", "general_button_redbutton_pressed.png",
      viewModel_->unsubscribedButtonTitle(), &PublicAccountDetailViewController::unsubscribeButtonClicked);
  return footer;
}

void PublicAccountDetailViewController::observeViewModel() {
  std::weak_ptr<PublicAccountDetailViewController> weak = self();
  // Ties one key of the model to a reaction. The page is held weakly, so a change that arrives
  // after the page is gone is dropped, and each reaction can rely on a live page.
  const auto on = [&](const char* key, std::function<void(PublicAccountDetailViewController&)> reaction) {
    observer_.observe(viewModel_, key, plat::kObserveNew, [weak, reaction](const plat::KeyValueChange&) {
      if (const auto page = weak.lock()) reaction(*page);
    });
  };
  // The rows are reloaded as well as the header, because the description row shows the account's
  // text and its height follows from it.
  on("publicAccount", [](PublicAccountDetailViewController& page) {
    page.configureHeadDataWithPublicInfo(page.viewModel_->publicAccount());
    page.pspTableView_->reloadData();
  });
  // Follows the model's value rather than the button's callback, so the page changes in the same
  // way whatever caused the change.
  on("isSubscribed", [](PublicAccountDetailViewController& page) {
    if (page.viewModel_->isSubscribed())
      page.handleSubscribeSucceed();
    else
      page.handleUnsubscribeSucceed();
  });
  on("isNoDisturb", [](PublicAccountDetailViewController& page) {
    // The copy is set first, since the reload builds the switch row from the handler and not from
    // the model.
    page.cellHandler_->isNoDisturb = page.viewModel_->isNoDisturb();
    page.pspTableView_->reloadData();
  });
  on("isSettingNoDisturb", [](PublicAccountDetailViewController& page) {
    // Only the end of the request matters here; its start is already shown by the HUD that the
    // updateNoDisturb block put up. That HUD is looked up on the view, and the last in the list is
    // hidden.
    if (page.viewModel_->isSettingNoDisturb()) return;
    const auto huds = plat::ProgressHUD::allHUDsForView(page.view());
    if (!huds.empty()) huds.back()->hide(true);
  });
  on("followNumber", [](PublicAccountDetailViewController& page) {
    page.configureHeadDataWithPublicInfo(page.viewModel_->publicAccount());
  });
  on("errorMessage", [](PublicAccountDetailViewController& page) {
    // A change to no message shows nothing.
    if (const auto& message = page.viewModel_->errorMessage()) page.showToast(*message, true);
  });
}

// Fills the header and then lays it out, as the frames depend on the new texts. A null account
// gives an empty name and no badge.
void PublicAccountDetailViewController::configureHeadDataWithPublicInfo(const IPublicAccountInfoPtr& info) {
  pspAvatarView_->setOfficialAccountAvatarWith(info ? info->avatarUserInfo() : std::nullopt, 120);
  pspNameLabel_->setText(info ? info->name().value_or("") : "");
  authImageView_->setHidden(!(info && info->isAuth()));
  const plat::Value& number = viewModel_->followNumber();
  // A null number is put in as empty text, so the line never shows a printed null.
  pspAppIdLabel_->setText(plat::formatText(text("PublicAccountAddSearchCell_attention_member_number"),
                                           {number.isNull() ? std::string() : number.description()}));
  pspAppIdLabel_->setHidden(!viewModel_->followNumberIsVisible());
  // The name centred 10 below the avatar, the badge 5 right of it, the follower line 5 below.
  const double width = view()->bounds().width();
  const double nameTop = pspAvatarView_->frame().maxY() + 10;
  // Each frame starts from the one before, so the order counts. In a view 320 wide a name 100 wide
  // starts at x 110 and y 155, and the badge at x 215.
  const plat::Size nameSize = pspNameLabel_->sizeThatFits({width - 40, 1000});
  // A longer name stops at the width less 40, which is 280 of 320, leaving 20 on both sides.
  const double nameWidth = std::min(nameSize.width, std::max(0.0, width - 40));
  pspNameLabel_->setFrame(
      {{(width - nameWidth) / 2, nameTop}, {nameWidth, pspNameLabel_->font().lineHeight()}});
  const plat::Size badge{authImageView_->image().width(), authImageView_->image().height()};
  authImageView_->setFrame({{pspNameLabel_->frame().maxX() + 5, nameTop}, badge});
  const double lineTop = pspNameLabel_->frame().maxY() + 5;
  pspAppIdLabel_->setFrame({{0, lineTop}, {width, pspAppIdLabel_->font().lineHeight()}});
}

// Sets the title and shows one of the two footer buttons. It needs the footer built, so it comes
// after buildViews.
void PublicAccountDetailViewController::configureUIForSubscribedState() {
  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"title_item", plat::Value::dictionary(
                              {{"text", text("PublicAccountDetailViewController_the_public_info")}})}}));
  const bool followed = viewModel_->isSubscribed();
  unsubscribedfooterButton_->setHidden(!followed);
  subscribedfooterButton_->setHidden(followed);
}

void PublicAccountDetailViewController::handleSubscribeSucceed() {
  // Takes down the waiting text that subscribeButtonClicked left standing.
  hideToast();
  configureUIForSubscribedState();
  // Both copies have to be current before the reload: the count goes from one row to six, and the
  // top switch reads the conversation.
  cellHandler_->isSubscribed = true;
  cellHandler_->conversation = viewModel_->getConversation();
  pspTableView_->reloadData();
}

void PublicAccountDetailViewController::handleUnsubscribeSucceed() {
  hideToast();
  const auto info = viewModel_->publicAccount();
  // An enterprise account's page stays open and drops back to the single description row with the
  // follow button. Any other account's page closes after a delay.
  if (info && info->isEnterpriseisAccount()) {
    configureUIForSubscribedState();
    cellHandler_->isSubscribed = false;
    cellHandler_->conversation = viewModel_->getConversation();
    pspTableView_->reloadData();
    return;
  }
  // Set once and never cleared here, so a second change to not followed does not schedule a second
  // close.
  if (hasCloseView_) return;
  hasCloseView_ = true;
  std::weak_ptr<PublicAccountDetailViewController> weak = self();
  plat::DispatchQueue::main()->after(seconds(kCloseDelay), [weak] {
    // If the user has already left and the page is freed, nothing is closed.
    if (const auto page = weak.lock())
      PublicAccountCoordinatingController::sharedInstance()
          .closePublicAccountDetailViewControllerForUnSubscribeWithNavc(page->navigationController());
  });
}

void PublicAccountDetailViewController::viewWillAppear(bool) {
  // Opens the page's log entry; viewWillDisappear ends it under the same name, so the two have to
  // stay a pair.
  IMTrackEventManager::beginLogPageView(className());
}

void PublicAccountDetailViewController::viewWillDisappear(bool) {
  IMTrackEventManager::endLogPageView(className());
}

// Also reached by name through the selector table, so renaming it does not change the key used
// there.
void PublicAccountDetailViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kDataEvent, "返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

void PublicAccountDetailViewController::subscribeButtonClicked() {
  // Stays up until an answer comes: success hides it, and a failure replaces it with the error
  // text.
  showToast(viewModel_->subscribingText(), false);
  std::weak_ptr<PublicAccountDetailViewController> weak = self();
  viewModel_->subscribePublicAccountWithSuccessBlock(
      [weak](const IPublicAccountInfoPtr&) {
        const auto page = weak.lock();
        if (!page) return;
        page->hideToast();
        // The chat opens after a short delay. The page is looked up again when it ends, so leaving
        // in the meantime cancels the opening, and the account is read from the model at that
        // moment.
        plat::DispatchQueue::main()->after(seconds(kOpenChatDelay), [weak] {
          const auto later = weak.lock();
          if (!later) return;
          PublicAccountCoordinatingController::sharedInstance()
              .openPublicAccountConversationViewControllerWithPulbicAccount(
                  later->viewModel_->publicAccount(), true, later->navigationController());
        });
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) page->showToast(imsdkErrorDescription(error), true);
      });
}

// Only asks. The request is sent from clickedButtonAtIndex once the alert is confirmed, and the
// tag tells that method which alert was answered.
void PublicAccountDetailViewController::unsubscribeButtonClicked() {
  IMTrackEventManager::trackingEventName(kDataEvent, "取消关注");
  const auto info = viewModel_->publicAccount();
  // A missing account or name leaves an empty place in the question.
  auto alert = std::make_shared<plat::AlertView>(
      text("Common_msg_Title"),
      plat::formatText(viewModel_->unsubscribingAlertText(), {info ? info->name().value_or("") : ""}),
      text("PublicAccountDetailViewController_no_I_think_again"),
      std::vector<std::string>{text("PublicAccountDetailViewController_yes_I_want_to_cancel")});
  alert->setTag(kUnsubscribeAlertTag);
  alert->setDelegate(self());
  alert->show();
}

void PublicAccountDetailViewController::showClearHistoryAlert() {
  auto alert = std::make_shared<plat::AlertView>(
      "", text("PublicAccountDetailViewController_are_you_sure_to_clear_chat_records"),
      text("Common_msg_Cancel"), std::vector<std::string>{text("Common_msg_Confirm")});
  alert->setTag(kClearHistoryAlertTag);
  alert->setDelegate(self());
  alert->show();
}

// Answers both alerts, told apart by tag. Each has one button besides cancel, and index 1 is that
// button, so any other index means no.
void PublicAccountDetailViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  std::weak_ptr<PublicAccountDetailViewController> weak = self();
  if (alert.tag() == kClearHistoryAlertTag) {
    if (index != 1) {
      IMTrackEventManager::trackingEventName(kDataEvent, "取消清除聊天记录");
      return;
    }
    IMTrackEventManager::trackingEventName(kDataEvent, "确定清除聊天记录");
    viewModel_->clearMessageHistoryWithCompletion([weak](bool success) {
      const auto page = weak.lock();
      // Only success is announced from this block; a false result shows nothing here.
      if (page && success)
        page->showToast(text("PublicAccountDetailViewController_clear_chat_records_success"), true);
    });
    return;
  }
  if (alert.tag() != kUnsubscribeAlertTag || index != 1) return;
  // Left standing without a time limit. handleUnsubscribeSucceed hides it when the model's state
  // changes, or the error text takes its place.
  showToast(viewModel_->unsubscribingText(), false);
  viewModel_->unsubscribePublicAccountWithSuccessBlock(
      [weak](std::optional<std::uint64_t>) {
        const auto page = weak.lock();
        // Leaving an account also takes its conversation out of no-disturb, when it has one.
        if (page && page->viewModel_->accountConversation()) page->viewModel_->updateNoDisturb(false);
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) page->showToast(imsdkErrorDescription(error), true);
      });
}

void PublicAccountDetailViewController::showToast(const std::string& message, bool autoHide) {
  // Takes down the last message first, so two texts do not lie over each other.
  hideToast();
  hud_ = plat::ProgressHUD::showHUDAddedTo(view(), true);
  hud_->setMode(plat::ProgressHUD::Mode::Text);
  hud_->setDetailsLabelText(message);
  // Without autoHide the message stays until hideToast or the next showToast, so such a caller
  // needs a path that ends it.
  if (autoHide) hud_->hide(true, kToastSeconds);
}

void PublicAccountDetailViewController::hideToast() {
  // Null until the first message has been shown.
  if (hud_) hud_->hide(true);
}

long PublicAccountDetailViewController::numberOfRows(plat::TableView& table, long section) {
  // The model's account is wrapped as the row's data here and unwrapped by the handler. It is read
  // anew for each question, so a reload sees the current account.
  return cellHandler_->numberOfRowsInSection(table, section, publicAccountRow(viewModel_->publicAccount()));
}

std::optional<double> PublicAccountDetailViewController::heightForRow(plat::TableView& table,
                                                                      plat::IndexPath indexPath) {
  return cellHandler_->heightForRowAtIndexPath(table, indexPath,
                                               publicAccountRow(viewModel_->publicAccount()));
}

plat::TableViewCellPtr PublicAccountDetailViewController::cellForRow(plat::TableView& table,
                                                                     plat::IndexPath indexPath) {
  return cellHandler_->cellForRowAtIndexPath(table, indexPath, publicAccountRow(viewModel_->publicAccount()));
}

void PublicAccountDetailViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  cellHandler_->didSelectRowAtIndexPath(table, indexPath, publicAccountRow(viewModel_->publicAccount()));
}

void PublicAccountDetailViewController::viewDidLayoutSubviews() {
  plat::ViewController::viewDidLayoutSubviews();
  // A layout pass may come before viewDidLoad has made the table.
  if (pspTableView_) core_insetBelowNavigationBar(*this, *pspTableView_);
}
