#include "social/microblog/composeinput/MicroBlogEditDecorator.h"

#include <cctype>
#include <chrono>
#include <mutex>
#include <regex>
#include <stdexcept>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/vote/MicroBlogStartVoteViewController.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using Helper = MicroBlogComponentHelper;
using Say = MicroBlogEditDecoratorDelegate::Method;

constexpr std::int64_t kLargeAsset = 2 * 1024 * 1024;
constexpr double kAudioSlide = 0.3;
constexpr int kFirstSystemWithOverCurrentContext = 8;

std::mutex& makerMutex() {
  static std::mutex mutex;
  return mutex;
}

MicroblogThemeSelectMaker& themeSelectMaker() {
  static MicroblogThemeSelectMaker maker;
  return maker;
}

// A mention in its stored form.
bool holdsMentionMarkup(const std::string& text) {
  static const std::regex mention(R"(<M[^>]*\d*>[^<]*<\/M>)");
  return std::regex_search(text, mention);
}

int systemMajorVersion() {
  try {
    return std::stoi(plat::Device::current(&plat::DeviceFacts::systemVersion));
  } catch (const std::exception&) {
    return 0;
  }
}

void pushHidingBottomBar(const std::shared_ptr<plat::ViewController>& page,
                         const plat::ViewControllerPtr& next) {
  if (!page || !next) return;
  auto navigation = page->navigationController();
  if (!navigation) return;
  next->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(next, true);
}

plat::Image pictureOf(const plat::Asset& asset) {
  const auto& representation = asset.defaultRepresentation();
  const plat::Image image = representation.size() >= kLargeAsset ? representation.fullScreenImage()
                                                                 : representation.fullResolutionImage();
  if (image.isEmpty()) return image;
  return zxu_scaleImageForScenes(image, MicroBlogEditDecorator::kPictureScene);
}

}  // namespace

std::shared_ptr<MicroBlogEditDecorator> MicroBlogEditDecorator::initWithInputAreaView(
    std::shared_ptr<plat::TextView> inputAreaView,
    const std::shared_ptr<MicroblogBaseViewController>& controller, std::uint64_t nodeType) {
  auto decorator = std::make_shared<MicroBlogEditDecorator>();
  decorator->controller_ = controller;
  decorator->editNodeType_ = nodeType;
  decorator->inputAreaView_ = std::move(inputAreaView);
  if (decorator->inputAreaView_) decorator->inputAreaView_->setDelegate(decorator);
  decorator->buildPanels(nodeType);
  return decorator;
}

MicroBlogEditDecorator::~MicroBlogEditDecorator() {
  if (inputPanel_) inputPanel_->removeObserverForUIKeyboard();
}

void MicroBlogEditDecorator::setThemeSelectMaker(MicroblogThemeSelectMaker maker) {
  std::lock_guard lock(makerMutex());
  themeSelectMaker() = std::move(maker);
}

std::shared_ptr<MicroBlogEditDecorator> MicroBlogEditDecorator::self() {
  return std::static_pointer_cast<MicroBlogEditDecorator>(shared_from_this());
}

void MicroBlogEditDecorator::buildPanels(std::uint64_t nodeType) {
  auto page = controller();
  const plat::Rect area = page ? page->view()->bounds() : plat::Rect{};
  editorInputToolPanel_ =
      MicroblogEditorInputToolPanel::initWithFrame({0, 0, area.width(), kToolBarHeight}, nodeType);
  inputPanel_ = MicroblogInputPanel::initWithFrame(
      {0, area.height() - kToolBarHeight, area.width(), area.height()}, editorInputToolPanel_);
  auto me = self();
  inputPanel_->setDelegate(std::static_pointer_cast<ChatInputViewDelegate>(me));
  inputPanel_->setAutoresizingMask(plat::kFlexibleTopMargin);
  if (page) page->view()->addSubview(inputPanel_);
  editorInputToolPanel_->setEditorToolPanelDelegate(
      std::static_pointer_cast<QYVInputSmileyDelegate>(me),
      std::static_pointer_cast<MicroblogInputMoreFunctionDelegate>(me));
  setSmileySendButtonEnable(false);
}

std::shared_ptr<MicroblogAudio> MicroBlogEditDecorator::attachedAudio() const {
  const auto found = attachDic_.find(kAudioKey);
  return found == attachDic_.end() ? nullptr : found->second.as<MicroblogAudio>();
}

std::shared_ptr<MicroblogVideo> MicroBlogEditDecorator::attachedVideo() const {
  const auto found = attachDic_.find(kVideoKey);
  return found == attachDic_.end() ? nullptr : found->second.as<MicroblogVideo>();
}

void MicroBlogEditDecorator::resignInput() {
  if (inputAreaView_ && inputAreaView_->isFirstResponder()) inputAreaView_->resignFirstResponder();
}

void MicroBlogEditDecorator::closeAudioRecordView() {
  if (audioRecordView_) audioRecordView_->close();
}

void MicroBlogEditDecorator::toast(const std::string& key) {
  auto page = controller();
  QYVToastHud::instance()->show(true, Helper::localizedString(key), page ? page->view() : nullptr);
}

void MicroBlogEditDecorator::refresh() {
  if (!inputAreaView_) return;
  tell(Say::RefreshCountLabelAndSendButton,
       [&](auto& d) { d.refreshCountLabelAndSendButton(*inputAreaView_); });
}

void MicroBlogEditDecorator::reportPictures() {
  tell(Say::IsHaveImage, [&](auto& d) { d.isHaveImage(photoArray_); });
}

void MicroBlogEditDecorator::showMainPanel() {
  if (!inputPanel_->mainPanel() && inputAreaView_) inputAreaView_->becomeFirstResponder();
}

void MicroBlogEditDecorator::hideInputPanel() {
  resignInput();
  inputPanel_->hideMainPanel();
  closeAudioRecordView();
}

void MicroBlogEditDecorator::addObserverForUIKeyboard() {
  inputPanel_->addObserverForUIKeyboard();
}
void MicroBlogEditDecorator::removeObserverForUIKeyboard() {
  inputPanel_->removeObserverForUIKeyboard();
}

void MicroBlogEditDecorator::setSmileySendButtonEnable(bool enable) {
  editorInputToolPanel_->setSmileyMainlPanelSendButtonEnable(enable);
}

void MicroBlogEditDecorator::changeEnablesReturnKeyAutomatically() {
  if (inputAreaView_) inputAreaView_->setEnablesReturnKeyAutomatically(photoArray_.empty());
}

// ---- text

void MicroBlogEditDecorator::textViewDidChange(plat::TextView& view) {
  if (auto d = delegate(); d && d->answers(Say::PreparePastString) && holdsMentionMarkup(view.text()))
    view.setText(d->preparePastString(view.text()));
  tell(Say::RefreshCountLabelAndSendButton, [&](auto& d) { d.refreshCountLabelAndSendButton(view); });
}

void MicroBlogEditDecorator::scrollViewWillBeginDragging(plat::ScrollView&) {
  hideInputPanel();
}

void MicroBlogEditDecorator::replaceSelection(const std::string& insert) {
  if (!inputAreaView_) return;
  const std::string text = inputAreaView_->text();
  const std::size_t length = plat::text::utf16Length(text);
  plat::Range selection = inputAreaView_->selectedRange();
  const std::size_t start = std::min(selection.location, length);
  const std::size_t end = std::min(selection.end(), length);
  inputAreaView_->setText(plat::text::substringTo(text, start) + insert +
                          plat::text::substringFrom(text, end));
  inputAreaView_->setSelectedRange({start + plat::text::utf16Length(insert), 0});
}

void MicroBlogEditDecorator::chatInputViewSendMsg(const std::string& text) {
  if (photoArray_.empty() && plat::text::trimWhitespaceAndNewlines(text).empty()) return;
  inputPanel_->endEditing(true);
  if (auto page = controller()) page->view()->endEditing(true);
  tell(Say::EditComponentDidSendMicroBlog, [&](auto& d) { d.editComponentDidSendMicroBlog(text); });
}

void MicroBlogEditDecorator::smileyViewOnSendMsg() {
  chatInputViewSendMsg(inputAreaView_ ? inputAreaView_->text() : std::string());
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
}

void MicroBlogEditDecorator::systemSmileyDidSelectedStrId(const std::string& code) {
  const auto tip = QYVSmileyManager::instance()->smileyTipForStrId(code);
  if (!tip || tip->empty()) return;
  replaceSelection("[" + *tip + "]");
  refresh();
}

void MicroBlogEditDecorator::emojiSmileyDidSelectedWithMsg(const std::string& emoji) {
  replaceSelection(emoji);
  refresh();
}

void MicroBlogEditDecorator::smileyDidReturn() {
  if (!inputAreaView_) return;
  const std::u16string units = plat::text::toUTF16(inputAreaView_->text());
  if (units.empty()) return;
  std::size_t cut = 1;
  if (units.size() >= 2) {
    const std::string lastTwo = plat::text::fromUTF16(units.substr(units.size() - 2));
    const auto& emojis = QYVSmileyManager::instance()->arrEmojiSmiley();
    const bool catalogued = std::find(emojis.begin(), emojis.end(), lastTwo) != emojis.end();
    // Half a character is never left behind.
    const bool pair = units.back() >= 0xDC00 && units.back() <= 0xDFFF && units[units.size() - 2] >= 0xD800 &&
                      units[units.size() - 2] <= 0xDBFF;
    if (catalogued || pair) cut = 2;
  }
  const std::u16string kept = units.substr(0, units.size() - cut);
  inputAreaView_->setText(plat::text::fromUTF16(kept));
  setSmileySendButtonEnable(!kept.empty());
  refresh();
}

void MicroBlogEditDecorator::didSelectTheTheme(const std::string& theme) {
  if (theme.empty() || !inputAreaView_) return;
  // A topic is a word of its own: after a word it starts with a blank ("all welcome #Campus life#").
  const std::string text = inputAreaView_->text();
  const std::size_t start = std::min(inputAreaView_->selectedRange().location, plat::text::utf16Length(text));
  const std::string before = plat::text::substringTo(text, start);
  const bool afterWord = !before.empty() && !std::isspace(static_cast<unsigned char>(before.back()));
  replaceSelection((afterWord ? " " : "") + theme + " ");
  refresh();
}

// ---- tool bar

void MicroBlogEditDecorator::chatInputViewTopChange(double offset) {
  tell(Say::ChangeViewWithOffset, [&](auto& d) { d.changeViewWithOffset(offset); });
}

void MicroBlogEditDecorator::chatInputViewShowKeyboard() {
  closeAudioRecordView();
}

void MicroBlogEditDecorator::chatInputViewSmiley() {
  resignInput();
  closeAudioRecordView();
}

void MicroBlogEditDecorator::chatInputViewMore() {
  resignInput();
  closeAudioRecordView();
}

void MicroBlogEditDecorator::chatInputViewAtFriend() {
  resignInput();
  if (!seletedMethods_) {
    seletedMethods_ = MicroblogSelectAtPersonMethods::create();
    seletedMethods_->setDelegate(self());
  }
  pushHidingBottomBar(controller(), seletedMethods_->getViewController());
}

void MicroBlogEditDecorator::finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) {
  tell(Say::DidSelectedAtComplete, [&](auto& d) { d.didSelectedAtComplete(uid, userName); });
}

void MicroBlogEditDecorator::chatInputViewTopic() {
  resignInput();
  auto page = controller();
  if (!page) return;
  MicroblogThemeSelectMaker maker;
  {
    std::lock_guard lock(makerMutex());
    maker = themeSelectMaker();
  }
  if (!maker) {
    ZXU_LOG_WARN("no topic picker is installed");
    return;
  }
  pushHidingBottomBar(
      page, maker(std::static_pointer_cast<MicroblogThemeSelectViewControllerDelegate>(self()), page->orgId(),
                  page->vOrgId()));
}

// ---- pictures

void MicroBlogEditDecorator::chatInputViewPickPic() {
  resignInput();
  pickPictureFromAlbum();
}

void MicroBlogEditDecorator::pickPictureFromAlbum() {
  ZXU_LOG_DEBUG("pickPictureFromAlbum");
  if (selectedAsset_.size() >= maxPhotoCount()) {
    toast("MicroBlogEditDecorator.chatInputViewTakePic1");
    return;
  }
  auto picker = QYVImagePickerController::initWithDelegate(
      std::static_pointer_cast<QYVImagePickerControllerDelegate>(self()));
  picker->setMaximumSelection(static_cast<unsigned>(maxPhotoCount()));
  picker->setSelectedAssets(selectedAsset_);
  pushHidingBottomBar(controller(), picker);
}

void MicroBlogEditDecorator::didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool) {
  selectedAsset_.clear();
  if (picker && picker->navigationController()) picker->navigationController()->popViewController(true);
  std::vector<plat::Image> pictures;
  std::vector<std::shared_ptr<plat::Asset>> kept;
  for (const auto& asset : assets) {
    if (!asset) continue;
    plat::Image picture = pictureOf(*asset);
    if (picture.isEmpty()) {
      // An asset without a picture leaves the selection too, so pictures and assets stay index
      // for index.
      ZXU_LOG_INFO("{}", kNoPictureLine);
      continue;
    }
    pictures.push_back(std::move(picture));
    kept.push_back(asset);
  }
  selectedAsset_ = std::move(kept);
  photoArray_ = std::move(pictures);
  reportPictures();
}

void MicroBlogEditDecorator::imagePickerControllerDidCancelPick(QYVImagePickerController& picker) {
  if (auto navigation = picker.navigationController()) navigation->popViewController(true);
}

void MicroBlogEditDecorator::failedSelectAssetWithError(QYVImagePickerController* picker,
                                                        const plat::Error& error) {
  if (picker && picker->navigationController()) picker->navigationController()->popViewController(true);
  ZXU_LOG_ERROR("相册访问失败 ={}", error.localizedDescription());
  const std::string key = error.code == kLibraryAccessDenied
                              ? "MicroBlogEditDecorator.imagePickerController1"
                              : "MicroBlogEditDecorator.imagePickerController2";
  std::weak_ptr<MicroBlogEditDecorator> weakSelf = self();
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [weakSelf, key] {
    if (auto me = weakSelf.lock()) me->toast(key);
  });
}

void MicroBlogEditDecorator::deletePhotoAtIndex(std::size_t index) {
  if (index < photoArray_.size()) photoArray_.erase(photoArray_.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < selectedAsset_.size())
    selectedAsset_.erase(selectedAsset_.begin() + static_cast<std::ptrdiff_t>(index));
  changeEnablesReturnKeyAutomatically();
  reportPictures();
}

void MicroBlogEditDecorator::chatInputViewTakePic() {
  resignInput();
  if (selectedAsset_.size() >= maxPhotoCount()) {
    toast("MicroBlogEditDecorator.chatInputViewTakePic1");
    return;
  }
  if (plat::Device::current(&plat::DeviceFacts::cameraAuthorization) ==
      plat::DeviceFacts::CameraAuthorization::Denied) {
    auto alert = std::make_shared<plat::AlertView>(
        Helper::localizedString("MicroBlogEditDecorator.chatInputViewTakePic2"),
        Helper::localizedString("MicroBlogEditDecorator.chatInputViewTakePic3"),
        Helper::localizedString("MicroBlogEditDecorator.chatInputViewTakePic4"));
    alert->show();
    return;
  }
  auto page = controller();
  if (!page) return;
  if (!picker_) {
    picker_ = std::make_shared<plat::ImagePickerController>();
    picker_->setPickerDelegate(std::static_pointer_cast<plat::ImagePickerControllerDelegate>(self()));
  }
  try {
    picker_->setSourceType(plat::ImagePickerController::SourceType::Camera);
  } catch (const std::invalid_argument& e) {
    ZXU_LOG_ERROR("the camera cannot be used: {}", e.what());
    return;
  }
  picker_->setAllowsEditing(false);
  page->presentViewController(picker_, true);
}

void MicroBlogEditDecorator::didFinishPickingMediaWithInfo(plat::ImagePickerController& picker,
                                                           const plat::Value& info) {
  picker.dismissViewController(false);
  const auto image = plat::ImageObject::imageFrom(info[plat::ImagePickerController::kOriginalImageKey]);
  if (!image) return;
  if (!assetsLibrary_)
    assetsLibrary_ = std::make_shared<QYVAssetsLibrary>(QYVImagePickerControllerFilterTypePhotos);
  std::weak_ptr<MicroBlogEditDecorator> weakSelf = self();
  const plat::Image taken = *image;
  assetsLibrary_->writeImageToSavedPhotosAlbum(
      taken, static_cast<int>(taken.orientation()),
      [weakSelf, taken](const std::shared_ptr<plat::Asset>& asset, const plat::Error& error) {
        // A failed save drops the photo without a message.
        if (!asset || error) return;
        plat::DispatchQueue::main()->async([weakSelf, asset, taken] {
          auto me = weakSelf.lock();
          if (!me) return;
          plat::Image picture = zxu_scaleImageForScenes(taken, kPictureScene);
          // Without a picture the address is not kept either, so the two lists stay in step.
          if (picture.isEmpty()) return;
          me->selectedAsset_.push_back(asset);
          me->photoArray_.push_back(std::move(picture));
          me->changeEnablesReturnKeyAutomatically();
          me->reportPictures();
        });
      });
}

void MicroBlogEditDecorator::imagePickerControllerDidCancel(plat::ImagePickerController& picker) {
  picker.dismissViewController(false);
}

// ---- more functions

void MicroBlogEditDecorator::onClickMoreFunctionButtonWithType(std::uint64_t type) {
  switch (type) {
    case kMicroblogMoreFunctionVote:
      openStartVoteController();
      return;
    case kMicroblogMoreFunctionVideo:
      if (addAttachEnable() || attachedVideo())
        openVideoRecordController();
      else
        toast("MicroblogEditAudioRecordView_MaxUpload");
      return;
    case kMicroblogMoreFunctionAudio:
      if (addAttachEnable() || attachedAudio())
        openAudioRecordView();
      else
        toast("MicroblogEditAudioRecordView_MaxUpload");
      return;
    default:
      return;
  }
}

void MicroBlogEditDecorator::setRecording(const char* key, plat::Value value) {
  if (value.isNull())
    attachDic_.erase(key);
  else
    attachDic_[key] = std::move(value);
}

void MicroBlogEditDecorator::openAudioRecordView() {
  resignInput();
  auto page = controller();
  if (!page) return;
  const plat::Rect area = page->view()->bounds();
  if (!audioRecordView_) {
    audioRecordView_ = MicroblogEditAudioRecordView::create(
        {0, area.height(), area.width(), MicroblogEditAudioRecordView::kPanelHeight});
    audioRecordView_->setDelegate(std::static_pointer_cast<MicroblogEditAudioRecordViewDelegate>(self()));
    audioRecordView_->setController(page);
    audioRecordView_->audioFilePath = Helper::tmpAudioPath();
    // A panel presented over the page while the clip is decided on, as its dim is.
    plat::Overlays::present(*page->view(), audioRecordView_);
  }
  if (auto audio = attachedAudio()) {
    audioRecordView_->audioFilePath = audio->filePath;
    audioRecordView_->audioDuration = audio->duration;
    audioRecordView_->setType(1);
  } else {
    audioRecordView_->setType(0);
  }
  audioRecordView_->setHidden(false);
  std::weak_ptr<MicroBlogEditDecorator> weakSelf = self();
  const double top = area.height() - MicroblogEditAudioRecordView::kPanelHeight;
  plat::View::animate(
      kAudioSlide,
      [weakSelf, top] {
        if (auto me = weakSelf.lock())
          me->audioRecordView_->setOrigin({me->audioRecordView_->frame().x(), top});
      },
      [weakSelf](bool) {
        if (auto me = weakSelf.lock()) me->editorInputToolPanel_->showMorePanel();
      });
}

void MicroBlogEditDecorator::microblogEditRecordViewDidEndRecord(
    const std::shared_ptr<MicroblogAudio>& audio) {
  setRecording(kAudioKey, audio ? plat::Value(audio) : plat::Value());
  tell(Say::EndRecordAudio, [&](auto& d) { d.endRecordAudio(audio); });
}

void MicroBlogEditDecorator::microblogEditRecordViewDidRerecord() {
  microblogEditRecordViewDidEndRecord(nullptr);
}

void MicroBlogEditDecorator::openVideoRecordController() {
  auto page = controller();
  if (!page) return;
  auto recorder = std::make_shared<QYVVideoRecordViewController>();
  if (auto video = attachedVideo()) {
    recorder->setVideoPath(video->video.filePath);
    recorder->setType(QYVVideoRecordViewController::kTypeShow);
  } else {
    recorder->setVideoPath(Helper::tmpVideoPath());
  }
  recorder->setDelegate(std::static_pointer_cast<QYVVideoRecordViewControllerDelegate>(self()));
  recorder->setMaximumDuration(kVideoMaximumSeconds);
  plat::Window* window = page->view()->window();
  auto root = window ? window->rootViewController() : nullptr;
  if (!root) root = page;
  if (systemMajorVersion() >= kFirstSystemWithOverCurrentContext) {
    recorder->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
    root->presentViewController(recorder, true);
    return;
  }
  root->setModalPresentationStyle(plat::ModalPresentationStyle::CurrentContext);
  std::weak_ptr<plat::ViewController> weakRoot = root;
  page->presentViewController(recorder, true, [weakRoot] {
    if (auto r = weakRoot.lock()) r->setModalPresentationStyle(plat::ModalPresentationStyle::FullScreen);
  });
}

void MicroBlogEditDecorator::videoRecordViewControllerDidFinishRecording(QYVVideoRecordViewController& page,
                                                                         const ZXUVideo& video) {
  auto wrapper = std::make_shared<MicroblogVideo>();
  wrapper->video = video;
  setRecording(kVideoKey, plat::Value(wrapper));
  tell(Say::EndRecordVideo, [&](auto& d) { d.endRecordVideo(wrapper); });
  page.close();
}

void MicroBlogEditDecorator::videoRecordViewControllerDidRerecord(QYVVideoRecordViewController&) {
  setRecording(kVideoKey, plat::Value());
  tell(Say::EndRecordVideo, [](auto& d) { d.endRecordVideo(nullptr); });
}

// ---- vote

void MicroBlogEditDecorator::openStartVoteController() {
  auto page = controller();
  if (!page) return;
  auto votePage = std::make_shared<MicroBlogStartVoteViewController>();
  votePage->setVoteInfo(voteInfo_);
  votePage->setOrgId(page->orgId());
  votePage->setVOrgId(page->vOrgId());
  std::weak_ptr<MicroBlogEditDecorator> weakSelf = self();
  votePage->didFinishEditing = [weakSelf](const MicroblogVoteInfo& vote) {
    auto me = weakSelf.lock();
    if (!me) return;
    me->voteInfo_ = vote;
    me->tell(Say::EndVote, [&](auto& d) { d.endVote(vote); });
  };
  pushHidingBottomBar(page, votePage);
}
