/*
 * Ties the comment bar to a page: it builds the input panel, keeps the draft's pictures and
 * mentions, and passes a finished comment to the host. Pictures come from the album or the camera
 * into pictures_, and picturesChanged then brings the badge, return key and strip into line. A
 * picked friend adds visible text to the bar plus a uid and a text-to-markup record here; the
 * markup replaces the visible text only on sending. The page is held weakly, so code that needs
 * its view copes with null.
 */
#include "social/forum/editor/PostCommentInputComponent.h"

#include <chrono>

#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Touch.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/editor/ForumTextRules.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using HostMethod = PostCommentInputDelegate::Method;

std::string text(const std::string& key) {
  return ForumComponentHelper::localizedString(key);
}

}  // namespace

std::shared_ptr<PostCommentInputComponent> PostCommentInputComponent::create(
    const std::optional<std::string>& placeholder, bool needHideToolPanel,
    const plat::ViewControllerPtr& controller, std::uint64_t level) {
  auto component = std::make_shared<PostCommentInputComponent>();
  component->controller_ = controller;
  component->needHideToolPanel_ = needHideToolPanel;
  component->commentLevel_ = level;
  // build reads the controller, the hide flag and the level, so they are set first. It also calls
  // shared_from_this(), which needs the shared pointer made above and would fail in a constructor.
  component->build(placeholder);
  return component;
}

plat::ViewPtr PostCommentInputComponent::hostView() const {
  auto page = controller_.lock();
  return page ? page->view() : nullptr;
}

void PostCommentInputComponent::build(const std::optional<std::string>& placeholder) {
  auto self = std::static_pointer_cast<PostCommentInputComponent>(shared_from_this());
  const auto view = hostView();
  // With the page already gone the sizes fall back to 0 and the panel is built but not added to a
  // view.
  const double w = view ? view->bounds().width() : 0;
  const double h = view ? view->bounds().height() : 0;
  squareCommentToolPanel_ = InputForumCommentToolPanel::create({0, 0, w, kToolBarHeight}, commentLevel_ == 0);
  squareCommentToolPanel_->setSquareCommentDelegate(self);
  // A visible bar starts one bar height above the page's bottom, a hidden one right at the bottom:
  // on a page 600 high with a bar of 44, at 556 or 600. The panel is as tall as the page, so the
  // rest of it lies below the edge.
  inputPanel_ = ForumInputPanel::create({0, needHideToolPanel_ ? h : h - kToolBarHeight, w, h},
                                        squareCommentToolPanel_);
  inputPanel_->setDelegate(self);
  inputPanel_->setAutoresizingMask(plat::kFlexibleTopMargin);
  inputPanel_->setNeedHideToolPanel(needHideToolPanel_);
  if (view) view->addSubview(inputPanel_);
  // The tap recognizer is only prepared here. showInputPanel attaches it to the page and
  // hideInputPanel takes it off again, so it is not on the page before the panel is first shown.
  singleFingerOne_ = std::make_shared<plat::TapGestureRecognizer>();
  singleFingerOne_->setNumberOfTapsRequired(1);
  singleFingerOne_->setNumberOfTouchesRequired(1);
  singleFingerOne_->setDelegate(self);
  // The component owns the recognizer, and the recognizer owns this closure; a strong pointer in
  // it would form a cycle and keep the component alive.
  std::weak_ptr<PostCommentInputComponent> weakSelf = self;
  singleFingerOne_->addTarget([weakSelf](plat::GestureRecognizer&) {
    if (auto s = weakSelf.lock()) s->hideInputPanel();
  });
  if (placeholder) squareCommentToolPanel_->setPlaceHolder(*placeholder);
}

// True also means that the host exists, which is why callers use delegate() right after it without
// another null check.
bool PostCommentInputComponent::hostAnswers(HostMethod method) const {
  auto host = delegate();
  return host && host->answers(method);
}

void PostCommentInputComponent::setPhotoArray(const std::vector<plat::Image>& photos) {
  pictures_->clear();
  pictures_->replaceWithPictures(photos);
  picturesChanged();
}

void PostCommentInputComponent::setPlaceholder(const std::string& placeholder) {
  squareCommentToolPanel_->setPlaceHolder(placeholder);
}

void PostCommentInputComponent::setText(const std::string& prefill, const std::string& atUid,
                                        const MentionRecord& atNameValueDic) {
  // The prefill is remembered so that chatInputViewSendMsg can refuse a reply to which the user
  // has added nothing.
  replyPlaceholderString_ = prefill;
  squareCommentToolPanel_->setText(prefill);
  selectedAtFriends_.clear();
  if (!atUid.empty()) {
    try {
      selectedAtFriends_.push_back(std::stoull(atUid));
    } catch (const std::exception&) {
      // Hosts give the uid as decimal text; anything else names no one.
    }
  }
  // The old mentions go with the old text. An empty record is not stored, because it would sit at
  // the back of the list and hide an earlier mention from the whole-mention delete.
  selectedAtNamesValues_.clear();
  if (!atNameValueDic.empty()) selectedAtNamesValues_.push_back(atNameValueDic);
}

void PostCommentInputComponent::clearInputContent() {
  // Going through setText also empties the remembered prefill, so the unchanged-reply check has
  // nothing left to compare with.
  setText("", "", {});
  pictures_->clear();
  selectedAtFriends_.clear();
  selectedAtNamesValues_.clear();
  if (photoPickerMainPanel_)
    photoPickerMainPanel_->panelPicturesView()->setPicturesArray(std::vector<plat::Image>{});
  squareCommentToolPanel_->setSelectPhotoCount(0);
  refreshReturnKey();
}

void PostCommentInputComponent::showInputPanel() {
  if (hostAnswers(HostMethod::WillShow)) delegate()->commentInputPanelWillShow(*this);
  const auto view = hostView();
  if (view) {
    // The panel can be shown again without a hide in between; the search keeps the recognizer from
    // being added a second time.
    const auto& attached = view->gestureRecognizers();
    if (std::find(attached.begin(), attached.end(), singleFingerOne_) == attached.end())
      view->addGestureRecognizer(singleFingerOne_);
  }
  squareCommentToolPanel_->showKeyboard();
  if (auto parent = inputPanel_->superview()) parent->bringSubviewToFront(inputPanel_);
}

void PostCommentInputComponent::hideInputPanel() {
  if (hostAnswers(HostMethod::WillHide)) delegate()->commentInputPanelWillHide(*this);
  if (auto view = hostView()) view->removeGestureRecognizer(singleFingerOne_);
  // An open main panel is closed first; the keyboard is dismissed only when no such panel is up
  // and the text view is being edited.
  if (inputPanel_->mainPanel())
    inputPanel_->hideMainPanel();
  else if (squareCommentToolPanel_->isTextViewEditing())
    inputPanel_->endEditing(true);
}

void PostCommentInputComponent::addObserverForUIKeyboard() {
  // Removing first keeps a single registration when a page calls this repeatedly, so one keyboard
  // change is not handled twice.
  inputPanel_->removeObserverForUIKeyboard();
  inputPanel_->addObserverForUIKeyboard();
}

void PostCommentInputComponent::removeObserverForUIKeyboard() {
  inputPanel_->removeObserverForUIKeyboard();
}

// Turns the visible text into the form that is sent: smileys are decoded first, then each
// mention's visible text is replaced by its markup. Empty text gives no value, and text the
// decoder returns nothing for is used as it is.
std::optional<std::string> PostCommentInputComponent::convertedText(const std::string& original) const {
  if (original.empty()) return std::nullopt;
  std::string converted = QYVSmileyManager::decodeRichText(original).value_or(original);
  std::size_t start = 0;
  for (const auto& record : selectedAtNamesValues_) {
    for (const auto& [visible, markup] : record) {
      if (visible.empty()) continue;
      const std::size_t found = converted.find(visible, start);
      if (found == std::string::npos) continue;
      converted.replace(found, visible.size(), markup);
      // The search goes on behind the inserted markup. With two records for @Bob and the text
      // "@Bob @Bob", the second record thus takes the second name instead of matching inside the
      // first one's markup.
      start = found + markup.size();
    }
  }
  return converted;
}

bool PostCommentInputComponent::answers(ForumChatInputViewDelegate::Method method) const {
  return method != ForumChatInputViewDelegate::Method::Smiley;
}

void PostCommentInputComponent::chatInputViewTopChange(double offset) {
  if (hostAnswers(HostMethod::ChangeViewWithOffset)) delegate()->changeViewWithOffset(offset);
}

// Checks the network, then the content, then the length, and returns at the first failure with the
// draft untouched. Empty text, or text equal to the prefill apart from outer whitespace, is
// dropped silently, but only without pictures: pictures alone make a valid comment.
void PostCommentInputComponent::chatInputViewSendMsg(const std::string& message) {
  if (!ForumPostProgress::isNetworkAvaible(false)) {
    QYVMessageHud::instance()->showMsg(text(ForumComponentHelper::kNoNetworkKey), false, kNoNetworkHudDelay);
    return;
  }
  const bool hasPictures = pictures_->count() > 0;
  if (!hasPictures) {
    const std::string trimmed = plat::text::trimWhitespaceAndNewlines(message);
    if (trimmed.empty()) return;
    if (!replyPlaceholderString_.empty() &&
        (message == replyPlaceholderString_ ||
         trimmed == plat::text::trimWhitespaceAndNewlines(replyPlaceholderString_)))
      return;
  }
  const bool firstLevel = commentLevel_ == 0;
  const std::size_t limit = firstLevel ? kFirstLevelLimit : kSecondLevelLimit;
  // The length is measured on the text as typed, before smileys and mentions are converted, so
  // mention markup does not use up the user's limit. A text exactly at the limit passes.
  if (forumLengthOfContent(message) > limit) {
    QYVMessageHud::instance()->showMsg(
        plat::formatText(text("ForumCommon.EnterOutOfLimit.Tip"), {std::to_string(limit)}), false,
        firstLevel ? kFirstLevelHudDelay : kSecondLevelHudDelay);
    return;
  }
  inputPanel_->endEditing(true);
  auto host = delegate();
  // Without a host nothing is cleared, so the draft survives; only the keyboard has been
  // dismissed.
  if (!host) return;
  std::string sent = message;
  if (hasPictures && sent.empty()) sent = text("ForumCommon.OnlyImagePost.Content");
  // The host must get the text, pictures and uids before the clearing below, since convertedText
  // and photoArray read the same state that is then emptied.
  host->sendComment(convertedText(sent).value_or(std::string()), photoArray(), selectedAtFriends_);

  pictures_->clear();
  if (photoPickerMainPanel_)
    photoPickerMainPanel_->panelPicturesView()->setPicturesArray(std::vector<plat::Image>{});
  selectedAtFriends_.clear();
  selectedAtNamesValues_.clear();
  squareCommentToolPanel_->setText("");
  squareCommentToolPanel_->setSelectPhotoCount(0);
  refreshReturnKey();
}

void PostCommentInputComponent::chatInputViewTakePic() {
  if (pictures_->isFull()) {
    QYVToastHud::instance()->show(true, plat::formatText(text("ForumCommon.ImageCountLimit"),
                                                         {std::to_string(ForumInputPictures::kMaxPictures)}));
    return;
  }
  if (!ForumInputPictures::canAccessCamera()) {
    auto alert = std::make_shared<plat::AlertView>(
        text("ForumCommon.Camera.LimitTitle"), text("ForumCommon.Camera.LimitTip"), text("ForumCommon_YES"));
    alert->show();
    return;
  }
  pictures_->presentCamera(controller_.lock(),
                           std::static_pointer_cast<PostCommentInputComponent>(shared_from_this()));
}

void PostCommentInputComponent::chatInputViewPickPic() {
  // The strip is made on first use and filled with the pictures chosen so far, for instance camera
  // shots. Later changes reach it through picturesChanged.
  if (!photoPickerMainPanel_) {
    photoPickerMainPanel_ = InputForumPhotoPickerMainPanel::create({0, 0, inputPanel_->frame().width(), 216});
    photoPickerMainPanel_->panelPicturesView()->setPicturesArray(photoArray());
    photoPickerMainPanel_->panelPicturesView()->setPicDelegate(
        std::static_pointer_cast<PostCommentInputComponent>(shared_from_this()));
  }
  inputPanel_->changeMainPanel(photoPickerMainPanel_);
  // With no pictures yet, the album opens at once over the empty strip; otherwise the user adds
  // more through pickPhotoButtonClicked.
  if (pictures_->count() == 0) openAlbum();
}

void PostCommentInputComponent::chatInputViewAtFriend() {
  auto self = std::static_pointer_cast<PostCommentInputComponent>(shared_from_this());
  mentions_.open(controller_.lock(), sectionID_, self, self);
}

void PostCommentInputComponent::openAlbum() {
  if (pictures_->assets().size() >= ForumInputPictures::kMaxPictures) {
    QYVToastHud::instance()->show(true, text("ForumCommon.ImageCount.OutOfLimit"));
    return;
  }
  pictures_->pushAlbum(controller_.lock(),
                       std::static_pointer_cast<PostCommentInputComponent>(shared_from_this()));
}

// Makes a deletion at the end of the newest mention remove all of it. Only edits that shorten the
// text are examined. For "hi @Bob" with the last unit deleted, end is 7 and the @ is at 3; "@Bob"
// equals the last record, so the text becomes "hi " with the caret at 3. Returning false stops the
// normal edit, because the text is already changed here.
bool PostCommentInputComponent::growingTextViewShouldChangeText(plat::GrowingTextView& view,
                                                                plat::Range range,
                                                                const std::string& replacement) {
  if (selectedAtNamesValues_.empty() || plat::text::utf16Length(replacement) >= range.length) return true;
  // Ranges count UTF-16 units while the text is a byte string, so the cutting is done in UTF-16;
  // byte offsets would go wrong after any non-ASCII character.
  const std::u16string units = plat::text::toUTF16(view.text());
  const std::size_t end = std::min(range.end(), units.size());
  if (end == 0) return true;
  const std::size_t at = units.rfind(u'@', end - 1);
  if (at == std::u16string::npos) return true;
  const auto& last = selectedAtNamesValues_.back();
  if (last.empty() || plat::text::toUTF16(last.begin()->first) != units.substr(at, end - at)) return true;
  view.setText(plat::text::fromUTF16(units.substr(0, at) + units.substr(end)));
  view.setSelectedRange({at, 0});
  // The record and its uid leave together, so a deleted mention is not still reported to the host.
  // The uid list is checked separately because setText can store a record without a uid.
  selectedAtNamesValues_.pop_back();
  if (!selectedAtFriends_.empty()) selectedAtFriends_.pop_back();
  return false;
}

bool PostCommentInputComponent::pickPhotoButtonClicked() {
  openAlbum();
  return true;
}

void PostCommentInputComponent::showPhotoAtIndex(long) {}

void PostCommentInputComponent::deletePhotoAtIndex(long index) {
  // The sign is tested before the cast, which would turn -1 into a huge index. If nothing is
  // removed, the badge and return key stay as they are.
  if (index < 0 || !pictures_->removeAt(static_cast<std::size_t>(index))) return;
  squareCommentToolPanel_->setSelectPhotoCount(pictures_->count());
  refreshReturnKey();
}

bool PostCommentInputComponent::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
}

void PostCommentInputComponent::popPicker(bool animated) {
  auto page = controller_.lock();
  if (auto navigation = page ? page->navigationController() : nullptr)
    navigation->popViewController(animated);
}

void PostCommentInputComponent::didSelectAssets(QYVImagePickerController*, QYVAssetList& assets, bool) {
  // The list arrives by reference and belongs to the caller, so it is copied before the pictures
  // are cleared and the picker is popped, either of which could affect it.
  const QYVAssetList chosen = assets;
  pictures_->clear();
  popPicker(false);
  pictures_->replaceWithAssets(chosen);
  picturesChanged();
}

// Call this after replacing or adding pictures: the badge, the return key and the strip each hold
// their own view of the count or images. The strip is skipped until chatInputViewPickPic has made
// it.
void PostCommentInputComponent::picturesChanged() {
  squareCommentToolPanel_->setSelectPhotoCount(pictures_->count());
  refreshReturnKey();
  if (photoPickerMainPanel_) photoPickerMainPanel_->panelPicturesView()->setPicturesArray(photoArray());
}

void PostCommentInputComponent::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  popPicker(true);
}

void PostCommentInputComponent::failedSelectAssetWithError(QYVImagePickerController*,
                                                           const plat::Error& error) {
  popPicker(true);
  const std::string message = text(ForumInputPictures::albumFailureKey(error));
  // The toast waits half a second after the animated pop has started. The closure holds only the
  // message, so it works even if the component is gone by then.
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500),
                                     [message] { QYVToastHud::instance()->show(true, message); });
}

void PostCommentInputComponent::didFinishPickingMediaWithInfo(plat::ImagePickerController& picker,
                                                              const plat::Value& info) {
  picker.dismissViewController(false);
  const auto shot = plat::ImageObject::imageFrom(info[plat::ImagePickerController::kOriginalImageKey]);
  if (!shot) return;
  // The shot is reported through a callback, and the weak pointer lets that callback do nothing if
  // the component no longer exists.
  std::weak_ptr<PostCommentInputComponent> weakSelf =
      std::static_pointer_cast<PostCommentInputComponent>(shared_from_this());
  pictures_->addCameraShot(*shot, [weakSelf] {
    if (auto self = weakSelf.lock()) self->picturesChanged();
  });
}

void PostCommentInputComponent::imagePickerControllerDidCancel(plat::ImagePickerController& picker) {
  picker.dismissViewController(false);
}

void PostCommentInputComponent::refreshReturnKey() {
  // With pictures chosen, the return key must work on an empty text field, or a comment of
  // pictures alone could not be sent from the keyboard. Without pictures, the key follows the text
  // again.
  squareCommentToolPanel_->changeEnablesReturnKeyAutomatically(pictures_->count() == 0);
}

// The tap counts only while a main panel or the keyboard is up, so there is something to hide.
bool PostCommentInputComponent::gestureRecognizerShouldBegin(plat::GestureRecognizer&) {
  return inputPanel_->mainPanel() != nullptr || squareCommentToolPanel_->isTextViewEditing();
}

bool PostCommentInputComponent::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  const auto view = hostView();
  // Touches on the panel itself must not close it, and touches on a control elsewhere on the page
  // are left to that control.
  if (view && inputPanel_->frame().contains(touch.locationInView(view.get()))) return false;
  return !std::dynamic_pointer_cast<plat::Control>(touch.view());
}

bool PostCommentInputComponent::shouldRecognizeSimultaneously(plat::GestureRecognizer&,
                                                              plat::GestureRecognizer&) {
  return true;
}

bool PostCommentInputComponent::shouldRequireFailureOf(plat::GestureRecognizer&, plat::GestureRecognizer&) {
  return true;
}

bool PostCommentInputComponent::shouldBeRequiredToFailBy(plat::GestureRecognizer&, plat::GestureRecognizer&) {
  return true;
}

void PostCommentInputComponent::didSelectAtUserID(std::uint64_t uid, const std::string& pickedName) {
  // A name must neither open nor close markup, in the text shown as in the mention.
  const std::string userName = forumMentionName(pickedName);
  const std::string visible = "@" + userName;
  squareCommentToolPanel_->addText(visible);
  selectedAtFriends_.push_back(uid);
  // One uid and one single-entry record are added per pick. growingTextViewShouldChangeText relies
  // on this pairing when it removes the last of each.
  selectedAtNamesValues_.push_back({{visible, forumMentionMarkup(uid, userName)}});
}

void PostCommentInputComponent::finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) {
  didSelectAtUserID(uid, userName);
}
