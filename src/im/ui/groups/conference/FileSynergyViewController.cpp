#include "im/ui/groups/conference/FileSynergyViewController.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "container/KQPWendel.h"
#include "filetransfer/CommonFileTransmissionManager.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chatsettings/IMContactFileModel.h"
#include "im/ui/chatsettings/IMGroupShareModel.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/groups/conference/ConferenceConvertDao.h"
#include "im/ui/groups/conference/FileSynergyCell.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace fs = std::filesystem;

namespace {

// The conference's content session.
const ims_answer::Declaration& conferenceSession() {
  static const auto declared =
      ims_answer::object("conference session", {{"session", ims_answer::Kind::Text}});
  return declared;
}

// The converted copy of a file: the entry that replaces the original.
const ims_answer::Declaration& convertedFile() {
  using ims_answer::Kind;
  static const auto declared = ims_answer::object(
      "converted file",
      {{"dentry_id", Kind::TextOrCount}, {"name", Kind::Text}, {"md5", Kind::TextOrCount, false}});
  return declared;
}

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

std::chrono::nanoseconds seconds(double value) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(value));
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string stringOf(const plat::Value& value) {
  return value.isString() ? value.stringValue() : std::string();
}

// The picture as the picker's representation gives it: large files at full-screen size.
plat::Image imageOfAsset(const plat::Asset& asset) {
  const auto& representation = asset.defaultRepresentation();
  if (representation.size() >= FileSynergyViewController::kLargePicture)
    return representation.fullScreenImage();
  return representation.fullResolutionImage()
      .withScale(representation.scale())
      .withOrientation(representation.orientation());
}

// The representation's file name: the stored file's own name, empty when it has none.
std::string fileNameOfAsset(const plat::Asset& asset) {
  if (asset.filePath().empty()) return {};
  return fs::path(asset.filePath()).filename().string();
}

// The conference id comes from a container page's parameters and fills one path segment.
bool isSafeConferenceId(const std::string& id) {
  return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\:?#%") == std::string::npos;
}

// The inode MD5 of an uploaded entry (its listing record).
std::string md5OfUpload(const CommonFileDentry& dentry) {
  return stringOf(dentry.extra["inode"]["md5"]);
}

}  // namespace

std::shared_ptr<FileSynergyViewController> FileSynergyViewController::initWithConvId(
    const std::string& convId, const std::string& conferenceId, std::uint32_t synergyType,
    ChooseBlock block) {
  auto page = std::shared_ptr<FileSynergyViewController>(new FileSynergyViewController());
  page->convId_ = convId;
  page->conferenceId_ = conferenceId;
  page->synergyType_ = synergyType;
  page->block_ = std::move(block);
  if (const auto sdk = IMSComponentSDK::shared()) page->conversation_ = sdk->getConversation(convId);
  page->listing_ = std::make_shared<GroupShareListing>(IMContactFileModel::contactFileFolder());
  CommonFileTransmissionManager::sharedInstance().addObserver(page);
  if (synergyType == kConference) {
    std::weak_ptr<FileSynergyViewController> weak = page;
    const auto reload = [weak](const plat::Notification&) {
      if (auto self = weak.lock()) self->netRequestFileData();
    };
    auto center = plat::NotificationCenter::defaultCenter();
    center->addObserver(page, kAddFilesNotify, reload, plat::DispatchQueue::main());
    center->addObserver(page, kDelFilesNotify, reload, plat::DispatchQueue::main());
  }
  return page;
}

FileSynergyViewController::~FileSynergyViewController() {
  // The transfer manager holds its observers weakly and drops this one by itself.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

const plat::SelectorTable& FileSynergyViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<FileSynergyViewController&>(self).naviBackAction();
      return plat::Value();
    });
    t.add("rightItem", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<FileSynergyViewController&>(self).rightItem();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

std::weak_ptr<FileSynergyViewController> FileSynergyViewController::weakSelf() {
  return std::static_pointer_cast<FileSynergyViewController>(plat::ViewController::shared_from_this());
}

void FileSynergyViewController::setValue(const std::string& key, const plat::Value& value) {
  if (key != "parent") return;
  parent_ = std::dynamic_pointer_cast<plat::ViewController>(value.asObject());
}

void FileSynergyViewController::pushViewController(const plat::ViewControllerPtr& controller) {
  if (!controller) return;
  const auto host = parent_.lock();
  auto navigation = host ? host->navigationController() : nullptr;
  if (!navigation) navigation = navigationController();
  if (navigation) navigation->pushViewController(controller, true);
}

void FileSynergyViewController::naviBackAction() {
  if (const auto navigation = navigationController())
    qyv_popViewControllerAnimated(*navigation, true, nullptr);
}

// --- the page ---

void FileSynergyViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  buildInterface();
  netRequestFileData();
  if (synergyType_ == kConference) initAddView();
}

void FileSynergyViewController::buildInterface() {
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  std::string title;
  if (synergyType_ == kConference) title = "会议云盘";
  if (synergyType_ == kGroupShare) title = text("GroupChatManageViewController_lb_Title_GroupSharing");
  if (synergyType_ == kPersonFiles) title = text("IMContactFileViewController_Title");
  core_setTitleWithText(*this, plat::Value::dictionary({{"text", title}}));
  core_setLeftBarButtonItem(*this, plat::Value());
  if (const auto host = parent_.lock()) {
    core_setRightBarButtonItem(
        *host, plat::Value::dictionary({{"foreground_image", "general_top_icon_back_normal.png"},
                                        {"foreground_highlighted_image", "general_top_icon_back_pressed.png"},
                                        {"target", plat::Value(std::static_pointer_cast<plat::Object>(
                                                       plat::ViewController::shared_from_this()))},
                                        {"action", "rightItem"}}));
  }

  // No layout under the bars: the stand-in lays every page under them, so the page keeps its
  // content below them itself.
  const double top = kUIScreen_TopBarHeight;
  const plat::Rect bounds = view()->bounds();
  const plat::Rect screen = plat::Screen::main().bounds();
  const NoResultViewModel model("general_not_icon_group", "", "", "");
  emptyView_ = NoResultView::create({0, top, bounds.size.width, bounds.size.height - top}, &model);
  emptyView_->setAlpha(0);
  view()->addSubview(emptyView_);

  noDataLabel_ =
      std::make_shared<plat::Label>(plat::Rect{0, (screen.size.height - 148) / 2, screen.size.width, 20});
  noDataLabel_->setFont(plat::Font::systemFont(20));
  noDataLabel_->setTextAlignment(plat::TextAlignment::Center);
  noDataLabel_->setBackgroundColor(plat::Color::clearColor());
  noDataLabel_->setTextColor(plat::Color::lightGrayColor());
  noDataLabel_->setText(text("PublicAccountListViewController_no_the_public_data"));
  view()->addSubview(noDataLabel_);

  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, top, bounds.size.width, bounds.size.height - top}, plat::TableView::Style::Plain);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setRowHeight(kRowHeight);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  tableView_->setHidden(true);
  auto self = std::static_pointer_cast<FileSynergyViewController>(plat::ViewController::shared_from_this());
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->registerCell("cell", [](const std::string& id) { return FileSynergyCell::create(id); });
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(tableView_);
}

void FileSynergyViewController::initAddView() {
  const plat::Rect bounds = view()->bounds();
  addButton_ = plat::Button::withType(plat::Button::Type::Custom);
  addButton_->setFrame({0, bounds.size.height - kAddButtonHeight, bounds.size.width, kAddButtonHeight});
  addButton_->setAutoresizingMask(plat::kFlexibleTopMargin | plat::kFlexibleWidth);
  addButton_->setTitle("添加文件");
  addButton_->setTitleColor(plat::Color::rgba(0, 144.0 / 255, 1));
  addButton_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  addButton_->layer().setBorderWidth(1);
  addButton_->layer().setBorderColor(plat::Color::white(0.8));
  std::weak_ptr<FileSynergyViewController> weak = weakSelf();
  addButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->addFileDidClick();
      },
      plat::kTouchUpInside);
  view()->addSubview(addButton_);
  plat::Rect frame = tableView_->frame();
  frame.size.height = bounds.size.height - kAddButtonHeight - frame.origin.y;
  tableView_->setFrame(frame);
  tableView_->setAutoresizingMask(plat::kFlexibleTopMargin | plat::kFlexibleHeight | plat::kFlexibleWidth);
}

// --- HUDs ---

void FileSynergyViewController::showHudTips(const std::string& label) {
  hideHud();
  QYVToastHud::instance()->showWithLable(true, label, "", view());
}

void FileSynergyViewController::hideHud() {
  QYVToastHud::instance()->hide(true, view());
}

void FileSynergyViewController::showHUDWithString(const std::string& label, double hideDelay) {
  hideHud();
  QYVToastHud::instance()->show(true, label, view(), hideDelay);
}

// --- the folder ---

GroupShareListing::SessionSource FileSynergyViewController::sessionSource() const {
  switch (synergyType_) {
    case kConference:
      return [conferenceId = conferenceId_]() -> std::optional<plat::Value> {
        if (!isSafeConferenceId(conferenceId)) return std::nullopt;
        ConferenceSessionDao dao;
        plat::Error error;
        const plat::Value answer =
            dao.get(plat::Value::dictionary({{"conference_id", conferenceId}}), conferenceSession(), &error);
        if (error || !answer.isDictionary()) return std::nullopt;
        return answer;
      };
    case kGroupShare: {
      const auto sdk = IMSComponentSDK::shared();
      const auto group = conversation_ && sdk ? sdk->getGroupByGid(conversation_->groupId()) : nullptr;
      return [group]() -> std::optional<plat::Value> {
        if (!group) return std::nullopt;
        return GroupSharePermission::get(*group, false);
      };
    }
    case kPersonFiles:
      return [provider = IMContactFileModel::sharedInstance().sessionProvider(),
              convId = convId_]() -> std::optional<plat::Value> {
        if (!provider) return std::nullopt;
        plat::Error error;
        const auto session = provider(convId, true, &error);
        if (error || !session || session->filePath.empty() || session->session.empty()) return std::nullopt;
        return plat::Value::dictionary({{"session", session->session}, {"path", session->filePath}});
      };
    default:
      return []() -> std::optional<plat::Value> { return std::nullopt; };
  }
}

std::optional<plat::Value> FileSynergyViewController::getCSSession() {
  return sessionSource()();
}

bool FileSynergyViewController::isListedFileName(const std::string& fileName) {
  static const std::array<const char*, 10> kinds = {".pdf", ".ppt", ".pptx", ".txt",  ".html",
                                                    ".jpg", ".png", ".bmp",  ".jpeg", ".gif"};
  const std::string name = lower(fileName);
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* tail) { return endsWith(name, tail); });
}

void FileSynergyViewController::netRequestFileData() {
  if (!isViewLoaded()) return;
  showHudTips(text("GroupShareViewController_update_data"));
  auto weak = weakSelf();
  GroupShareListing::list(listing_, sessionSource(), weak,
                          [weak](const plat::Error& error, const CSDentryList& entries) {
                            auto self = weak.lock();
                            if (!self) return;
                            if (error) {
                              self->hideHud();
                              // A folder not made yet: the grey label under the hidden table says so.
                              if (isEqualToErrorCode(error, GroupShareListing::kFolderNotFound)) return;
                              self->showHUDWithString(error.localizedDescription(), 1);
                              plat::DispatchQueue::main()->after(seconds(1), [weak] {
                                if (auto page = weak.lock()) page->showEmptyView();
                              });
                              return;
                            }
                            self->parseFileData(entries, [weak](std::vector<FileSynergyModelPtr> rows) {
                              auto page = weak.lock();
                              if (!page) return;
                              page->hideHud();
                              page->dataArray_ = std::move(rows);
                              page->refreshTableView();
                              page->tableView_->reloadData();
                              if (page->dataArray_.empty()) page->showEmptyView();
                            });
                          });
}

void FileSynergyViewController::parseFileData(const CSDentryList& entries,
                                              std::function<void(std::vector<FileSynergyModelPtr>)> done) {
  auto rows = listing_->buildRows(entries, [](const CSDentry& entry) -> GroupShareModelPtr {
    if (!isListedFileName(entry.name)) return nullptr;
    auto row = std::make_shared<FileSynergyModel>();
    row->selected = false;
    row->updateAt = entry.updateAt;
    return row;
  });
  std::stable_sort(rows.begin(), rows.end(), [](const GroupShareModelPtr& a, const GroupShareModelPtr& b) {
    return std::static_pointer_cast<FileSynergyModel>(a)->updateAt >
           std::static_pointer_cast<FileSynergyModel>(b)->updateAt;
  });
  GroupShareListing::mergeStoredStates(std::move(rows), [done](std::vector<GroupShareModelPtr> merged) {
    std::vector<FileSynergyModelPtr> out;
    out.reserve(merged.size());
    for (auto& row : merged)
      out.push_back(std::static_pointer_cast<FileSynergyModel>(row));
    if (done) done(std::move(out));
  });
}

void FileSynergyViewController::refreshTableView() {
  tableView_->setHidden(dataArray_.empty());
}

void FileSynergyViewController::showEmptyView() {
  emptyView_->setAlpha(1);
}

void FileSynergyViewController::onCommonFileDownloadStateChanged(const CommonFileInfo& info) {
  std::vector<GroupShareModelPtr> rows(dataArray_.begin(), dataArray_.end());
  const auto row = GroupShareListing::applyReport(info, rows);
  if (row && row == selectedModel_ && row->status() == GroupShareModel::kDownloaded) completeAction();
}

// --- the table ---

long FileSynergyViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataArray_.size());
}

plat::TableViewCellPtr FileSynergyViewController::cellForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<FileSynergyCell>(table.dequeueReusableCell("cell", indexPath));
  if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArray_.size())) return cell;
  cell->setController(weakSelf());
  cell->setModel(dataArray_[static_cast<std::size_t>(indexPath.row)]);
  cell->setSynergyType(synergyType_);
  return cell;
}

void FileSynergyViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArray_.size())) return;
  const auto row = dataArray_[static_cast<std::size_t>(indexPath.row)];
  row->selected = !row->selected;
  if (row->selected) {
    if (selectedModel_ && selectedModel_ != row) selectedModel_->selected = false;
    selectedModel_ = row;
  } else {
    selectedModel_.reset();
  }
  table.reloadData();
}

void FileSynergyViewController::commitEditingStyle(plat::TableView& table,
                                                   plat::TableViewCell::EditingStyle style,
                                                   plat::IndexPath indexPath) {
  if (synergyType_ != kConference || style != plat::TableViewCell::EditingStyle::Delete) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArray_.size())) return;
  table.setEditing(false, true);
  const auto row = dataArray_[static_cast<std::size_t>(indexPath.row)];
  showHudTips(text("GroupShareViewController_deleting"));
  auto weak = weakSelf();
  const auto listing = listing_;
  plat::DispatchQueue::global()->async([weak, listing, row, source = sessionSource()] {
    plat::Error error;
    CSDentry::deleteWithSession(listing->store(source()), row->dentryId, &error);
    plat::DispatchQueue::main()->async([weak, row, error] {
      auto self = weak.lock();
      if (!self) return;
      self->hideHud();
      if (error) {
        self->showHUDWithString(text("GroupShareViewController_delete_limit"), 1.5);
        return;
      }
      self->sendDelFileNotify(row->dentryId, row->md5, row->fileName);
      const auto index = GroupShareListing::removeDeletedRow(self->dataArray_, row);
      if (!index) return;
      if (self->selectedModel_ == row) self->selectedModel_.reset();
      self->tableView_->deleteRows({{0, *index}}, plat::TableView::RowAnimation::Fade);
      self->refreshTableView();
    });
  });
}

// --- choosing a file ---

void FileSynergyViewController::didSelectModel(const FileSynergyModelPtr& model) {
  if (!model) return;
  selectedModel_ = model;
  chooseButtonAction();
}

void FileSynergyViewController::chooseButtonAction() {
  completeAction();
}

void FileSynergyViewController::completeAction() {
  const auto row = selectedModel_;
  if (!row) return;
  if (synergyType_ == kConference && !FileSynergyCell::isPresentable(row->fileName)) {
    convertAndPresent(row);
    return;
  }
  hideHud();
  const plat::Value file = plat::Value::dictionary({{"dentryid", row->dentryId},
                                                    {"md5", row->md5},
                                                    {"filename", row->fileName},
                                                    {"localpath", row->localPath}});
  if (block_) block_(file);
  if (synergyType_ == kGroupShare || synergyType_ == kPersonFiles) {
    naviBackAction();
  } else if (synergyType_ == kConference) {
    KQPWendel::instance()->triggerEvent(plat::Value(), kSelectFileEvent, file);
  }
}

void FileSynergyViewController::convertAndPresent(const FileSynergyModelPtr& row) {
  showHudTips("在线转化中");
  const plat::Value body = plat::Value::dictionary({{"conference_id", conferenceId_},
                                                    {"dentry_id", row->dentryId},
                                                    {"md5", row->md5},
                                                    {"name", row->fileName}});
  auto dao = std::make_shared<ConferenceConvertDao>();
  auto weak = weakSelf();
  const auto listing = listing_;
  const auto failed = [weak] {
    if (auto self = weak.lock()) self->showHUDWithString("转码失败", 1.5);
  };
  dao->postAsynchronous(
      body, plat::Value::dictionary(), convertedFile(),
      [weak, dao, listing, row, failed](const plat::Value& answer) {
        auto self = weak.lock();
        if (!self) return;
        // The original goes only once the answer names a converted file this page can keep.
        const std::string dentryId = stringOf(answer["dentry_id"]);
        const std::string md5 = stringOf(answer["md5"]);
        const std::string name = stringOf(answer["name"]);
        const auto localPath =
            GroupShareModel::localPathFor(listing->saveFolder(), md5, GroupShareModel::lowerExtension(name));
        if (dentryId.empty() || dentryId == row->dentryId || name.empty() || !localPath) {
          failed();
          return;
        }
        self->hideHud();
        const plat::Value file = plat::Value::dictionary(
            {{"dentryid", dentryId}, {"md5", md5}, {"filename", name}, {"localpath", *localPath}});
        plat::DispatchQueue::global()->async([weak, listing, row, file] {
          plat::Error ignored;
          CSDentry::deleteWithSession(listing->currentSession(), row->dentryId, &ignored);
          plat::DispatchQueue::main()->async([weak, file] {
            auto page = weak.lock();
            if (!page) return;
            page->netRequestFileData();
            page->sendAddFileNotify(file["dentryid"].stringValue(), file["md5"].stringValue(),
                                    file["filename"].stringValue());
            KQPWendel::instance()->triggerEvent(plat::Value(), kSelectFileEvent, file);
          });
        });
      },
      [dao, failed](const plat::Error&) { failed(); });
}

// --- adding files ---

void FileSynergyViewController::addFileDidClick() {
  addSheet_ =
      std::make_shared<plat::ActionSheet>("", "取消", "", std::vector<std::string>{"添加文件", "添加图片"});
  addSheet_->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(
      std::static_pointer_cast<FileSynergyViewController>(plat::ViewController::shared_from_this())));
  auto window = plat::Window::keyWindow();
  addSheet_->showInView(window ? std::static_pointer_cast<plat::View>(window) : view());
}

void FileSynergyViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  if (!addSheet_ || &alert != addSheet_.get()) return;
  if (index == 0) {
    rightItem();
  } else if (index == 1) {
    auto self = std::static_pointer_cast<FileSynergyViewController>(plat::ViewController::shared_from_this());
    auto picker = QYVImagePickerController::initWithDelegate(std::weak_ptr<QYVImagePickerControllerDelegate>(
        std::static_pointer_cast<QYVImagePickerControllerDelegate>(self)));
    picker->setMaximumSelection(kMaximumPictures);
    pushViewController(picker);
  }
}

void FileSynergyViewController::rightItem() {
  if (!conversation_) return;
  std::uint32_t kind = 0;
  switch (conversation_->entityGroupType()) {
    case 0:
      kind = kPersonFiles;
      break;
    case 1:
      kind = kGroupShare;
      break;
    default:
      return;
  }
  auto weak = weakSelf();
  pushViewController(
      initWithConvId(conversation_->conversationID(), conferenceId_, kind, [weak](const plat::Value& file) {
        if (auto self = weak.lock()) self->quickUpload(file);
      }));
}

void FileSynergyViewController::quickUpload(const plat::Value& file) {
  const std::string md5 = stringOf(file["md5"]);
  const std::string name = stringOf(file["filename"]);
  auto weak = weakSelf();
  const auto listing = listing_;
  plat::DispatchQueue::global()->async([weak, listing, md5, name, source = sessionSource()] {
    const CommonUploadSessionRefreshBlock refresh = [source](const std::string&, const plat::Error&) {
      return GroupShareListing::sessionOf(source());
    };
    plat::Error error;
    const auto created = CommonFileTransmissionManager::sharedInstance().quickUploadWithMd5(
        md5, listing->currentSession(), "", listing->currentPath(), name, "", 1, 0, refresh, &error);
    if (error || !created) return;
    plat::DispatchQueue::main()->async([weak, created = *created] {
      auto self = weak.lock();
      if (!self) return;
      self->sendAddFileNotify(created.dentryId, md5OfUpload(created), created.name);
      self->netRequestFileData();
    });
  });
}

bool FileSynergyViewController::answers(Method method) const {
  return method == Method::DidSelectAssets || method == Method::DidFinishTakingPhoto;
}

void FileSynergyViewController::popPicker(bool animated) {
  if (const auto navigation = navigationController()) {
    qyv_popViewControllerAnimated(*navigation, animated, nullptr);
    return;
  }
  if (const auto host = parent_.lock())
    if (const auto navigation = host->navigationController())
      qyv_popViewControllerAnimated(*navigation, animated, nullptr);
}

void FileSynergyViewController::failedSelectAssetWithError(QYVImagePickerController*,
                                                           const plat::Error& error) {
  popPicker(true);
  ZXU_LOG_ERROR("相册访问失败 ={}", error.localizedDescription());
}

void FileSynergyViewController::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  popPicker(true);
}

void FileSynergyViewController::didFinishTakingPhoto(QYVImagePickerController*, const plat::Image&) {
  popPicker(false);
}

void FileSynergyViewController::didSelectAssets(QYVImagePickerController*, QYVAssetList& assets) {
  popPicker(true);
  showHudTips("正在上传图片...");
  std::vector<std::pair<plat::Data, std::string>> pictures;
  for (const auto& asset : assets) {
    if (!asset || pictures.size() >= kMaximumPictures) continue;
    const plat::Image image = imageOfAsset(*asset);
    pictures.emplace_back(zxu_scaleImageForScenes(image, kPictureScene).encodePNG(), fileNameOfAsset(*asset));
  }
  uploadPictures(std::move(pictures));
}

void FileSynergyViewController::uploadPictures(std::vector<std::pair<plat::Data, std::string>> pictures) {
  auto weak = weakSelf();
  const auto listing = listing_;
  plat::DispatchQueue::global()->async(
      [weak, listing, pictures = std::move(pictures), source = sessionSource()] {
        const CommonUploadSessionRefreshBlock refresh = [source](const std::string&, const plat::Error&) {
          return GroupShareListing::sessionOf(source());
        };
        for (const auto& [data, name] : pictures) {
          plat::Error error;
          const auto created = CommonFileTransmissionManager::sharedInstance().uploadWithSession(
              listing->currentSession(), "", listing->currentPath(), "", &data, name, "", 1, plat::Value(),
              refresh, {}, &error);
          if (error || !created) continue;
          plat::DispatchQueue::main()->async([weak, created = *created] {
            if (auto self = weak.lock())
              self->sendAddFileNotify(created.dentryId, md5OfUpload(created), created.name);
          });
        }
        plat::DispatchQueue::main()->async([weak] {
          auto self = weak.lock();
          if (!self) return;
          self->netRequestFileData();
          self->hideHud();
        });
      });
}

// --- document-sync notices ---

void FileSynergyViewController::sendAddFileNotify(const std::string& dentryId, const std::string& md5,
                                                  const std::string& fileName) {
  sendDocSyncNotify("addfiles_notify", dentryId, md5, fileName);
}

void FileSynergyViewController::sendDelFileNotify(const std::string& dentryId, const std::string& md5,
                                                  const std::string& fileName) {
  sendDocSyncNotify("delfiles_notify", dentryId, md5, fileName);
}

void FileSynergyViewController::sendDocSyncNotify(const std::string& cmd, const std::string& dentryId,
                                                  const std::string& md5, const std::string& fileName) {
  if (cmd.empty() || dentryId.empty() || md5.empty() || fileName.empty() || conferenceConvId_.empty() ||
      conferenceId_.empty())
    return;
  const plat::Value notice = plat::Value::dictionary(
      {{"cmd", cmd},
       {"convid", conferenceConvId_},
       {"cid", conferenceId_},
       {"seqno", 1},
       {"files", plat::Value(plat::Value::Array{plat::Value::dictionary(
                     {{"dentryid", dentryId}, {"md5", md5}, {"filename", fileName}})})}});
  KQPWendel::instance()->triggerEvent(plat::Value(), kSendMessageEvent, notice);
}
