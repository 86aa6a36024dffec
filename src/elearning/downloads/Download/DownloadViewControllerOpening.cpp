// The download screen's opening of finished downloads, from the data the course modules cached
// when the item was fetched: the task's file decides between the video player, the document
// reader and the exercise screens.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <utility>

#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/Document/Reader/DocumentViewController.h"
#include "elearning/downloads/Download/DownloadViewController.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/qa/screens/AddNoteView.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "elearning/questions/prepare/AnswerPrepareViewController.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/media/NSString+SupportedMedia.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

// The resource id of a task: the digits of its key before "_".
std::int64_t resourceIdOf(const std::string& key) {
  // Parsing stops at the first character that is not a digit, so "4711_12" gives 4711; a key that
  // does not begin with a number gives 0.
  return std::strtoll(key.c_str(), nullptr, 10);
}

}  // namespace

// Works on the text of the path alone and does not open the file. "/d/Talk.MP4?x=1" splits into
// "/d/Talk" and "MP4?x=1", the extension becomes "mp4", and the media helpers are asked about
// "/d/Talk.mp4". Whatever is neither media nor PDF, a path without an extension included, goes to
// the exercise screens.
DownloadViewController::Opening DownloadViewController::routeOf(const std::string& localPath) {
  const std::size_t slash = localPath.find_last_of('/');
  const std::size_t dot = localPath.find_last_of('.');
  std::string stem = localPath;
  std::string extension;
  // The dot has to come after the last slash, or a folder such as "v1.2/" would lend its tail to a
  // file that has no extension.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    stem = localPath.substr(0, dot);
    extension = localPath.substr(dot + 1);
  }
  // Without a "?" find gives npos, and substr then keeps the whole extension.
  extension = extension.substr(0, extension.find('?'));
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string name = stem + "." + extension;
  if (isSupportedMediaFormat(name) || isSupportedAudioMediaFormat(name)) return Opening::Video;
  if (extension.starts_with("pdf")) return Opening::Document;
  return Opening::Exercise;
}

// The path alone picks the route and the task's status is not looked at here, so the caller has to
// pass a finished task.
void DownloadViewController::openFinishedTask(const std::shared_ptr<JWDownloadInfo>& task) {
  switch (routeOf(task->localPath)) {
    case Opening::Video:
      getVideoCacheData(*task);
      break;
    case Opening::Document:
      getDocumentCacheData(*task);
      break;
    case Opening::Exercise:
      getAnswerCacheDataAndStudy(*task);
      break;
  }
}

// Reads the cached play information for the task's resource id and sends no request, so it works
// offline. The cached data supplies everything about the video except where its file lies.
void DownloadViewController::getVideoCacheData(const JWDownloadInfo& task) {
  const auto model = appfw::Model::create<GetVideoUrlModel>();
  model->videoId = plat::Value(resourceIdOf(task.key));
  model->loadCache();
  const auto data = model->videoData();
  if (!data) {
    presentFailureTips(localStringByKey("lk_Failed_load_download_data"));
    return;
  }
  // The downloaded file stands in for the server's files, in the quality the player asks for.
  const plat::Value files = plat::Value::array(
      {plat::Value::dictionary({{"Quality", AppConfig::shareInstance()->videoQuality()},
                                {"Urls", plat::Value::array({plat::Value(task.localPath)})}})});
  // The play information is taken first and its "Files" entry set afterwards, so that the local
  // file is the one the player gets.
  plat::Value playInfo = data->getVideoPlayInfo();
  // Slides need both a linked document with a positive id and a list of times to show them at;
  // with either missing the video plays without slides.
  if (!data->LinkDocument().isNull() && data->LinkDocument().integerValue() > 0 &&
      !data->LinkDocumentTimeSpan().arrayItems().empty()) {
    const auto slides = appfw::Model::create<GetDocumentUrlModel>();
    slides->setDocumentId(data->LinkDocument());
    slides->loadCache();
    if (const auto& slideData = slides->documentData()) {
      // The first image folder is the one used. A missing slide cache is no failure: "imgFileDir"
      // is simply left unset.
      const auto folders = slideData->getDocumentUrlArrWithType("image");
      if (!folders.empty()) playInfo.set("imgFileDir", plat::Value(folders.front()));
    }
  }
  playInfo.set("Files", files);
  playVideo(playInfo);
  // Set after playVideo because closing an earlier player in there clears the key, and set under a
  // condition because playVideo can return without opening a player.
  if (videoCtrl_) playingKey_ = task.key;
}

// Builds the player, makes it a child of this screen, lays it out turned and then covers the list
// with it. The order matters: the layout needs the player's view in place, and coverWithPlayer and
// updateStatusBarAppearance both rely on videoCtrl_ being set.
void DownloadViewController::playVideo(const plat::Value& playInfo) {
  auto player = std::make_shared<MovieViewCtrl>();
  player->setPlayInfo(playInfo);
  player->setIsFromDownloadCtrl(true);
  // Tested before the earlier player is closed, so a failure leaves whatever is on show untouched.
  if (player->urlArr().empty() && player->fileArray().empty()) {
    presentFailureTips(localStringByKey("lk_Failed_load_download_data"));
    return;
  }

  // An earlier player is stopped and removed first; this also gives the list's views their touches
  // back, so that coverWithPlayer can record them afresh.
  if (videoCtrl_) closeVideoCtrl(true);
  videoCtrl_ = player;
  const auto root = view();
  addChildViewController(player);
  const auto playerView = player->view();
  root->addSubview(playerView);
  // Added over a screen already on show, the player hears no appearance of its own: without one
  // its clock never runs, and nothing it plays offline is merged every ten seconds. It appears
  // before the bar is hidden for it: it gives the bar back as it found it when it goes.
  const auto state = appearance();
  // While this screen is itself still appearing, the player's transition is begun but not ended
  // here; on a screen that has fully appeared both halves run at once.
  if (state == Appearance::Appearing || state == Appearance::Appeared) {
    player->beginAppearanceTransition(true, false);
    if (state == Appearance::Appeared) player->endAppearanceTransition();
  }
  if (const auto& bar = navigationView()) bar->setHidden(false);
  player->setIsShowStateBar(false);
  player->setPortraitDisplayMode(false);

  // Landscape over the portrait screen: the player is laid out W x H turned, then rotated.
  const double W = root->bounds().size.width;
  // On a 375 x 667 screen the player gets a 667 x 375 frame centred at (187.5, 333.5). A quarter
  // turn about that centre then covers the screen exactly; without the new centre it would turn
  // about (333.5, 187.5) and lie off to one side.
  const double H = root->bounds().size.height;
  playerView->setFrame({{0, 0}, {H, W}});
  playerView->setCenter({W / 2, H / 2});
  root->bringSubviewToFront(playerView);
  // Stretches a bar along the player's long side, which is H because the player is laid out before
  // it is turned. The bar's height and origin stay as they are.
  const auto widen = [H](const std::shared_ptr<plat::View>& v) {
    if (!v) return;
    plat::Rect frame = v->frame();
    frame.size.width = H;
    v->setFrame(frame);
  };
  widen(player->headerView());
  widen(player->bottomView());
  if (const auto& bottom = player->bottomView()) {
    plat::Rect frame = bottom->frame();
    // The player's own height is W, so a bar 50 high on a screen 375 wide starts at 325 and ends
    // at the lower edge.
    frame.origin.y = W - frame.size.height;
    bottom->setFrame(frame);
  }
  // These centres are in the player's own coordinates, hence (H / 2, W / 2), the reverse of the
  // player's centre in the root view.
  for (const auto& centred : std::initializer_list<std::shared_ptr<plat::View>>{
           player->midPlayBtn(), player->bufferView(), player->tipsView(), player->forwardView()})
    if (centred) centred->setCenter({H / 2, W / 2});
  // Half the button's width in from the far edge puts it flush: with H 667 and a width of 60 the
  // centre is at 637.
  if (const auto& like = player->playLikeBtn()) like->setCenter({H - like->frame().size.width / 2, W / 2});
  if (!player->imgFileDir().empty() && !player->synFileArr().arrayItems().empty())
    player->returnMutilScreen();
  // The turn comes after all the layout above, whose sizes and positions are worked out for the
  // unturned player.
  playerView->setTransform(getTransfrom(3));
  coverWithPlayer();
  updateStatusBarAppearance();
}

// Stricter than testing videoCtrl_: the player's view must also be loaded and lie directly in this
// screen's view. The loaded test comes first so that view() is not asked for before there is one.
bool DownloadViewController::isPlayerOpen() {
  return videoCtrl_ && videoCtrl_->isViewLoaded() && videoCtrl_->view()->superviewPtr() == view().get();
}

// Needs videoCtrl_ to be set. It may run again while the player is open: views it has already
// switched off are skipped, so none is recorded twice.
void DownloadViewController::coverWithPlayer() {
  // The bar is hidden by the navigation's own state, not only its view: a later layout (the
  // status bar hidden again, a rotation) shows the bar its state names.
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
  const auto root = view();
  const auto playerView = videoCtrl_->view();
  for (const auto& part : root->subviews())
    if (part != playerView && part->isUserInteractionEnabled()) {
      // Only views that were taking touches are switched off and remembered, so closeVideoCtrl
      // does not enable one that was disabled before. They are held weakly, and a view that has
      // gone by then is passed over.
      part->setUserInteractionEnabled(false);
      coveredParts_.push_back(part);
    }
  root->bringSubviewToFront(playerView);
  plat::Application::shared().setStatusBarHidden(true);
}

// Angles are in radians. Code 3, a quarter turn, is the one playVideo uses; code 4 gives the same
// position as a quarter turn the other way. Codes without a case leave the view unturned.
plat::AffineTransform DownloadViewController::getTransfrom(long long orientation) {
  switch (orientation) {
    case 2:
      return plat::AffineTransform::rotation(-M_PI);
    case 3:
      return plat::AffineTransform::rotation(M_PI / 2);
    case 4:
      return plat::AffineTransform::rotation(3 * M_PI / 2);
    default:
      return plat::AffineTransform::identity();
  }
}

// The old registration is removed first, so asking to observe twice still leaves one handler and a
// notice is handled once.
void DownloadViewController::observeVideoCtrl(bool observe) {
  const auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, MovieViewCtrl::kMsgCenterNotification);
  if (!observe) return;
  // The handler holds the screen weakly: the notification center does not keep it alive through
  // the handler, and a notice that comes after it has gone does nothing.
  const std::weak_ptr<DownloadViewController> weak = self<DownloadViewController>();
  center->addObserver(self<DownloadViewController>(), MovieViewCtrl::kMsgCenterNotification,
                      [weak](const plat::Notification& notification) {
                        if (const auto self = weak.lock()) self->videoCtrlNotification(notification);
                      });
}

// With no player open every notice is dropped before senders are compared; otherwise a notice
// without a sender would match the empty videoCtrl_.
void DownloadViewController::videoCtrlNotification(const plat::Notification& notification) {
  // The player names itself as the sender: the course screen's own player beneath this screen
  // posts the same notices, and they are not for this screen.
  if (!videoCtrl_ ||
      notification.object.as<plat::Object>() != std::static_pointer_cast<plat::Object>(videoCtrl_))
    return;
  const std::string command = notification.userInfo[MovieViewCtrl::kMsgCenterKey].stringValue();
  auto& application = plat::Application::shared();
  if (command == "changeTableViewOrientation" || command == "popResourceCtrl") {
    // Both closing commands undo what opening did: portrait orientation, the navigation bar's
    // state, the touches on the list and the status bar.
    application.setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
    if (const auto nav = navigationController()) {
      if (command == "changeTableViewOrientation") nav->navigationBar()->setHidden(false);
      nav->setNavigationBarHidden(false, false);
    }
    closeVideoCtrl(command == "changeTableViewOrientation");
    application.setStatusBarHidden(false);
    // Has to follow closeVideoCtrl, since prefersStatusBarHidden asks for a hidden bar for as long
    // as videoCtrl_ is set.
    updateStatusBarAppearance();
  } else if (command == "showQaAddCtrl") {
    qaCreateCtrl_ = MyQACreateCtrl::initWithType(MyQACreateCtrl::kAsk);
    // Keeps a missing id apart from an empty one: null becomes an empty optional, not "".
    const auto text = [](const plat::Value& v) {
      return v.isNull() ? std::optional<std::string>() : std::optional<std::string>(v.stringValue());
    };
    qaCreateCtrl_->targetId = text(notification.userInfo["TargetId"]);
    qaCreateCtrl_->courseId = text(notification.userInfo["CourseId"]);
    qaCreateCtrl_->catalogId = notification.userInfo["CatalogId"];
    qaCreateCtrl_->isVLC = 1;
    // The ask screen is presented upright, so the orientation is put back first. The player is not
    // closed here: videoCtrl_ and the covered views stay as they are.
    application.setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
    presentViewController(qaCreateCtrl_, true);
  } else if (command == "showNoteAddCtrl") {
    // The player's 心得 button: a note about the part of the course the video belongs to, as
    // from the course's own player. The editor closes itself; the player stays open beneath.
    noteCreateCtrl_ = std::make_shared<AddNoteView>();
    noteCreateCtrl_->courseId = notification.userInfo["CourseId"].stringValue();
    // Copied only when the notice carries one, so that otherwise the editor's own initial targetId
    // stands.
    if (const auto& target = notification.userInfo["TargetId"]; !target.isNull())
      noteCreateCtrl_->targetId = target.stringValue();
    noteCreateCtrl_->catalogId = notification.userInfo["CatalogId"];
    application.setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
    presentViewController(noteCreateCtrl_, true);
  }
}

// Undoes playVideo and coverWithPlayer for the player itself and the list's touches. The
// navigation bar and the status bar are left to the caller. Calling it with no player open just
// clears the key.
void DownloadViewController::closeVideoCtrl(bool stopPlayback) {
  // The member is emptied before anything else, so a notice the player posts while it is being
  // stopped is ignored by videoCtrlNotification. The local pointer keeps the player alive until
  // the end of the method.
  const auto player = std::exchange(videoCtrl_, nullptr);
  playingKey_.clear();
  if (!player) return;
  // The list is emptied in the same step, so the next player starts with no leftover views.
  for (const auto& covered : std::exchange(coveredParts_, {}))
    if (const auto part = covered.lock()) part->setUserInteractionEnabled(true);
  if (stopPlayback) player->_stopPlayback();
  // The disappearance is reported only to a player that had been told it was appearing, so its
  // transitions stay in pairs.
  if (const auto state = player->appearance();
      state == Appearance::Appearing || state == Appearance::Appeared) {
    player->beginAppearanceTransition(false, false);
    player->endAppearanceTransition();
  }
  if (player->isViewLoaded()) player->view()->removeFromSuperview();
  player->removeFromParentViewController();
}

// Reads the present value of videoCtrl_, so call it after the player has been set or dropped, not
// before.
void DownloadViewController::updateStatusBarAppearance() {
  plat::Application::shared().setStatusBarHidden(prefersStatusBarHidden());
}

// The cached record supplies the target, course and catalog ids; the document itself is read from
// the task's local path. Without the record the reader is not opened, even if the file is there.
void DownloadViewController::getDocumentCacheData(const JWDownloadInfo& task) {
  const auto model = appfw::Model::create<GetDocumentUrlModel>();
  model->setDocumentId(plat::Value(resourceIdOf(task.key)));
  model->loadCache();
  const auto data = model->documentData();
  if (!data) {
    presentFailureTips(localStringByKey("lk_Failed_load_download_data"));
    return;
  }
  // "documentId" carries the whole task key here; playDocument cuts it down to the number.
  playDocument(plat::Value::dictionary({{"fileTitle", plat::Value(task.script2)},
                                        {"documentId", plat::Value(task.key)},
                                        {"path", plat::Value(task.localPath)},
                                        {"targetId", data->targetId()},
                                        {"courseId", data->courseId()},
                                        {"catalogId", data->catalogId()}}));
}

// Turns the ids into integers for the reader, with "88_5" as the document id becoming 88. Without
// a navigation controller the reader is dropped and nothing opens.
void DownloadViewController::playDocument(const plat::Value& parameters) {
  auto reader = std::make_shared<DocumentViewController>();
  reader->documentTitle = parameters["fileTitle"].stringValue();
  reader->filePath = parameters["path"].stringValue();
  reader->targetId = parameters["targetId"].integerValue();
  reader->courseId = parameters["courseId"].integerValue();
  reader->catalogId = parameters["catalogId"].integerValue();
  reader->documentId = resourceIdOf(parameters["documentId"].stringValue());
  if (const auto navigation = navigationController()) navigation->pushViewController(reader, true);
}

// The status model is kept as a member because its ids are needed later: by the preparation
// screen, by startPractising and by the server's reply in ApiRoutine.
void DownloadViewController::getAnswerCacheDataAndStudy(const JWDownloadInfo& task) {
  exerciseStatusModel_ =
      appfw::Model::modelWithObserver<GetExerciseStatusModel>(self<DownloadViewController>());
  // The id has to be set before loadCache, as it tells the model which exercise to look up.
  exerciseStatusModel_->ids.unitResourceId = plat::Value(resourceIdOf(task.key));
  exerciseStatusModel_->loadCache();
  const auto data = exerciseStatusModel_->exerciseStatusData();
  if (!data) {
    presentFailureTips(localStringByKey("lk_Failed_load_download_data"));
    return;
  }
  // The remaining ids come from the cached status. They are filled in before either branch below,
  // since both the request and the preparation screen use them.
  auto& ids = exerciseStatusModel_->ids;
  ids.targetId = data->targetId();
  ids.courseId = data->courseId();
  ids.catalogId = data->catalogId();
  ids.exerciseType = data->exerciseType();
  const auto own =
      JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(ids.unitResourceId.stringValue());
  // A finished download goes straight to the preparation screen from the cache. Otherwise, when
  // online, the status is requested and ApiRoutine opens the screen once the reply succeeds.
  if (own && own->status == JWDownloadInfo::kStatusFinished) {
    exerciseStatusModel_->loadCache();
    if (exerciseStatusModel_->exerciseStatusData()) pushAnswerPrepareViewCtrl();
  } else if (RZPubFunction::isConnectNetWork()) {
    exerciseStatusModel_->firstPage();
  }
}

// Shared by the cached path and the server's reply. It reads everything from exerciseStatusModel_,
// so that model must be filled first; without its data nothing is pushed.
void DownloadViewController::pushAnswerPrepareViewCtrl() {
  const auto data = exerciseStatusModel_ ? exerciseStatusModel_->exerciseStatusData() : nullptr;
  if (!data) return;
  const auto& ids = exerciseStatusModel_->ids;
  const auto own =
      JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(ids.unitResourceId.stringValue());
  auto prepare = std::make_shared<AnswerPrepareViewController>();
  // A catalog title set on the model itself goes before the one in the status data.
  prepare->catalogTitle = (exerciseStatusModel_->catalogTitle.isNull() ? data->catalogTitle()
                                                                       : exerciseStatusModel_->catalogTitle)
                              .stringValue();
  // The title is the one stored with the download, or "" when no download is found for this id.
  prepare->answerTitle = own ? own->script2 : "";
  prepare->answerCount = data->TotalCount().integerValue();
  prepare->targetId = ids.targetId.integerValue();
  prepare->courseId = ids.courseId.integerValue();
  prepare->catalogId = ids.catalogId.integerValue();
  prepare->unitResourceId = ids.unitResourceId;
  prepare->exerciseType = ids.exerciseType;
  prepare->exerciseStatus = data->Status();
  prepare->totoalCount = data->TotalCount().integerValue();
  prepare->rigntCount = data->CorrectCount().integerValue();
  prepare->doneCount = data->DoneCount().integerValue();
  if (const auto navigation = navigationController()) navigation->pushViewController(prepare, true);
}

// Switching on registers for the preparation screen's notice alone, as the two models are given
// this screen as observer when they are created. Switching off also detaches it from both models,
// so their later messages do not reach it.
void DownloadViewController::observeExerciseScreens(bool observe) {
  const auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, AnswerPrepareViewController::kPrepareNotification);
  if (!observe) {
    if (exerciseStatusModel_) exerciseStatusModel_->removeObserver(this);
    if (exerciseStartModel_) exerciseStartModel_->removeObserver(this);
    return;
  }
  const std::weak_ptr<DownloadViewController> weak = self<DownloadViewController>();
  center->addObserver(
      self<DownloadViewController>(), AnswerPrepareViewController::kPrepareNotification,
      [weak](const plat::Notification& notification) {
        // Other commands sent under the same notification name are ignored.
        const auto self = weak.lock();
        if (self && notification.userInfo[AnswerPrepareViewController::kMsgCenterKey].stringValue() ==
                        AnswerPrepareViewController::kRepracticeCommand)
          self->startPractising();
      });
}

// Builds and fills the model but sends nothing; the caller keeps it and starts the request.
std::shared_ptr<ExerciseStartModel> DownloadViewController::exerciseStart(const plat::Value& resourceId,
                                                                          const plat::Value& type,
                                                                          bool isStart,
                                                                          bool isDownloadTaskRequest) {
  auto model = appfw::Model::modelWithObserver<ExerciseStartModel>(self<DownloadViewController>());
  // The course, target and catalog ids are not parameters: they come from the status model, and
  // stay unset when there is none.
  if (exerciseStatusModel_) {
    model->ids.courseId = exerciseStatusModel_->ids.courseId;
    model->ids.targetId = exerciseStatusModel_->ids.targetId;
    model->ids.catalogId = exerciseStatusModel_->ids.catalogId;
  }
  model->ids.unitResourceId = plat::Value(resourceId.integerValue());
  model->ids.exerciseType = plat::Value(type.integerValue());
  model->isStart = plat::Value(isStart);
  // The download is looked up by the status model's id when there is one, and by the resourceId
  // argument otherwise.
  const auto own = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(
      exerciseStatusModel_ ? exerciseStatusModel_->ids.unitResourceId.stringValue()
                           : resourceId.stringValue());
  model->exerciseTitle = plat::Value(own ? own->script2 : "");
  model->isDownloadTaskRequest = isDownloadTaskRequest;
  return model;
}

// Online the server is asked even if the exercise has been downloaded; offline a finished download
// is opened from its cached paper. It needs the status model left by getAnswerCacheDataAndStudy
// and does nothing without it.
void DownloadViewController::startPractising() {
  if (!exerciseStatusModel_) return;
  const auto& ids = exerciseStatusModel_->ids;
  // Stored before the request is sent, because ApiRoutine recognises the reply through this
  // member.
  exerciseStartModel_ = exerciseStart(ids.unitResourceId, ids.exerciseType, true, false);
  if (RZPubFunction::isConnectNetWork()) {
    exerciseStartModel_->firstPage();
    return;
  }
  const auto own =
      JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(ids.unitResourceId.stringValue());
  if (own && own->status == JWDownloadInfo::kStatusFinished)
    getExerciseCacheData(*own, true);
  else
    exerciseStartModel_->firstPage();
}

// Works on a model of its own and leaves exerciseStartModel_ alone, so opening from the cache does
// not disturb the model that server replies are matched against.
void DownloadViewController::getExerciseCacheData(const JWDownloadInfo& task, bool isStart) {
  const auto model = appfw::Model::modelWithObserver<ExerciseStartModel>(self<DownloadViewController>());
  model->ids.unitResourceId = plat::Value(resourceIdOf(task.key));
  model->loadCache();
  const auto& data = model->exerciseStartData();
  if (!data) {
    presentFailureTips(localStringByKey("lk_Failed_load_download_data"));
    return;
  }
  // Set on the data before getAnswerInfo is called, so that the information is drawn up with the
  // flag in place.
  data->setIsStart(plat::Value(isStart));
  pushAnswerViewCtrl(data->getAnswerInfo());
}

// Translates the answer information into the properties of a screen created by class name. Several
// keys change on the way: "examId" becomes "exam_id", "examType" becomes "exerciseType" and
// "answerHadCostTime" becomes "answerHadCostSecond". Information without "unitResourceId" uses its
// "resourceId" instead.
void DownloadViewController::pushAnswerViewCtrl(const plat::Value& info) {
  ZUQScreenFactory::Properties properties = {
      {"targetId", info["targetId"]},
      {"courseId", info["courseId"]},
      {"catalogId", info["catalogId"]},
      {"unitResourceId", info.contains("unitResourceId") ? info["unitResourceId"] : info["resourceId"]},
      {"questionIdArr", info["questionIds"]},
      {"questionMode", plat::Value(info["questionMode"].intValue())},
      {"exam_id", info["examId"]},
      {"examTitle", info["examTitle"]},
      {"examInfo", info["examInfo"]},
      {"exerciseType", info["examType"]},
      {"questionCardArr", info["questionCardArr"]},
      {"answerTotalSecond", plat::Value(info["answerTotalSecond"].intValue())},
      {"answerHadCostSecond", plat::Value(info["answerHadCostTime"].intValue())},
  };
  // Passed on only when present, so that the screen otherwise keeps its own setting.
  if (info.contains("isHideAskAndNoteBtn"))
    properties.emplace_back("isHideAskAndNoteBtn", plat::Value(info["isHideAskAndNoteBtn"].intValue() != 0));
  const auto screen =
      ZUQScreenFactory::screenNamed(AnswerPrepareViewController::kAnswerScreenClass, properties);
  if (!screen) return;
  if (const auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// Receives the messages of both exercise models and tells them apart by the entity class of the
// request; messages of other kinds are left alone. A start request is dealt with first and
// returns, so the code after it is about the status alone.
void DownloadViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  const bool status = exerciseStatusModel_ && routine->isResClass(exerciseStatusModel_->entityClassLevel1());
  const bool start = exerciseStartModel_ && routine->isResClass(exerciseStartModel_->entityClassLevel1());
  if (!status && !start) return;
  // The loading tip stays up until a later message for one of these models reaches dismissTips.
  if (routine->sending()) {
    presentLoadingTips("");
    return;
  }
  dismissTips();
  if (start) {
    if (routine->succeed()) {
      // A request flagged as made for a download ends here: its reply must not open the answer
      // screen.
      if (routine->request()->dictParam()[ExerciseStartModel::kDownloadFlagKey].boolValue()) return;
      if (const auto data = exerciseStartModel_->exerciseStartData())
        pushAnswerViewCtrl(data->getAnswerInfo());
    } else if (routine->failed()) {
      presentFailureTips(localStringByKey("lk_Failed_load_download_data"));
    }
    return;
  }
  if (routine->succeed()) {
    const auto data = exerciseStatusModel_->exerciseStatusData();
    // A count of zero or less is replaced by the number of question ids in the cached paper: with
    // TotalCount 0 and 20 cached ids it becomes 20. Without a cached paper the count stays as it
    // came.
    if (data && data->TotalCount().integerValue() <= 0) {
      // The count of a downloaded exercise is that of its cached paper.
      const auto paper = appfw::Model::create<ExerciseStartModel>();
      paper->ids.unitResourceId = data->unitResourceId();
      paper->loadCache();
      if (const auto start = paper->exerciseStartData())
        data->setValue("TotalCount",
                       plat::Value(static_cast<std::int64_t>(start->getQuestionIdArr().size())));
    }
    // Comes after the count is corrected, since it copies TotalCount from the same data into the
    // preparation screen.
    pushAnswerPrepareViewCtrl();
  } else if (routine->failed()) {
    presentFailureTips(localStringByKey("ls_exercise_state_failed"));
  }
}
