/*
 * Connects a text view, the input panel below it, a picture store and the person pickers to an
 * editor page. Taps and results arrive as delegate callbacks: changes to the text end in
 * refreshPage, while changes to the pictures update the tool bar, the return key and the page's
 * isHaveImage. The page is held weakly and is called only after pageAnswers has agreed. Instances
 * have to come from create, because build registers the component as a delegate and needs a shared
 * owner for that.
 */
#include "social/forum/editor/PostEditorComponent.h"

#include <algorithm>
#include <chrono>

#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RegularExpression.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/editor/ForumTextRules.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using PageMethod = PostEditorComponentDelegate::Method;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

// The smiley manager's list holds ordinary strings, so the UTF-16 units are converted back first
// and must then match an entry exactly.
bool isListedEmoji(const std::u16string& units) {
  const auto& emoji = QYVSmileyManager::instance()->arrEmojiSmiley();
  return std::find(emoji.begin(), emoji.end(), plat::text::fromUTF16(units)) != emoji.end();
}

void showCameraRefusal() {
  auto alert = std::make_shared<plat::AlertView>(
      text("ForumCommon.Camera.LimitTitle"), text("ForumCommon.Camera.LimitTip"), text("ForumCommon_YES"));
  alert->show();
}

}  // namespace

std::shared_ptr<PostEditorComponent> PostEditorComponent::create(
    std::shared_ptr<plat::TextView> inputAreaView, const plat::ViewControllerPtr& controller) {
  auto component = std::make_shared<PostEditorComponent>();
  component->controller_ = controller;
  component->inputAreaView_ = std::move(inputAreaView);
  component->build();
  return component;
}

void PostEditorComponent::build() {
  auto self = std::static_pointer_cast<PostEditorComponent>(shared_from_this());
  if (inputAreaView_) inputAreaView_->setDelegate(self);
  auto page = controller_.lock();
  const auto view = page ? page->view() : nullptr;
  const double w = view ? view->bounds().width() : 0;
  const double h = view ? view->bounds().height() : 0;
  postEditorToolPanel_ = InputForumPostEditorPanel::create({0, 0, w, kToolBarHeight});
  // The panel starts with height 0 and its top one tool bar above the page's bottom: in a page 800
  // high, y is 756. The flexible top margin keeps it at the bottom when the page is resized.
  // Without a page view all sizes come from 0 and the panel is not attached to anything.
  inputPanel_ = ForumInputPanel::create({0, h - kToolBarHeight, w, 0}, postEditorToolPanel_);
  inputPanel_->setDelegate(self);
  inputPanel_->setAutoresizingMask(plat::kFlexibleTopMargin);
  if (view) view->addSubview(inputPanel_);
  postEditorToolPanel_->setPostEditorToolPanelDelegate(self, self);
  // The smiley panel's send key starts disabled. Inserting a smiley does not enable it here; that
  // is left to callers of setSmileySendButtonEnable.
  postEditorToolPanel_->setSmileyMainlPanelSendButtonEnable(false);
}

// False also when the page is already gone, so callers may use delegate() right after a true
// result without checking it again.
bool PostEditorComponent::pageAnswers(PageMethod method) const {
  auto page = delegate();
  return page && page->answers(method);
}

void PostEditorComponent::refreshPage() {
  if (inputAreaView_ && pageAnswers(PageMethod::RefreshCount))
    delegate()->refreshCountLabelAndSendButton(*inputAreaView_);
}

void PostEditorComponent::addObserverForUIKeyboard() {
  // Removing first means repeated calls leave one registration, not several.
  inputPanel_->removeObserverForUIKeyboard();
  inputPanel_->addObserverForUIKeyboard();
}

void PostEditorComponent::removeObserverForUIKeyboard() {
  inputPanel_->removeObserverForUIKeyboard();
}

void PostEditorComponent::showMainPanel() {
  if (!inputPanel_->mainPanel() && inputAreaView_) inputAreaView_->becomeFirstResponder();
}

// Without a tool panel nothing happens at all, and the text view keeps its focus.
void PostEditorComponent::hideInputPanel() {
  if (!inputPanel_->toolPanel()) return;
  if (inputAreaView_ && inputAreaView_->isFirstResponder()) inputAreaView_->resignFirstResponder();
  inputPanel_->hideMainPanel();
}

void PostEditorComponent::setSmileySendButtonEnable(bool enabled) {
  postEditorToolPanel_->setSmileyMainlPanelSendButtonEnable(enabled);
}

void PostEditorComponent::chatInputViewTopChange(double offset) {
  if (pageAnswers(PageMethod::ChangeViewWithOffset)) delegate()->changeViewWithOffset(offset);
}

// A message of blanks alone is dropped only when there are no pictures; with one picture it is
// sent. The text goes out untrimmed. The list of mentioned users is always empty, since the page
// keeps the mentions itself.
void PostEditorComponent::chatInputViewSendMsg(const std::string& message) {
  if (pictures_->count() == 0 && plat::text::trimWhitespaceAndNewlines(message).empty()) return;
  inputPanel_->endEditing(true);
  if (pageAnswers(PageMethod::SendPost)) delegate()->sendPost(message, photoArray(), {});
}

void PostEditorComponent::chatInputViewTakePic() {
  if (inputAreaView_ && inputAreaView_->isFirstResponder()) inputAreaView_->resignFirstResponder();
  // The count is checked before camera access, so a full post shows the limit message and never
  // the camera refusal.
  if (pictures_->isFull()) {
    QYVToastHud::instance()->show(true, text(kImageCountKey));
    return;
  }
  if (!ForumInputPictures::canAccessCamera()) {
    showCameraRefusal();
    return;
  }
  pictures_->presentCamera(controller_.lock(),
                           std::static_pointer_cast<PostEditorComponent>(shared_from_this()));
}

void PostEditorComponent::chatInputViewPickPic() {
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
  // The album opens directly only for a post without pictures. Once there are some, adding more
  // goes through pickPhotoButtonClicked.
  if (pictures_->count() == 0) pickPictureFromAlbum();
}

void PostEditorComponent::chatInputViewSmiley() {
  if (inputAreaView_) inputAreaView_->resignFirstResponder();
}

void PostEditorComponent::chatInputViewAtFriend() {
  if (inputAreaView_ && inputAreaView_->isFirstResponder()) inputAreaView_->resignFirstResponder();
  auto self = std::static_pointer_cast<PostEditorComponent>(shared_from_this());
  // The component is passed twice because the pickers report through two different interfaces;
  // both results end in didSelectAtUserID.
  mentions_.open(controller_.lock(), sectionId_, self, self);
}

void PostEditorComponent::pickPictureFromAlbum() {
  if (pictures_->isFull()) {
    QYVMessageHud::instance()->showMsg(text(kImageCountKey), false, kLimitHudDelay);
    return;
  }
  pictures_->pushAlbum(controller_.lock(), std::static_pointer_cast<PostEditorComponent>(shared_from_this()));
}

void PostEditorComponent::sendImageToEditor(const plat::Image& photo) {
  std::weak_ptr<PostEditorComponent> weakSelf =
      std::static_pointer_cast<PostEditorComponent>(shared_from_this());
  // The updates sit in the callback so that they don't depend on addCameraShot finishing at once.
  // The weak reference lets the component go away in the meantime, and the callback then does
  // nothing.
  pictures_->addCameraShot(photo, [weakSelf] {
    if (auto self = weakSelf.lock()) {
      self->changeEnablesReturnKeyAutomatically();
      self->postEditorToolPanel_->setSelectedPhoto(self->photoArray());
      if (self->pageAnswers(PageMethod::IsHaveImage)) self->delegate()->isHaveImage(self->photoArray());
    }
  });
}

void PostEditorComponent::picturesChanged() {
  changeEnablesReturnKeyAutomatically();
  postEditorToolPanel_->setSelectedPhoto(photoArray());
  if (pageAnswers(PageMethod::IsHaveImage)) delegate()->isHaveImage(photoArray());
}

// With pictures attached the return key has to work on an empty text too, so its automatic
// disabling is on only while the picture count is 0.
void PostEditorComponent::changeEnablesReturnKeyAutomatically() {
  if (inputAreaView_) inputAreaView_->setEnablesReturnKeyAutomatically(pictures_->count() == 0);
}

// Works in UTF-16 units because the selection is counted in them. With "abcd", selection {1, 2}
// and "[x]" inserted, the text becomes "a[x]d" and the cursor lands at 4.
void PostEditorComponent::replaceSelection(const std::string& inserted) {
  if (!inputAreaView_) return;
  const std::u16string units = plat::text::toUTF16(inputAreaView_->text());
  const plat::Range selection = inputAreaView_->selectedRange();
  const std::size_t location = std::min(selection.location, units.size());
  // Location is clamped first, so this subtraction cannot wrap below zero.
  const std::size_t length = std::min(selection.length, units.size() - location);
  const std::u16string add = plat::text::toUTF16(inserted);
  inputAreaView_->setText(
      plat::text::fromUTF16(units.substr(0, location) + add + units.substr(location + length)));
  // Set after the text, since the new position may lie beyond the end of the old one.
  inputAreaView_->setSelectedRange({location + add.size(), 0});
  refreshPage();
}

void PostEditorComponent::systemSmileyDidSelectedStrId(const std::string& code) {
  const auto tip = QYVSmileyManager::instance()->smileyTipForStrId(code);
  // An unknown code, or one with an empty name, inserts nothing rather than "[]".
  if (!tip || tip->empty()) return;
  replaceSelection("[" + *tip + "]");
}

void PostEditorComponent::emojiSmileyDidSelectedWithMsg(const std::string& emoji) {
  replaceSelection(emoji);
}

// Deletes from the end of the text, wherever the cursor is. A listed emoji of two units goes as a
// whole: "a" plus such an emoji shrinks from 3 units to 1. Otherwise one unit is removed. Empty
// text stays as it is, but the send key and the page are still updated.
void PostEditorComponent::smileyDidReturn() {
  if (!inputAreaView_) return;
  std::u16string units = plat::text::toUTF16(inputAreaView_->text());
  if (!units.empty()) {
    const bool emoji = units.size() >= 2 && isListedEmoji(units.substr(units.size() - 2));
    units.resize(units.size() - (emoji ? 2 : 1));
    inputAreaView_->setText(plat::text::fromUTF16(units));
  }
  setSmileySendButtonEnable(!units.empty());
  refreshPage();
}

void PostEditorComponent::smileyViewOnSendMsg() {
  chatInputViewSendMsg(inputAreaView_ ? inputAreaView_->text() : std::string());
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
}

bool PostEditorComponent::pickPhotoButtonClicked() {
  pickPictureFromAlbum();
  return true;
}

void PostEditorComponent::showPhotoAtIndex(long) {}

void PostEditorComponent::deletePhotoAtIndex(long index) {
  // The sign is checked before the cast, because -1 would turn into a huge index. If nothing was
  // removed, nobody is notified.
  if (index < 0 || !pictures_->removeAt(static_cast<std::size_t>(index))) return;
  postEditorToolPanel_->setSelectedPhotoCount(static_cast<long>(pictures_->count()));
  changeEnablesReturnKeyAutomatically();
  if (pageAnswers(PageMethod::IsHaveImage)) delegate()->isHaveImage(photoArray());
}

bool PostEditorComponent::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
}

// Does nothing when the page is gone or has no navigation controller.
void PostEditorComponent::popPicker(bool animated) {
  auto page = controller_.lock();
  if (auto navigation = page ? page->navigationController() : nullptr)
    navigation->popViewController(animated);
}

void PostEditorComponent::didSelectAssets(QYVImagePickerController*, QYVAssetList& assets, bool) {
  // Copied before the old pictures are cleared and the picker is popped, so neither step can alter
  // the selection about to be stored. The selection replaces the earlier pictures instead of
  // adding to them.
  const QYVAssetList chosen = assets;
  pictures_->clear();
  popPicker(true);
  pictures_->replaceWithAssets(chosen);
  postEditorToolPanel_->setSelectedPhoto(photoArray());
  changeEnablesReturnKeyAutomatically();
  if (pageAnswers(PageMethod::IsHaveImage)) delegate()->isHaveImage(photoArray());
}

void PostEditorComponent::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  popPicker(true);
}

void PostEditorComponent::failedSelectAssetWithError(QYVImagePickerController*, const plat::Error& error) {
  popPicker(true);
  const std::string message = text(ForumInputPictures::albumFailureKey(error).c_str());
  // The message waits half a second after the pop has started. The block captures only the
  // finished text, so it still shows if the component has been released by then.
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [message] {
    QYVMessageHud::instance()->showMsg(message, false, kFailureHudDelay);
  });
}

void PostEditorComponent::didFinishPickingMediaWithInfo(plat::ImagePickerController& picker,
                                                        const plat::Value& info) {
  picker.dismissViewController(false);
  // If the picker's info holds no original image, the picker just closes and the pictures stay
  // unchanged.
  if (auto photo = plat::ImageObject::imageFrom(info[plat::ImagePickerController::kOriginalImageKey]))
    sendImageToEditor(*photo);
}

void PostEditorComponent::imagePickerControllerDidCancel(plat::ImagePickerController& picker) {
  picker.dismissViewController(false);
}

void PostEditorComponent::textViewDidChange(plat::TextView& view) {
  const std::string current = view.text();
  const bool hasMarkup = !plat::RegularExpression::matchesOfPattern(current, kForumMentionPattern).empty();
  // The text is rewritten only when it contains mention markup, so ordinary typing never resets
  // it. The refresh comes last so that the page counts the converted text.
  if (hasMarkup && pageAnswers(PageMethod::PreparePastString))
    view.setText(delegate()->preparePastString(current));
  refreshPage();
}

// Only passes the choice on; the input text is not touched here.
void PostEditorComponent::didSelectAtUserID(std::uint64_t uid, const std::string& userName) {
  if (pageAnswers(PageMethod::DidSelectAt)) delegate()->didSelectedAtCompleteWithUserId(uid, userName);
}

void PostEditorComponent::finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) {
  didSelectAtUserID(uid, userName);
}
