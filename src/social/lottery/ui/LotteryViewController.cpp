/*
 * Runs one draw at a time, from loading the board to settling the claim. viewWillAppear decides on
 * the back button before the first layout builds the subviews, which starts the board request;
 * viewDidAppear asks for the draws left. doBeginLottery locks the page, and the answer steers the
 * light to a cell and fires the claim event at once. The user's claim and the outside return can
 * thus come in either order, and dealWithClaimPrizeReturn acts when both are there. Services are
 * called in background blocks that work on copied values; their answers update the page's fields.
 */
#include "social/lottery/ui/LotteryViewController.h"

#include <chrono>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/ProgressHUD.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "social/lottery/ui/LTLotteryListViewController.h"
#include "social/lottery/ui/LTPageSupport.h"
#include "social/lottery/ui/LTUserRecordViewController.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

// These are lookup keys, not texts: each goes through LTUtil::localizedString before it is shown.
constexpr const char* kTitleKey = "LotteryViewController_Title";
constexpr const char* kNoJackpotKey = "LotteryViewController_Alert_Msg_NoJackpot";
constexpr const char* kTimeErrorKey = "LotteryViewController_Alert_Msg_GetLotteryTimeError";
constexpr const char* kNoTimesKey = "LotteryViewController_Alert_Msg_NoLotteryTimes";
constexpr const char* kNotMatchKey = "LotteryViewController_Alert_Msg_NotMatchPrizeComb";
constexpr const char* kNoCultivateKey = "LotteryViewController_Alert_NoCultivateSystem";
constexpr const char* kGetFailKey = "LotteryViewController_Alert_GetFail";
constexpr const char* kRecordTitleKey = "LotteryViewController_Button_Title_MyLotteryRecord";
constexpr const char* kWaitForSendKey = "LTLotteryResultView_Alert_Msg_WaitForSend";
constexpr const char* kConfirmKey = "LTLotteryResultView_Alert_Button_Title_Confirm";
constexpr const char* kPrizeGetKey = "LTLotteryResultView_Prize_Get";

// Turns an unset error into none, so that parseError can tell "no prize and no error" from a real
// failure.
std::optional<plat::Error> errorOf(const plat::Error& error) {
  return error ? std::optional<plat::Error>(error) : std::nullopt;
}

// The service's own code, taken from the extra info in the error's userInfo. Errors without that
// info give an empty string, which matches no code the page tests for.
std::string serverCode(const plat::Error& error) {
  if (const auto info = error.userInfo[VXRURLStatusCodeNo2xxErrorKey].as<VXRExtraErrorInfo>())
    return info->code;
  return "";
}

std::shared_ptr<KQPComponentBase> lotteryComponent() {
  return KQPWendel::instance()->getComponent(LTUtil::kComponentId);
}

// Reads a setting of the lottery component that can replace a built-in image or title. A missing
// component and a value that is not a string both give an empty string, which callers take as "use
// the default".
std::string propertyText(const std::string& name) {
  const auto component = lotteryComponent();
  if (!component) return "";
  const plat::Value value = component->getProperty(name);
  return value.isString() ? value.stringValue() : "";
}

// The text of a claim: the prize's own description, else the got-it text with its name.
std::string prizeGotText(const LTPrize& prize) {
  if (!zxu_stringIsEmpty(prize.receiveDescription)) return prize.receiveDescription;
  return plat::formatText(LTUtil::localizedString(kPrizeGetKey), {prize.prizeName});
}

// Accepts flags sent as booleans or as numbers: true and 1 both count as set, false and 0 do not.
bool truthy(const plat::Value& value) {
  return value.isBool() ? value.boolValue() : value.integerValue() != 0;
}

}  // namespace

// The observers hold the page weakly and so don't keep it alive, but their registrations would
// outlast it unless each token is given back here.
LotteryViewController::~LotteryViewController() {
  if (marquee_) marquee_->stopTimer();
  const auto center = plat::NotificationCenter::defaultCenter();
  for (const auto token : observers_)
    center->removeObserver(token);
}

// Needs the page to be owned by a shared_ptr already, so it can't be used in the constructor or
// the destructor.
std::shared_ptr<LotteryViewController> LotteryViewController::self() {
  return std::static_pointer_cast<LotteryViewController>(shared_from_this());
}

void LotteryViewController::viewDidLoad() {
  LTBaseViewController::viewDidLoad();
  setTitle(LTUtil::localizedString(kTitleKey));
  view()->setAutoresizesSubviews(false);
  isFirstLoadLotteryCount_ = true;
  isFirstLoadView_ = true;
  // Remembered here because viewWillAppear hides the bar; read any later, the value would be the
  // page's own doing. viewWillDisappear puts it back when the page leaves.
  if (const auto navigation = navigationController())
    beforeNavHiddenStatus_ = navigation->isNavigationBarHidden();

  const std::weak_ptr<LotteryViewController> weak = self();
  const auto center = plat::NotificationCenter::defaultCenter();
  // Posted on whichever thread the claim return came; handled on the main queue.
  observers_.push_back(
      center->addObserver(kClaimPrizeReturnNotification, [weak](const plat::Notification& notification) {
        // Copied out of the notification, since the block on the main queue runs after this
        // callback may have returned.
        const plat::Value param = notification.object;
        plat::DispatchQueue::main()->async([weak, param] {
          if (const auto page = weak.lock()) page->handleNotify_claimPrizeReturn(param);
        });
      }));
  observers_.push_back(center->addObserver(
      plat::Reachability::kDidChangeNotification,
      [weak](const plat::Notification& notification) {
        const auto page = weak.lock();
        if (!page) return;
        const auto status = notification.userInfo[plat::Reachability::kStatusKey].integerValue();
        // A network change reloads only a page whose board never loaded. jackpotId_ stays 0 until
        // a jackpot with items arrives, so a loaded board is not fetched again.
        if ((status == 1 || status == 2) && page->jackpotId_ == 0) {
          page->requestJackpot();
          page->requestLotteryCount();
        }
      },
      plat::DispatchQueue::main()));
}

void LotteryViewController::viewWillAppear(bool animated) {
  LTBaseViewController::viewWillAppear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  const double width = view()->bounds().width();
  // As the only controller on the stack the page has nothing to go back to: the back button is
  // hidden and the marquee takes the full width. On the first appearance neither view exists yet,
  // hence the null checks; initSubviews then reads isShowBackButton_.
  if (navigation->viewControllers().size() == 1) {
    navigation->setNavigationBarHidden(true,
                                       animated && !isBeingPresented() && !isMovingToParentViewController());
    isShowBackButton_ = false;
    if (backButton_) backButton_->setHidden(true);
    if (marquee_) marquee_->view()->setFrame(plat::Rect{0, kStatusBarHeight, width, kMarqueeHeight});
  } else {
    navigation->setNavigationBarHidden(true, true);
    isShowBackButton_ = true;
    if (backButton_) {
      backButton_->setHidden(false);
      if (marquee_) {
        // The marquee starts where the button ends: with a button 44 wide on a page 320 wide it
        // gets x = 44 and width 276.
        const double b = backButton_->frame().width();
        marquee_->view()->setFrame(plat::Rect{b, kStatusBarHeight, width - b, kMarqueeHeight});
      }
    }
  }
}

void LotteryViewController::viewWillLayoutSubviews() {
  LTBaseViewController::viewWillLayoutSubviews();
  // Layout can run many times, but the subviews are built once, on the first pass, when the view's
  // bounds are taken for all the frames.
  if (!isFirstLoadView_) return;
  isFirstLoadView_ = false;
  initSubviews();
}

void LotteryViewController::viewDidAppear(bool animated) {
  LTBaseViewController::viewDidAppear(animated);
  // Asked on every appearance, so the count is also renewed when the user comes back from a record
  // page.
  requestLotteryCount();
}

void LotteryViewController::viewWillDisappear(bool animated) {
  LTBaseViewController::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // Two ways of disappearing: when the page itself leaves, the bar returns to its earlier state;
  // when another page covers it, the bar is shown only if nextNavHiddenStatus_ was cleared before
  // the push.
  if (isMovingFromParentViewController() || isBeingDismissed()) {
    navigation->setNavigationBarHidden(beforeNavHiddenStatus_, true);
  } else if (navigation->viewControllers().size() >= 2 && !nextNavHiddenStatus_) {
    navigation->setNavigationBarHidden(false, true);
  }
}

// A configured name is loaded with imageNamed, the fallback with localizedImageNamed, so only the
// built-in picture goes through the localized lookup.
plat::Image LotteryViewController::propertyImage(const std::string& property,
                                                 const std::string& fallback) const {
  const std::string name = propertyText(property);
  return name.empty() ? LTUtil::localizedImageNamed(fallback) : LTUtil::imageNamed(name);
}

void LotteryViewController::initSubviews() {
  const plat::Rect b = view()->bounds();
  const double W = b.width();
  const double H = b.height();

  backgroundImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 0, W, H});
  // For these two item types the time-limit background wins even over a configured
  // lottery_page_bg.
  backgroundImageView_->setImage(itemTypeId_ == 10001 || itemTypeId_ == 10002
                                     ? LTUtil::localizedImageNamed("lottery_bg_timeLimit")
                                     : propertyImage("lottery_page_bg", "lottery_bg.png"));
  view()->addSubview(backgroundImageView_);

  const std::weak_ptr<LotteryViewController> weak = self();
  double backWidth = 0;
  if (isShowBackButton_) {
    backButton_ = std::make_shared<plat::Button>(plat::Rect{0, 20, 44, 65}, plat::Button::Type::Custom);
    backButton_->setImage(LTUtil::imageNamed("lottery_back_normal.png"), plat::kStateNormal);
    backButton_->setImage(LTUtil::imageNamed("lottery_back_click.png"), plat::kStateHighlighted);
    backButton_->addTarget(
        [weak](plat::Control&) {
          if (const auto page = weak.lock()) page->doBack();
        },
        plat::kTouchUpInside);
    view()->addSubview(backButton_);
    backWidth = backButton_->frame().width();
  }

  marquee_ = std::make_shared<LTMarqueeViewController>();
  // The order is that of view controller containment: adopt the child, add its view, then tell it
  // the move is done.
  addChildViewController(marquee_);
  marquee_->view()->setFrame(plat::Rect{backWidth, kStatusBarHeight, W - backWidth, kMarqueeHeight});
  marquee_->setDelegate(std::static_pointer_cast<LTMarqueeViewControllerDelegate>(self()));
  view()->addSubview(marquee_->view());
  marquee_->didMoveToParentViewController(this);

  // The pool takes what is left below the status bar and the marquee: on a page 568 high it starts
  // at 105 and is 463 high.
  pool_ = std::make_shared<LTLotteryPoolView>(
      plat::Rect{0, kStatusBarHeight + kMarqueeHeight, W, H - kStatusBarHeight - kMarqueeHeight});
  pool_->setDelegate(std::static_pointer_cast<LTLotteryPoolViewDelegate>(self()));
  view()->addSubview(pool_);
  // Sent only once pool_ and marquee_ exist, since the answer fills both.
  requestJackpot();

  lotteryButton_ = std::make_shared<plat::Button>(
      plat::Rect{(W - kDrawButtonWidth) / 2, 0.65 * H, kDrawButtonWidth, kDrawButtonHeight},
      plat::Button::Type::Custom);
  lotteryButton_->setImage(propertyImage("lottery_button_normal", "lottery_begin_normal.png"),
                           plat::kStateNormal);
  lotteryButton_->setImage(propertyImage("lottery_button_click", "lottery_begin_click.png"),
                           plat::kStateHighlighted);
  // Stays disabled until requestJackpot has filled the board; without a jackpot id and its
  // combinations a draw could not be placed on a cell.
  lotteryButton_->setEnabled(false);
  lotteryButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->doBeginLottery();
      },
      plat::kTouchUpInside);
  view()->addSubview(lotteryButton_);

  // Centred and hung on the draw button: at W = 320 it spans x 70 to 250, and its height of 30
  // within the 40 above the draw button leaves a gap of 10.
  recordButton_ = std::make_shared<plat::Button>(
      plat::Rect{W / 2 - 90, lotteryButton_->frame().y() - 40, 180, 30}, plat::Button::Type::Custom);
  const std::string title = propertyText("my_lottery_record_button_title");
  recordButton_->setTitle(zxu_stringIsEmpty(title) ? LTUtil::localizedString(kRecordTitleKey) : title,
                          plat::kStateNormal);
  recordButton_->titleLabel()->setFont(plat::Font::boldSystemFont(20));
  recordButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  recordButton_->titleLabel()->setMinimumScaleFactor(0.9);
  recordButton_->setTitleColor(lt_ui::color("my_record_button"), plat::kStateNormal);
  recordButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->lookMyLotteryRecord();
      },
      plat::kTouchUpInside);
  view()->addSubview(recordButton_);
}

// Loads the board and can be called again, by the retry button or a network change. Error, no
// jackpot and a jackpot without items all return before jackpotId_ is set, so a board that has not
// loaded stays open to another try.
void LotteryViewController::requestJackpot() {
  // Copied so that the background block doesn't read the page's fields.
  const std::int64_t type = itemTypeId_;
  using Answer = std::pair<std::optional<std::vector<LTJackpot>>, plat::Error>;
  lt_ui::inBackground(
      self(),
      [type] {
        plat::Error error;
        auto jackpots = LotteryManager::currentManager()->jackpotService()->getJackpotWithLotteryType(
            static_cast<std::uint64_t>(type), &error);
        return Answer{std::move(jackpots), error};
      },
      [](LotteryViewController& page, Answer answer) {
        if (answer.second) {
          page.showBoardFailure(answer.second);
          return;
        }
        // Takes away the failure notice of an earlier try before the new answer is used.
        if (page.pool_) QYVLoadFailureView::removeFrom(*page.pool_);
        if (!answer.first || answer.first->empty()) {
          lt_ui::toast(page.view(), LTUtil::localizedString(kNoJackpotKey));
          return;
        }
        // Only the first jackpot of the answer is used.
        const LTJackpot& jackpot = answer.first->front();
        if (jackpot.items.empty()) return;
        page.jackpotId_ = jackpot.jackpotId;
        if (page.marquee_) {
          // The marquee needs the id before it asks for the log.
          page.marquee_->setJackpotId(jackpot.jackpotId);
          page.marquee_->requestLotteryLog();
        }
        page.prizeCombArray_.clear();
        for (std::size_t i = 0; i < LTLotteryPoolView::kCellCount; ++i) {
          // Fewer combinations than cells are repeated around the ring: with 8 items, cell 8 shows
          // item 0 again and cell 9 item 1. Items beyond the cell count are not shown. The array
          // grows in step with the cells, so an index into prizeCombArray_ is also a cell index,
          // which the draw relies on.
          const LTPrizeComb& comb = jackpot.items[i % jackpot.items.size()];
          page.prizeCombArray_.push_back(comb);
          if (page.pool_) page.pool_->setName(comb.name, comb.imageFileId, i);
        }
        if (page.lotteryButton_) page.lotteryButton_->setEnabled(true);
      });
}

void LotteryViewController::requestLotteryCount() {
  const std::int64_t itemId = itemId_;
  const std::int64_t type = itemTypeId_;
  using Answer = std::pair<std::int64_t, plat::Error>;
  lt_ui::inBackground(
      self(),
      [itemId, type] {
        plat::Error error;
        const auto service = BackpackManager::currentManager()->itemService();
        std::int64_t count = 0;
        // A positive item id counts that one item; zero or a negative id falls back to all the
        // user's items of the type. An item that comes back empty without an error counts as 0.
        if (itemId > 0) {
          const auto item = service->getItemWithId(static_cast<std::uint64_t>(itemId), &error);
          if (item) count = item->itemNum;
        } else {
          count = static_cast<std::int64_t>(
              service->getMyItemCountWithTypeId(static_cast<std::uint64_t>(type), &error));
        }
        return Answer{count, error};
      },
      [](LotteryViewController& page, Answer answer) {
        if (answer.second) {
          page.dealRequestLotteryCountError(answer.second);
          return;
        }
        page.lotteryCount_ = answer.first;
        page.updateLotteryCount();
        page.isFirstLoadLotteryCount_ = false;
      });
}

void LotteryViewController::dealRequestLotteryCountError(const plat::Error& error) {
  // Not owning the item is an answer, not a failure: it means no draws left, so 0 is shown and
  // nothing is announced.
  if (serverCode(error) == kItemNotFoundCode) {
    lotteryCount_ = 0;
    updateLotteryCount();
    return;
  }
  // Only a failure before the first known count is reported. Later ones pass silently and keep the
  // last number: with 3 draws known, a failed refresh leaves 3.
  if (!isFirstLoadLotteryCount_) return;
  isFirstLoadLotteryCount_ = false;
  // -1 means "unknown", as against 0 for "none left"; doBeginLottery gives each its own text. A
  // later successful request replaces it.
  lotteryCount_ = -1;
  // One failure, one notice: the board may say it already.
  const std::string words = LTUtil::parseError(error);
  const auto said = pool_ ? QYVLoadFailureView::shownIn(*pool_) : nullptr;
  if (!said || said->messageLabel()->text() != words) lt_ui::toast(view(), words);
}

void LotteryViewController::showBoardFailure(const plat::Error& error) {
  // A set jackpotId_ means prizes are already on the board, and the notice would cover them.
  if (!pool_ || jackpotId_ != 0) {
    lt_ui::toast(view(), LTUtil::parseError(error));
    return;
  }
  // The board says why it is empty and loads again on request, where a toast alone left it blank.
  const std::string words = LTUtil::parseError(error);
  // The count request may have failed first with the same words in a toast. That toast is hidden,
  // as the board now says it; dealRequestLotteryCountError covers the opposite order.
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(view()))
    if (hud->detailsLabelText() == words) hud->hide(false);
  const std::weak_ptr<LotteryViewController> weak = self();
  const auto failure =
      QYVLoadFailureView::showUnder(*pool_, words, LTUtil::localizedString(lt_ui::kRetryKey),
                                    // White reads on the board's red, where the lists' grey does not.
                                    {plat::Color::whiteColor(), plat::Color::whiteColor()}, [weak] {
                                      if (const auto page = weak.lock()) page->requestJackpot();
                                    });
  // Below the ring's top row, its words and button within the ring (the board's middle).
  const plat::Rect board = pool_->bounds();
  failure->setFrame(
      {0, board.height() / LTLotteryPoolView::kRows + 10, board.width(), QYVLoadFailureView::kHeight});
}

void LotteryViewController::updateLotteryCount() {
  // A count can arrive before the button is built. It then stays in lotteryCount_ and is drawn by
  // a later call.
  if (!lotteryButton_) return;
  // The number is given at construction, so a new view replaces the old one each time; without the
  // removal they would pile up on the button.
  if (timeView_) timeView_->removeFromSuperview();
  timeView_ = std::make_shared<LTLotteryTimeView>(plat::Rect{0, 48, lotteryButton_->frame().width(), 31},
                                                  lotteryCount_);
  lotteryButton_->addSubview(timeView_);
}

// Locks the draw button, the back button and the swipe back together, so that the page can't be
// left or a second draw begun while one is running. Each path out of a draw must call it again
// with true.
void LotteryViewController::setLotteryEnable(bool enable) {
  // Uses user interaction, not the enabled state: the latter says whether the board has loaded and
  // must not be changed by a draw.
  if (lotteryButton_) lotteryButton_->setUserInteractionEnabled(enable);
  if (backButton_) backButton_->setEnabled(enable);
  if (const auto navigation = navigationController())
    if (const auto swipe = navigation->interactivePopGestureRecognizer()) swipe->setEnabled(enable);
}

void LotteryViewController::doBeginLottery() {
  // Must come before the next test, which -1 would also pass, giving the "no draws" text for a
  // count that is merely unknown.
  if (lotteryCount_ == -1) {
    lt_ui::toast(view(), LTUtil::localizedString(kTimeErrorKey));
    return;
  }
  if (lotteryCount_ <= 0) {
    lt_ui::toast(view(), LTUtil::localizedString(kNoTimesKey));
    return;
  }
  setLotteryEnable(false);
  // The light starts before the request is sent and runs until the answer gives it a cell or stops
  // it.
  pool_->beginMoving();
  const std::uint64_t jackpot = jackpotId_;
  const std::int64_t type = itemTypeId_;
  using Answer = std::pair<std::optional<LTPrize>, plat::Error>;
  lt_ui::inBackground(
      self(),
      [jackpot, type] {
        plat::Error error;
        auto prize = LotteryManager::currentManager()->lotteryService()->lotteryWithJackpotId(
            jackpot, static_cast<std::uint64_t>(type), &error);
        return Answer{std::move(prize), error};
      },
      [](LotteryViewController& page, Answer answer) {
        // An answer with neither error nor prize is treated as a failure too, and errorOf then
        // passes none to parseError.
        if (answer.second || !answer.first) {
          page.setLotteryEnable(true);
          page.pool_->stopMoving();
          lt_ui::toast(page.view(), LTUtil::parseError(errorOf(answer.second)));
          return;
        }
        page.winPrizeInfo_ = std::make_shared<LTPrize>(std::move(*answer.first));
        // A return kept for an earlier win must not settle this one.
        page.claimPrizeReturnParam_.reset();
        page.isClickClaimButton_ = false;
        // A timer left from an earlier type-3 claim checks only isClickClaimButton_; still
        // running, it could end the claim of this new win.
        page.claimTimeout_.cancel();
        const auto& combs = page.prizeCombArray_;
        // The prize is placed by category, and the first match wins: where 8 items repeat around
        // the ring, a prize of item 3 stops at cell 3, not 11.
        const auto found = std::find_if(combs.begin(), combs.end(), [&](const LTPrizeComb& comb) {
          return comb.cateId == page.winPrizeInfo_->cateId;
        });
        if (found == combs.end()) {
          page.setLotteryEnable(true);
          page.pool_->stopMoving();
          lt_ui::toast(page.view(), LTUtil::localizedString(kNotMatchKey));
          return;
        }
        // The page stays locked here on purpose: showLotteryResult unlocks it once the light has
        // come to rest.
        page.pool_->setWinPrizeIndex(found - combs.begin());
        // Lowered locally so the button shows it at once, without waiting for the backpack. A
        // count request may have changed the number during the draw, so it is tested again and
        // never goes below 0 here.
        if (page.lotteryCount_ > 0) {
          --page.lotteryCount_;
          page.updateLotteryCount();
        }
        // Sent for every matched win as soon as it is known, not when the user claims. The return
        // may therefore arrive while the light is still moving, and is then kept in
        // claimPrizeReturnParam_.
        KQPWendel::instance()->triggerEvent(
            plat::Value(), kClaimPrizeEvent,
            plat::Value::dictionary({{"logId", plat::Value(page.winPrizeInfo_->winningId)},
                                     {"prizeType", plat::Value(page.winPrizeInfo_->type)}}));
      });
}

void LotteryViewController::showLotteryResult() {
  const plat::Rect bounds = view()->bounds();
  if (winPrizeInfo_) {
    // With no or one prize to select there is nothing to choose, so the result is shown directly;
    // from two on the picker comes first, and selectPrize opens the result after it.
    if (winPrizeInfo_->selectPrizes.size() < 2) {
      resultView_ = LTLotteryResultView::create(bounds);
      resultView_->setDelegate(std::static_pointer_cast<LTLotteryResultViewDelegate>(self()));
      resultView_->setPrize(winPrizeInfo_);
      plat::Overlays::present(*view(), resultView_);
    } else {
      pickerView_ = std::make_shared<LTLotteryPrizePickerView>(bounds);
      pickerView_->setDelegate(std::static_pointer_cast<LTBaseViewController>(self()));
      pickerView_->setPrize(winPrizeInfo_);
      view()->addSubview(pickerView_);
    }
  }
  // Outside the test, so the page is unlocked even if there is no win to show.
  setLotteryEnable(true);
}

void LotteryViewController::selectPrize(const std::shared_ptr<const LTPrize>& prize) {
  if (!prize || !winPrizeInfo_) return;
  lt_ui::showRequesting(view());
  // The ids are read now, on the calling side: winPrizeInfo_ may be replaced or reset while the
  // request runs.
  const std::uint64_t jackpot = jackpotId_;
  const std::uint64_t winningId = winPrizeInfo_->winningId;
  const std::uint64_t cateId = winPrizeInfo_->cateId;
  const std::uint64_t prizeId = prize->prizeId;
  using Answer = std::pair<std::optional<LTPrize>, plat::Error>;
  lt_ui::inBackground(
      self(),
      [jackpot, winningId, cateId, prizeId] {
        plat::Error error;
        const auto record = LotteryManager::currentManager()->lotteryService()->selectPrizeWithJackpotId(
            jackpot, winningId, cateId, prizeId, &error);
        if (!record) return Answer{std::nullopt, error};
        // The service answers with a record, but the result view takes an LTPrize, so the fields
        // are carried over; the record's recodeId becomes the winningId.
        LTPrize chosen;
        chosen.winningId = record->recodeId;
        chosen.cateId = record->cateId;
        chosen.prizeId = record->prizeId;
        chosen.rank = record->rank;
        chosen.prizeName = record->prizeName;
        chosen.imageFileId = record->imageFileId;
        chosen.type = record->type;
        chosen.receiveDescription = record->receiveDescription;
        return Answer{std::move(chosen), error};
      },
      [](LotteryViewController& page, Answer answer) {
        lt_ui::hideRequesting(page.view());
        if (answer.second || !answer.first) {
          lt_ui::toast(page.view(), LTUtil::parseError(errorOf(answer.second)));
          return;
        }
        // Removed only on success: after a failure the picker is still there for another choice.
        if (page.pickerView_) page.pickerView_->removeFromSuperview();
        page.pickerView_.reset();
        page.resultView_ = LTLotteryResultView::create(page.view()->bounds());
        page.resultView_->setDelegate(std::static_pointer_cast<LTLotteryResultViewDelegate>(page.self()));
        // Only the result view gets the chosen prize. winPrizeInfo_ keeps the drawn one, which the
        // claim return is later tested against and worded from.
        page.resultView_->setPrize(std::make_shared<const LTPrize>(std::move(*answer.first)));
        page.view()->addSubview(page.resultView_);
      });
}

// Starts the claim from the result view. Type 3 waits for the outside return, while the other
// types end at once with an alert or a toast. A null prize just closes the result and leaves the
// claim state alone.
void LotteryViewController::receivePrize(const std::shared_ptr<const LTPrize>& prize) {
  if (!prize) {
    removeResultView();
    return;
  }
  // Set before anything else, since dealWithClaimPrizeReturn does nothing without it.
  isClickClaimButton_ = true;
  if (prize->type == 3) {
    // Without the social component nobody would answer, so the claim ends now instead of running
    // into the timeout.
    if (KQPWendel::instance()->getComponent(kSocialComponentId)) {
      // The return came before the click: it is settled at once, with no waiting view and no
      // timer.
      if (claimPrizeReturnParam_) {
        dealWithClaimPrizeReturn();
      } else {
        lt_ui::showRequesting(view());
        // Without an answer the claim ends after a while instead of covering the page for good.
        claimTimeout_ = plat::DispatchQueue::main()->schedule(
            std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kClaimReturnTimeout)),
            [weak = std::weak_ptr<LotteryViewController>(self())] {
              const auto page = weak.lock();
              // The claim may have ended in the meantime, in which case no failure must be shown.
              if (!page || !page->isClickClaimButton_) return;
              lt_ui::hideRequesting(page->view());
              lt_ui::toast(page->view(), LTUtil::localizedString(kGetFailKey));
              page->endClaim();
            });
      }
    } else {
      lt_ui::toast(view(), LTUtil::localizedString(kNoCultivateKey));
      endClaim();
    }
  } else if (prize->type == 1) {
    const std::string message = zxu_stringIsEmpty(prize->receiveDescription)
                                    ? LTUtil::localizedString(kWaitForSendKey)
                                    : prize->receiveDescription;
    auto alert = std::make_shared<plat::AlertView>("", message, LTUtil::localizedString(kConfirmKey));
    alert->show();
    endClaim();
  } else {
    lt_ui::toast(view(), prizeGotText(*prize));
    endClaim();
  }
  // Reached by every prize type; for a waiting type-3 claim the result goes away while the
  // requesting view stays.
  removeResultView();
}

void LotteryViewController::removeResultView() {
  if (resultView_) resultView_->removeFromSuperview();
  resultView_.reset();
}

// The single end of a claim: timer, kept return, click flag and win are cleared together. With the
// win gone, a late return is dropped by handleNotify_claimPrizeReturn.
void LotteryViewController::endClaim() {
  claimTimeout_.cancel();
  claimPrizeReturnParam_.reset();
  isClickClaimButton_ = false;
  winPrizeInfo_.reset();
}

void LotteryViewController::handleNotify_claimPrizeReturn(const plat::Value& param) {
  if (!winPrizeInfo_) return;
  // Kept first, then tried: if the user has not claimed yet, the call below does nothing and
  // receivePrize picks the value up on the click.
  claimPrizeReturnParam_ = param;
  requestLotteryCount();
  dealWithClaimPrizeReturn();
}

void LotteryViewController::dealWithClaimPrizeReturn() {
  // Needs all three: the return, the click and the win. Whichever of return and click comes second
  // gets past this line.
  if (!claimPrizeReturnParam_ || !isClickClaimButton_ || !winPrizeInfo_) return;
  lt_ui::hideRequesting(view());
  const plat::Value& param = *claimPrizeReturnParam_;
  // The sender decides whether anything is said: isShowMsg 1 with isSuccess 0 shows the failure
  // text, isShowMsg 0 ends the claim silently.
  if (truthy(param["isShowMsg"])) {
    lt_ui::toast(view(), truthy(param["isSuccess"]) ? prizeGotText(*winPrizeInfo_)
                                                    : LTUtil::localizedString(kGetFailKey));
  }
  // Has to come last: param refers into claimPrizeReturnParam_ and the text is made from
  // winPrizeInfo_, and both are reset here.
  endClaim();
}

void LotteryViewController::doBack() {
  // The timer's weak pointer still finds the page while it is being popped, so without the cancel
  // a failure toast could appear on the way out.
  claimTimeout_.cancel();
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void LotteryViewController::lookMyLotteryRecord() {
  // Cleared before the push, because viewWillDisappear reads it then to bring the navigation bar
  // back for the record page.
  nextNavHiddenStatus_ = false;
  auto page = std::make_shared<LTUserRecordViewController>();
  page->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void LotteryViewController::onClickTopView() {
  nextNavHiddenStatus_ = false;
  auto page = std::make_shared<LTLotteryListViewController>();
  page->setHidesBottomBarWhenPushed(true);
  // The list is tied to the jackpot on the board; the id is still 0 if the board has not loaded.
  page->setJackpotId(jackpotId_);
  if (const auto navigation = navigationController()) navigation->pushViewController(page, true);
}
