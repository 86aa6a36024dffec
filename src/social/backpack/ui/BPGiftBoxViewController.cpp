/*
 * Loads the received gifts page by page, shows them as rows and handles thanking, returning and
 * voice playback. Records are fetched and turned into rows on a background queue, then handed to
 * the main queue, where the wish documents are attached and the list and table are updated. A
 * generation counter, raised by each full reload, marks answers that belong to an older list. Rows
 * are shared objects compared by pointer: playItem_ names the row chosen for playback, and cells
 * are looked up from rows whenever needed because the table reuses them.
 */
#include "social/backpack/ui/BPGiftBoxViewController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "foundation/categories/ZXUCalendar.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/Clock.h"
#include "platform/ui/PictureSources.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/backpack/ui/BPMyBackpackViewController.h"
#include "social/backpack/ui/BPPagedTable.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVRichTextCodec.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

constexpr std::int64_t kImageSize = 160;
constexpr const char* kImageFailureLine = "组件名: 背包, 图片url: {}, code: {}";
constexpr const char* kDefaultAvatar = "backpack_person_default_avatar";

// False for a missing path as well as a missing file. The error_code overload keeps a file system
// failure from throwing.
bool fileExists(const std::optional<std::string>& path) {
  std::error_code ignored;
  return path && std::filesystem::exists(*path, ignored);
}

// Puts the number into the localized text for the key, so the word order stays with the
// translation.
std::string formatted(const char* key, std::int64_t number) {
  return plat::formatText(BackpackUtil::localizedString(key), {std::to_string(number)});
}

constexpr double kTopGap = 10;

}  // namespace

// Works only while a shared_ptr owns the controller, so it can't be called from the constructor.
std::shared_ptr<BPGiftBoxViewController> BPGiftBoxViewController::self() {
  return std::static_pointer_cast<BPGiftBoxViewController>(shared_from_this());
}

void BPGiftBoxViewController::viewDidLoad() {
  const auto page = view();
  page->setBackgroundColor(plat::Color::clearColor());
  contentTableView_ = bp_paged_table::addTable(*page, page->bounds(), self(), self());
  // The first card keeps the gap the cards keep between them, instead of touching the bar.
  auto gap = std::make_shared<plat::View>(plat::Rect{0, 0, page->bounds().width(), kTopGap});
  gap->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setTableHeaderView(gap);
  // The table keeps these callbacks and the controller keeps the table, so a strong capture would
  // keep both alive for good.
  std::weak_ptr<BPGiftBoxViewController> weak = self();
  bp_paged_table::addPaging(
      *contentTableView_,
      [weak] {
        if (const auto me = weak.lock()) me->loadData();
      },
      [weak] {
        if (const auto me = weak.lock()) me->loadMoreData();
      });
}

void BPGiftBoxViewController::viewWillAppear(bool animated) {
  BPBaseViewController::viewWillAppear(animated);
  redraw_.appear(contentTableView_);
}

void BPGiftBoxViewController::viewDidDisappear(bool animated) {
  BPBaseViewController::viewDidDisappear(animated);
  redraw_.disappear();
  // Stopping comes before the reset, because stopPlayAudio finds the animating cell through
  // playItem_.
  stopPlayAudio();
  playItem_.reset();
}

// ---- loading

std::vector<QYVElementPtr> BPGiftBoxViewController::separateFaceElements(const std::string& text) {
  // Text that can't be split gives an empty list, so callers never handle a missing result.
  auto elements = QYVRichTextCodec::separateRichText(text).value_or(std::vector<QYVElementPtr>());
  // Only smileys get a fixed size of 15 by 15; other elements stay as the codec made them. This
  // has to happen before the document is laid out, since the layout uses the sizes.
  for (const auto& element : elements)
    if (const auto face = std::dynamic_pointer_cast<QYVFaceElement>(element)) face->entitySize = {15, 15};
  return elements;
}

// Runs on the background queue and is static, so it can't touch the controller's state. It makes
// one row for each record, in the same order, which keeps the list size usable as the offset of
// the next page.
std::vector<std::shared_ptr<BPGiftBox>> BPGiftBoxViewController::parseGiftBoxData(
    const std::vector<BPAddItemLog>& logs) {
  std::vector<std::shared_ptr<BPGiftBox>> rows;
  const auto manager = BackpackManager::currentManager();
  const auto types = manager->itemTypeService();
  for (const auto& log : logs) {
    auto row = BPGiftBox::instanceFromBPAddItemLog(log);
    // Stays null when the service is absent or doesn't know the type; configure then shows the
    // type's number in place of a title.
    row->bpItemType = types ? types->getItemTypeWithTypeId(log.itemTypeId) : nullptr;
    // Only records of log type 2 name a business system, and without an id there is nothing to
    // look up.
    if (log.logType == 2 && !zxu_stringIsEmpty(log.sourceSysId)) {
      if (const auto systems = manager->systemService())
        row->sourceSystem = systems->getBusinessSystemWithId(zxu_unsignedLongLongValue(log.sourceSysId));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

// The wish's elements use the smiley catalogue, which lives on the main thread.
void attachDocuments(const std::vector<std::shared_ptr<BPGiftBox>>& rows) {
  for (const auto& row : rows) {
    // A row without wish text keeps a null document, and the height and cell code below take null
    // to mean no wish.
    if (zxu_stringIsEmpty(row->addItemlog.textMessage)) continue;
    row->document = std::make_shared<QYVDocument>();
    row->document->childElements = BPGiftBoxViewController::separateFaceElements(row->addItemlog.textMessage);
  }
}

}  // namespace

void BPGiftBoxViewController::loadData() {
  // Raising the counter makes answers still under way stale. If a load more started at generation
  // 4 and a reload makes it 5, the late page arrives with 4 and no longer matches.
  const std::uint64_t generation = ++generation_;
  std::weak_ptr<BPGiftBoxViewController> weak = self();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, generation] {
    plat::Error error;
    const auto logs = BackpackManager::currentManager()->logService()->getMyItemAddLogListWithLogType(
        0, 0, kPageSize, &error);
    // No logs gives no rows; the error travels along separately, so the main queue can tell a
    // failure from an empty box.
    auto rows = logs ? parseGiftBoxData(*logs) : std::vector<std::shared_ptr<BPGiftBox>>();
    ZXUOperationManager::dispatchAsyncMainQueue([weak, generation, error, rows = std::move(rows)] {
      // The page may have been closed while the request ran, and then the answer is dropped.
      const auto me = weak.lock();
      if (!me) return;
      bp_paged_table::land(*me, *me->contentTableView_, generation == me->generation_, error, false, [&] {
        // Before the reload, because the table asks for heights at once and those depend on the
        // documents.
        attachDocuments(rows);
        me->giftInfoArray_ = rows;
        if (rows.empty()) {
          me->showEmptyLabel();
        } else {
          me->contentTableView_->setTableFooterView(std::make_shared<plat::View>());
        }
        // A full page suggests there is more: 20 rows keep paging on, 13 end it. When the total is
        // an exact multiple of 20, one further request returns nothing and ends it.
        me->reloadTable(rows.size() >= kPageSize);
      });
    });
  });
}

void BPGiftBoxViewController::loadMoreData() {
  // Read but not raised: loading more continues the current list, and just a full reload makes it
  // stale.
  const std::uint64_t generation = generation_;
  // Taken here on the main thread, since the background block must not read the list. With 20 rows
  // loaded, the next request starts at offset 20.
  const std::uint64_t offset = giftInfoArray_.size();
  std::weak_ptr<BPGiftBoxViewController> weak = self();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, generation, offset] {
    plat::Error error;
    const auto logs = BackpackManager::currentManager()->logService()->getMyItemAddLogListWithLogType(
        0, offset, kPageSize, &error);
    auto rows = logs ? parseGiftBoxData(*logs) : std::vector<std::shared_ptr<BPGiftBox>>();
    ZXUOperationManager::dispatchAsyncMainQueue([weak, generation, error, rows = std::move(rows)] {
      const auto me = weak.lock();
      if (!me) return;
      bp_paged_table::land(*me, *me->contentTableView_, generation == me->generation_, error, true, [&] {
        attachDocuments(rows);
        // Appends at the end, so the indexes of rows already shown don't move.
        me->giftInfoArray_.insert(me->giftInfoArray_.end(), rows.begin(), rows.end());
        me->reloadTable(rows.size() >= kPageSize);
      });
    });
  });
}

void BPGiftBoxViewController::reloadTable(bool more) {
  bp_paged_table::reloadTable(*contentTableView_, more);
}

void BPGiftBoxViewController::showEmptyLabel() {
  bp_paged_table::showEmptyLabel(*contentTableView_, emptyLabel_, view()->bounds().size.width,
                                 "BPGiftBoxViewController_Label_Title_NoData");
}

// ---- rows

long BPGiftBoxViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(giftInfoArray_.size());
}

std::optional<double> BPGiftBoxViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  // An index past the list gets the default height instead of reading out of bounds.
  if (index >= giftInfoArray_.size()) return BPGiftBoxCell::kDefaultHeight;
  const auto& document = giftInfoArray_[index]->document;
  // A missing builder means the document was not laid out yet. Once it is, later height requests
  // for the row skip the work.
  if (document && !document->builder) {
    // Heights are asked before cells are made: the document is laid out once, on a cell kept
    // for that.
    if (!cellForCalculateWishDocumentHeight_) cellForCalculateWishDocumentHeight_ = BPGiftBoxCell::create();
    cellForCalculateWishDocumentHeight_->calculateWishDocumentHeight(document);
  }
  return BPGiftBoxCell::cellHeightForDocument(document);
}

plat::TableViewCellPtr BPGiftBoxViewController::cellForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<BPGiftBoxCell>(table.dequeueReusableCell(BPGiftBoxCell::kIdentifier));
  if (!cell) {
    cell = BPGiftBoxCell::create();
    // Needed just once per cell, as a reused cell keeps its delegate.
    cell->setDelegate(std::static_pointer_cast<BPGiftBoxCellCellDelegate>(self()));
  }
  // at() throws on an index past the list, unlike heightForRow, which answers with a default.
  configure(*cell, giftInfoArray_.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

// Fills a cell that may have just shown another row, so every part that differs between rows is
// set or cleared on each path. It may run many times for one row and must not change the row's own
// data, apart from laying out its document.
void BPGiftBoxViewController::configure(BPGiftBoxCell& cell, const std::shared_ptr<BPGiftBox>& row) {
  const BPAddItemLog& log = row->addItemlog;
  cell.setUid(zxu_unsignedLongLongValue(log.sourceUserId));
  // Three states: no path means the gift has no voice message, a path without a file means it is
  // still to be downloaded, and a path with a file means it can be played.
  if (!row->voiceFilePath) {
    cell.hideVoiceImageView();
  } else {
    cell.showVoiceImageView();
    // The reused cell may still be animating for its previous row.
    cell.voiceImageView()->stopAnimating();
    if (fileExists(row->voiceFilePath)) {
      cell.voiceImageView()->setImage(BackpackUtil::imageNamed("giftbox_cell_voice3.png"));
      // Scrolling the playing row out and back gives it another cell, so the animation is started
      // again from playItem_.
      if (row == playItem_) cell.voiceImageView()->startAnimating();
    } else {
      cell.voiceImageView()->setImage(BackpackUtil::imageNamed("giftbox_cell_voice_noload.png"));
    }
  }
  // Layout first, then display: setWishDocument shows what this call has measured.
  cell.calculateWishDocumentHeight(row->document);
  cell.setWishDocument(row->document);
  cell.setGiftNumber(log.itemNum);
  cell.giftNameLabel()->setText(row->bpItemType ? row->bpItemType->title : std::to_string(log.itemTypeId));

  const std::string address =
      CSDentry::getDownURLWithSession("", row->bpItemType ? row->bpItemType->imageFileId : std::string(), "",
                                      kImageSize)
          .value_or("");
  plat::setImageWithURL(cell.giftImageView(), address,
                        BackpackUtil::imageNamed("backpack_default_loading.png"),
                        plat::WebImageManager::kRetryFailed,
                        [](const plat::Image&, const plat::Error& error, const std::string& url) {
                          if (error) ZXU_LOG_ERROR(kImageFailureLine, url, error.code);
                        });
  // Seen from now, as the row is drawn: a reference kept from when the row was built would say
  // "9秒前" for as long as the list stays open.
  cell.setTimerText(
      decodeSendGiftDate(static_cast<std::uint64_t>(static_cast<double>(log.logTime) / 1000),
                         static_cast<std::uint64_t>(plat::Clock::current().secondsSince1970())));

  // Only a person can be thanked or given something back. Both buttons are set either way, so a
  // reused cell doesn't keep the earlier state.
  const bool fromPerson = log.logType == 1;
  cell.thankButton()->setHidden(!fromPerson);
  cell.returnButton()->setHidden(!fromPerson);
  const auto avatar = cell.avatarImageView();
  const plat::Image placeholder = BackpackUtil::imageNamed(kDefaultAvatar);
  // A name still being looked up for the cell's previous sender could otherwise arrive later and
  // replace the text set below.
  UCUserInterface::cancelCurrentTextLoad(*cell.senderNameLabel());
  switch (log.logType) {
    case 1:
      UCUserInterface::setTextWithUid(cell.senderNameLabel(), cell.uid());
      avatar->setAvatarWithUid(cell.uid(), placeholder);
      break;
    case 3:
      // An administrator's record shows the avatar of the uid but a fixed title in place of a
      // name.
      avatar->setAvatarWithUid(cell.uid(), placeholder);
      cell.senderNameLabel()->setText(
          BackpackUtil::localizedString("BPGiftBoxViewController_Label_Title_Administrator"));
      break;
    case 2:
      // A system has no user avatar. The running load is cancelled before the placeholder is set,
      // or the previous sender's picture could land on top of it.
      avatar->cancelCurrentUidImageLoad();
      avatar->setImage(placeholder);
      plat::PictureSources::notePlaceholder(*avatar, placeholder, "");
      cell.senderNameLabel()->setText(
          row->sourceSystem
              ? row->sourceSystem->name
              : BackpackUtil::localizedString("BPGiftBoxViewController_Label_Title_Business_System"));
      break;
    default:
      // A kind of record this page does not know: nothing of a reused row's sender stays.
      avatar->cancelCurrentUidImageLoad();
      avatar->setImage(placeholder);
      plat::PictureSources::notePlaceholder(*avatar, placeholder, "");
      cell.senderNameLabel()->setText("");
      break;
  }
}

// ---- relative time

const char* BPGiftBoxViewController::timeOfDayKey(int hour) {
  // Expects 0 to 23. Hours 0 and 23 are tested first because midnight spans the end of the day,
  // and 0 would otherwise match the next test. The tests build on each other: hour 9 fails the one
  // for 7 and matches the one for 10, so it is forenoon, and 18 to 22 fall through to evening.
  if (hour == 0 || hour == 23) return "BPGiftBoxViewController_Label_Title_Midnight";
  if (hour <= 2) return "BPGiftBoxViewController_Label_Title_Before_Dawn";
  if (hour <= 4) return "BPGiftBoxViewController_Label_Title_dawn";
  if (hour == 5) return "BPGiftBoxViewController_Label_Title_Early_Morning";
  if (hour <= 7) return "BPGiftBoxViewController_Label_Title_Morning";
  if (hour <= 10) return "BPGiftBoxViewController_Label_Title_Forenoon";
  if (hour <= 12) return "BPGiftBoxViewController_Label_Title_Noon";
  if (hour <= 16) return "BPGiftBoxViewController_Label_Title_Afternoon";
  if (hour == 17) return "BPGiftBoxViewController_Label_Title_dusk";
  return "BPGiftBoxViewController_Label_Title_Evening";
}

// Chooses the wording by elapsed seconds below one hour and by calendar days beyond it. A gift
// from 23:30 seen at 00:20 is 3000 seconds old and reads as 50 minutes ago; seen at 00:40 it is
// 4200 seconds old, lies one midnight back and reads as yesterday plus the time of day.
std::string BPGiftBoxViewController::decodeSendGiftDate(std::uint64_t send, std::uint64_t now) {
  // Both values are made signed before subtracting; unsigned, a send time ahead of the clock would
  // wrap to a huge age.
  const auto d = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(send);
  const ZXUCalendar calendar;
  const plat::Date sent{static_cast<double>(send)};
  const std::string word = BackpackUtil::localizedString(timeOfDayKey(calendar.components(sent).hour));
  // A gift dated after now, as happens when the device clock runs behind, gets its month and day
  // instead of an age.
  if (d < 0) return plat::DateFormatter("M-d").stringFromDate(sent) + word;
  // Zero seconds is shown as 1.
  if (d <= 59) return formatted("BPGiftBoxViewController_Label_Title_N_SecondsAgo", d == 0 ? 1 : d);
  // Whole minutes, rounded down: 60 seconds give 1 and 3599 give 59.
  if (d <= 3599) return formatted("BPGiftBoxViewController_Label_Title_N_MinutesAgo", d / 60);
  // The start of the date's day in the calendar, made by keeping year, month and day and leaving
  // out the time.
  const auto midnight = [&](plat::Date date) {
    const auto parts = calendar.components(date);
    return calendar.dateFromComponents(parts.year, parts.month, parts.day).secondsSince1970;
  };
  // Rounded because a day with a clock change has 23 or 25 hours: 82800 / 86400 is about 0.96 and
  // still has to count as 1 day.
  const auto days = static_cast<std::int64_t>(
      std::llround((midnight(plat::Date{static_cast<double>(now)}) - midnight(sent)) / 86400.0));
  // Same calendar day and at least 3600 seconds old, so the hour count is never below 1.
  if (days <= 0) return formatted("BPGiftBoxViewController_Label_Title_N_HoursAgo", d / 3600);
  if (days == 1) return BackpackUtil::localizedString("BPGiftBoxViewController_Label_Title_Yesterday") + word;
  // The count stops at 7, so a gift from 30 days ago also reads as 7 days.
  return formatted("BPGiftBoxViewController_Label_Title_N_Days_Ago", std::min<std::int64_t>(days, 7)) + word;
}

// ---- thank and return

void BPGiftBoxViewController::setHostFlag(bool keepsLook) {
  // Does nothing when the parent is not a backpack page. Callers set the flag before they open the
  // next page, as it speaks of that page.
  if (const auto host = std::dynamic_pointer_cast<BPBaseViewController>(parent()))
    host->setIsBackpackNavForNext(keepsLook);
}

void BPGiftBoxViewController::onThankGiftAction(std::uint64_t uid) {
  setHostFlag(false);
  const std::string address = std::string("cmp://") + kChatComponentId + "/chat?id=" + std::to_string(uid);
  const auto wrapper = KQPWendel::instance()->getPage(std::make_shared<KQPPageUri>(address));
  // A page that is available at once is pushed here and ends the method; otherwise the router
  // below is given this controller as the source to open from.
  if (const auto controller = wrapper ? wrapper->getController() : nullptr)
    return pushViewController(controller);
  // A sender who is no friend yet: the page comes only once the chat was asked of the server, so
  // the IM component opens it itself when it has it.
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(shared_from_this())}}), address);
}

void BPGiftBoxViewController::onReturnGiftAction(std::uint64_t uid) {
  setHostFlag(true);
  auto grid = std::make_shared<BPMyBackpackViewController>();
  // Type, uid and the bar setting are all in place before the push, so the grid has them when it
  // appears.
  grid->setHidesBottomBarWhenPushed(true);
  grid->setType(1);
  grid->setUid(uid);
  if (const auto navigation = navigationController()) navigation->pushViewController(grid, true);
}

// ---- voice

long BPGiftBoxViewController::rowIndex(const std::shared_ptr<BPGiftBox>& row) const {
  const auto it = std::find(giftInfoArray_.begin(), giftInfoArray_.end(), row);
  return it == giftInfoArray_.end() ? -1 : static_cast<long>(it - giftInfoArray_.begin());
}

// Finds the cell now showing a row. The result is null when the row has left the list, the table
// isn't there yet or the table has no cell for it, so callers check it each time and don't keep
// it.
std::shared_ptr<BPGiftBoxCell> BPGiftBoxViewController::visibleCell(
    const std::shared_ptr<BPGiftBox>& row) const {
  const long index = rowIndex(row);
  if (index < 0 || !contentTableView_) return nullptr;
  return std::dynamic_pointer_cast<BPGiftBoxCell>(
      contentTableView_->cellForRow(plat::IndexPath::forRow(index, 0)));
}

void BPGiftBoxViewController::onPlayAudio(BPGiftBoxCell& cell) {
  // Stops whatever plays, on this row or another, but leaves playItem_ in place for the comparison
  // further down.
  if (ZXUAudioPlayer::sharedInstance()->isPlaying()) stopPlayAudio();
  std::shared_ptr<BPGiftBox> row;
  for (std::size_t i = 0; i < giftInfoArray_.size(); ++i) {
    // The cell doesn't know its row, so the row is found by asking which one the table shows in
    // this cell.
    if (visibleCell(giftInfoArray_[i]).get() == &cell) row = giftInfoArray_[i];
  }
  if (!row) return;
  // A second tap on the chosen row only ends it: the sound was stopped above, and clearing
  // playItem_ also keeps a download still under way from starting playback when it finishes.
  if (row == playItem_) {
    playItem_.reset();
    return;
  }
  // Set before the download starts, because its completion compares the row with playItem_ to
  // decide whether to play.
  playItem_ = row;
  if (fileExists(row->voiceFilePath))
    playAudio(*row->voiceFilePath);
  else
    downloadAudioMessage(row);
}

void BPGiftBoxViewController::playAudio(const std::string& path) {
  const auto player = ZXUAudioPlayer::sharedInstance();
  // The list may have been reloaded since the row was chosen; a row no longer in it is not played.
  if (playItem_ && rowIndex(playItem_) < 0) {
    player->stop();
    return;
  }
  if (const auto cell = visibleCell(playItem_)) cell->voiceImageView()->startAnimating();
  // The player is shared, so the delegate is taken again for each playback to get the end reported
  // here.
  player->setDelegate(std::static_pointer_cast<ZXUAudioPlayerDelegate>(self()));
  player->setURL(path);
  player->play();
}

// Leaves playItem_ set on purpose: onPlayAudio still has to recognize a second tap on the same
// row. Callers that are done with the row reset it themselves, after this call.
void BPGiftBoxViewController::stopPlayAudio() {
  if (playItem_) {
    if (const auto cell = visibleCell(playItem_)) cell->voiceImageView()->stopAnimating();
  }
  ZXUAudioPlayer::sharedInstance()->stop();
}

void BPGiftBoxViewController::audioPlayerDidFinishPlaying(ZXUAudioPlayer&, bool) {
  stopPlayAudio();
  playItem_.reset();
}

// Playback isn't resumed after an interruption; the row returns to its idle state and the user
// taps again.
void BPGiftBoxViewController::audioPlayerDidEndInterruption(ZXUAudioPlayer&) {
  stopPlayAudio();
  playItem_.reset();
}

// Fetches the AMR recording, converts it to WAV and plays the WAV if the row is still the chosen
// one. The row is captured strongly, so it outlives a reload of the list, while the controller is
// captured weakly, so a closed page isn't kept alive by a slow download.
void BPGiftBoxViewController::downloadAudioMessage(const std::shared_ptr<BPGiftBox>& row) {
  const std::string voiceId = row->addItemlog.voiceMessaage;
  const auto amr = BackpackUtil::amrFilePathByName(voiceId);
  const auto wav = BackpackUtil::wavFilePathByName(voiceId);
  if (!amr || !wav) return;
  QYVToastHud::instance()->showWithLable(true, BackpackUtil::localizedString("Backpack_Msg_Downloading"), "",
                                         view());
  std::weak_ptr<BPGiftBoxViewController> weak = self();
  CSDentry::download(
      "", *amr, voiceId, "", 0,
      [weak, row, amr = *amr, wav = *wav](bool success, const plat::Error& error) {
        // The rest touches views and rows, which belong to the main thread, so it is moved there
        // whatever thread the completion runs on.
        ZXUOperationManager::dispatchAsyncMainQueue([weak, row, amr, wav, success, error] {
          const auto me = weak.lock();
          if (!me) return;
          QYVToastHud::instance()->hide(true, me->view());
          if (!success || error) {
            QYVToastHud::instance()->show(true, BackpackUtil::parseError(error), me->view());
            return;
          }
          // The path is stored only after a successful conversion, so a failed one leaves the row
          // as it was.
          if (!ZXUAudioUtility::convertAmrFile(amr, wav)) return;
          // A recording that can't be deleted is ignored, as the WAV alone is needed from here on.
          std::error_code ignored;
          std::filesystem::remove(amr, ignored);
          // From now on configure finds the file and shows the playable picture, and later taps
          // play without a download.
          row->voiceFilePath = wav;
          // The cell may show another row by now, and another row may have been tapped since.
          if (const auto cell = me->visibleCell(row))
            cell->voiceImageView()->setImage(BackpackUtil::imageNamed("giftbox_cell_voice3.png"));
          if (row == me->playItem_) me->playAudio(wav);
        });
      },
      CSDentry::kMaximumVoiceFileBytes);
}
