/*
 * Shows a section's introduction in a text view and sends the edited text to the section service.
 * Typing over the limit brings up a warning, while the commit does the refusing: it compares the
 * text with the stored section, then checks its length and the network before a request goes out.
 * The commit button stays disabled from the tap until a refusal or an answer. The callbacks hold
 * the page weakly, so it may be gone when the answer comes.
 */
#include "social/forum/sectioninfo/ChangeIntroViewController.h"

#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioninfo/SectionEditSupport.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kBackImage = "general_top_icon_back_normal";
constexpr const char* kBackPressedImage = "general_top_icon_back_press";
constexpr const char* kEditorImage = "apply_reason.png";
constexpr std::uint64_t kWriteThreshold = 1000;
constexpr double kToastDelay = 1.5;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

}  // namespace

void ChangeIntroViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  view()->setAutoresizingMask(plat::kFlexibleSize);
  setAutomaticallyAdjustsScrollViewInsets(false);
  setExtendedLayoutIncludesOpaqueBars(true);
  setTitle(text(kTitleKey));
  // Without a navigation controller there is no bar to carry the button and nothing to pop, so the
  // back button is skipped.
  if (navigationController()) {
    std::weak_ptr<ChangeIntroViewController> weak =
        std::static_pointer_cast<ChangeIntroViewController>(plat::shared(this));
    qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                      ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                        if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                      });
  }
  initContentView();
}

void ChangeIntroViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// Runs once from viewDidLoad and copies intro_ into the text view, so the introduction must be set
// before the view loads; a later setIntro does not reach the screen.
void ChangeIntroViewController::initContentView() {
  const auto self = std::static_pointer_cast<ChangeIntroViewController>(plat::shared(this));
  const double width = view()->bounds().width();
  imageView_ = std::make_shared<plat::ImageView>(plat::Rect{5, 84, width - 10, 165});
  imageView_->setImage(ForumComponentHelper::imageNamed(kEditorImage));
  // The text view lies inside this image view, so the image view has to accept touches for the
  // text to receive them.
  imageView_->setUserInteractionEnabled(true);
  imageView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(imageView_);

  introTextView_ = std::make_shared<plat::TextView>(plat::Rect{1, 1, imageView_->frame().width() - 2, 163});
  introTextView_->setFont(plat::Font::systemFont(12));
  if (const auto color = ForumComponentHelper::colorWithKey(kTextColorKey))
    introTextView_->setTextColor(*color);
  introTextView_->setAutoresizingMask(plat::kFlexibleTopMargin);
  introTextView_->setText(intro_);
  introTextView_->setDelegate(std::static_pointer_cast<plat::TextViewDelegate>(self));
  imageView_->addSubview(introTextView_);

  // The button hangs 8 points below the editor: 84 + 165 + 8 puts its top at 257.
  const plat::Rect editor = imageView_->frame();
  commitButton_ =
      std::make_shared<plat::Button>(plat::Rect{40, editor.y() + editor.height() + 8, width - 80, 36});
  section_edit::styleCommitButton(*commitButton_);
  commitButton_->addTarget(self, &ChangeIntroViewController::onclickcommitButton, plat::kTouchUpInside);
  view()->addSubview(commitButton_);

  // The view keeps the recognizer and the recognizer keeps this closure; a strong pointer here
  // would close a cycle and keep the page alive.
  std::weak_ptr<ChangeIntroViewController> weak = self;
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto page = weak.lock()) page->tapOnScrollView();
  });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  tap->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(self));
  view()->addGestureRecognizer(tap);
  introTextView_->becomeFirstResponder();
}

void ChangeIntroViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  // A view outside the window cannot take the keyboard at load: it goes up on first showing.
  if (!keyboardShown_ && !introTextView_->isFirstResponder()) introTextView_->becomeFirstResponder();
  // Set on the first showing whether or not the keyboard had to be raised, so a later return to
  // the page does not bring back a keyboard the user has put away.
  keyboardShown_ = true;
}

bool ChangeIntroViewController::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  // Climbs from the touched view through its parents, so a touch on a subview of the button counts
  // as the button too. Any other touch goes to the tap that hides the keyboard.
  for (auto view = touch.view(); view; view = view->superview())
    if (view == commitButton_) return false;
  return true;
}

void ChangeIntroViewController::tapOnScrollView() {
  hideKeyboard();
}

void ChangeIntroViewController::hideKeyboard() {
  if (introTextView_ && introTextView_->isFirstResponder()) introTextView_->resignFirstResponder();
}

void ChangeIntroViewController::toast(const std::string& message) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, message, view(), kToastDelay);
}

std::string ChangeIntroViewController::limitText() const {
  return plat::formatText(text(kOutOfLimitKey), {std::to_string(kMaxLength)});
}

void ChangeIntroViewController::textViewDidChange(plat::TextView& textView) {
  // Marked text is still being composed by an input method, and its length can change when the
  // user picks a candidate, so it is not measured yet.
  if (textView.markedTextRange()) return;
  // Warns on each change while the text is too long but leaves the text alone; 140 units pass, 141
  // bring the toast.
  if (plat::text::utf16Length(textView.text()) > kMaxLength) toast(limitText());
}

void ChangeIntroViewController::onclickcommitButton(plat::Control&) {
  // Disabled before the checks so that a second tap cannot start a second request. Each way out
  // below has to enable it again, or the page could not commit any more.
  commitButton_->setUserInteractionEnabled(false);
  hideKeyboard();
  textValue_ = introTextView_->text();
  // The common exit for a refused commit; an empty message enables the button without a toast.
  const auto fail = [this](const std::string& message) {
    if (!message.empty()) toast(message);
    commitButton_->setUserInteractionEnabled(true);
  };
  // Compares with the stored section, not with intro_, which merely filled the editor. A section
  // without an introduction counts as empty, so committing an empty text there is also "no
  // change".
  if (textValue_ == sectionInfo_.intro.value_or("")) return fail(text(kNoChangeKey));
  if (plat::text::utf16Length(textValue_) > kMaxLength) return fail(limitText());
  if (!ForumPostProgress::isNetworkAvaible(true)) return fail("");

  auto hud = plat::ProgressHUD::showHUDAddedTo(view(), true);
  hud->setDetailsLabelText(text(kCommitTipKey));
  hud->setRemoveFromSuperViewOnHide(true);
  ForumSectionInfo record = section_edit::requestRecord();
  record.intro = textValue_;
  // Timing starts after the checks, so refused commits leave no open record; both callbacks end it
  // under the same key.
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTiming);
  std::weak_ptr<ChangeIntroViewController> weak =
      std::static_pointer_cast<ChangeIntroViewController>(plat::shared(this));
  std::weak_ptr<plat::ProgressHUD> weakHud = hud;
  ForumServiceManager::currentManager()->sectionService()->editSectionInfo(
      sectionInfo_.uuid.value_or(""), record,
      [weak, weakHud](const ForumSectionInfo& returned) {
        if (const auto h = weakHud.lock()) h->hide(true);
        // The server has changed: the notice goes out even when the user has left the page.
        const auto posted = ForumSectionInfoObject::with(returned);
        // The page takes the returned section before the notice is posted, so an observer that
        // reads the page finds the new values, and the next commit is compared with them.
        if (const auto page = weak.lock()) {
          page->sectionInfo_ = returned;
          page->commitButton_->setUserInteractionEnabled(true);
        }
        plat::NotificationCenter::defaultCenter()->post(kIntroChange, plat::Value(posted));
        // Locked again because the first pointer ended with its block, and an observer of the
        // notice may have released the page meanwhile.
        if (const auto page = weak.lock()) {
          page->toast(text(kSuccessKey));
          section_edit::popIfShown(*page);
        }
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTiming, "", kWriteThreshold);
      },
      [weak, weakHud](const plat::Error&) {
        if (const auto h = weakHud.lock()) h->hide(true);
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTiming, "", kWriteThreshold);
        // sectionInfo_ and the typed text stay as they were, so the user can commit the same text
        // again.
        if (const auto page = weak.lock()) {
          page->commitButton_->setUserInteractionEnabled(true);
          page->toast(text(kFailureKey));
        }
      });
}
