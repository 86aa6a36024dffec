// The course home's resources: the router of the catalogue, the video call with its cached play
// information and the embedded player, documents with their slides and readers, exercises with
// their preview and screens, and the download action of a catalogue row.

#include <chrono>
#include <filesystem>

#include "appframework/TipCenter.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CoursePracticeMiniView.h"
#include "elearning/downloads/Document/CDocumentSecondModel.h"
#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/GetVideoQuestionModel.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Value;

namespace {

// Least time in seconds the loading preview stays up before a video starts, measured from
// startloadDate_. An answer after 0.6 s therefore waits another 1.0 s.
constexpr double kVideoMinimumPreview = 1.6;
// The same kind of minimum for the exercise preview: a status that arrives after 0.3 s is shown
// 0.5 s later.
constexpr double kPracticeMinimumPreview = 0.8;
// Tags tell apart the alerts that share this controller as their delegate. Alerts that need no
// reaction are shown with tag 0, which showAlert does not set at all.
constexpr long kUseMobileAlertTag = 1001;
constexpr long kGoSettingAlertTag = 1002;

// Screens are created by these names through the class factory, so a name must match the
// registered class exactly; otherwise creation yields nothing and the callers return without
// opening a screen. The preview and answer names are also compared with className(), so renaming
// one of those classes breaks the checks as well.
constexpr const char* kPreviewClass = "CoursePracticeMiniView";
constexpr const char* kDownloadScreenClass = "DownloadViewController";
constexpr const char* kDocumentReaderClass = "DocumentViewController";
constexpr const char* kImageReaderClass = "RZImageReaderViewController";
constexpr const char* kDocumentDownloadClass = "DocumentDownloadViewController";
constexpr const char* kAnswerClass = "AnswerViewController";
constexpr const char* kPrepareClass = "AnswerPrepareViewController";
constexpr const char* kScoreClass = "ScoreStatisticsViewController";

std::string localised(const char* key) {
  return localStringByKey(key);
}

// Makes the decimal text under which tasks are looked up and which videoId_ holds. The id passes
// through 32 bits, so it must lie in that range to keep its value.
std::string idText(std::int64_t id) {
  return std::to_string(static_cast<std::int32_t>(id));
}

// An unknown network type counts as not slow, so a type that cannot be read raises no slow-network
// warning.
bool slowestMobileNetwork() {
  const auto type = RZPubFunction::dataNetworkTypeFromStatusBar();
  return type && *type == 1;
}

// With no start time the result is 1e9 seconds, which is above both preview minimums, so the
// content is shown without a wait.
double secondsSince(const std::optional<plat::Date>& start) {
  return start ? plat::Date::now().secondsSince1970 - start->secondsSince1970 : 1e9;
}

// The leading digits of a task key ("<id>_<user>") as the resource id.
std::int64_t leadingId(const std::string& key) {
  // Reading stops at the first character that is not a digit: "123_45" gives 123. An empty key, or
  // one that starts with another character, gives 0.
  std::int64_t id = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') break;
    id = id * 10 + (c - '0');
  }
  return id;
}

// Reads a flag from the parameters of the request being answered, so the answer is sorted by what
// was asked and not by the controller's present state. Without a request the flag is false.
bool requestFlag(const ApiRoutine& routine, const char* key) {
  return routine.request() && routine.request()->dictParam()[key].boolValue();
}

// Gives the model the message belongs to, or null when the responder is of another type. The
// handlers return at once on null.
template <class M>
std::shared_ptr<M> modelOf(appfw::Message& message) {
  return std::dynamic_pointer_cast<M>(message.responder());
}

// Fills a screen or view by key name, so its class need not be known here. An object that takes no
// keyed values is skipped silently, and the compiler cannot check the spelling of a key.
void setKey(const std::shared_ptr<plat::Object>& object, const char* key, const Value& value) {
  if (const auto coded = std::dynamic_pointer_cast<plat::KeyValueObject>(object))
    coded->setValueForKey(value, key);
}

}  // namespace

// Takes the key of a localised string and not the text itself; text that is already localised goes
// to the tip centre directly.
void CourseMainViewController::presentFailure(const std::string& key) {
  appfw::TipCenter::shared().presentFailureTips(localised(key.c_str()), view());
}

// Being offline replaces the given reason with the network message, since the specific failure
// says little when nothing can be reached.
void CourseMainViewController::presentFailureOrOffline(const std::string& key) {
  presentFailure(RZPubFunction::isConnectNetWork() ? key : "lk_network_failed_try_again");
}

// The alert reports to this controller as its delegate. A non-zero tag is set before the alert is
// shown, so it is in place by the time a button can be pressed.
void CourseMainViewController::showAlert(const std::string& title, const std::string& message,
                                         const std::string& cancel, const std::vector<std::string>& others,
                                         long tag) {
  auto alert = std::make_shared<plat::AlertView>(title, message, cancel, others);
  alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self<CourseMainViewController>()));
  if (tag) alert->setTag(tag);
  alert->show();
}

// Takes the bare resource id, whereas the key stored in the task has the form "<id>_<user>".
// Callers treat null as no task.
std::shared_ptr<JWDownloadInfo> CourseMainViewController::taskOf(std::int64_t resourceId) const {
  return JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(idText(resourceId));
}

// Decides whether a resource opens from the device. A task that is waiting, running or failed
// counts as none, so such a resource takes the network path.
std::shared_ptr<JWDownloadInfo> CourseMainViewController::finishedTaskOf(std::int64_t resourceId) const {
  auto task = taskOf(resourceId);
  return task && task->status == JWDownloadInfo::kStatusFinished ? task : nullptr;
}

// Holds a reference to a model that is otherwise just a local variable of the method that sends
// its request, so that it is still there when the answer comes. Videos and exercises opened for
// viewing have members of their own instead.
void CourseMainViewController::keepForDownload(const std::shared_ptr<appfw::Model>& model) {
  downloadResourseModelArray_.push_back(model);
}

// ---- The router ------------------------------------------------------------------------------

void CourseMainViewController::showResource(std::int64_t type, std::int64_t resourceId,
                                            const plat::Value& dict) {
  // Nothing below runs when the condition fails: the open resource, the player and the stored
  // selection stay as they were.
  if (!judgeCondition()) return;
  // The open resource and a running animation are looked at before the player is touched: a tap
  // on the video being watched must not stop it. A resource whose opening failed, or whose panel
  // is gone, is not shown: a tap opens it again (or says again why it cannot).
  if (showsResource(resourceId)) return;
  // While the preview animates the tap is dropped. The table gets setPreSelectHightLight in place
  // of the setCurSelectIndexPath that ends a successful opening, because the current resource has
  // not changed.
  if (isPreviewAnimation_) {
    if (detailCtrl_) detailCtrl_->tellTable("setPreSelectHightLight");
    return;
  }
  // Playback stops here, before the new resource is loaded, so the old sound does not run on under
  // the new preview. The player object stays in myCtrl_ until playVideo replaces it.
  if (myCtrl_) {
    myCtrl_->_stopPlayback();
    myCtrl_->dismissNotification();
  }
  // A warning and no more: the resource still opens behind the alert. Videos are left out of this
  // check.
  if (type != 1 && slowestMobileNetwork())
    showAlert(localised("ls_friend_reminders"), localised("ls_network_slowly_use_wifi"),
              localised("ls_i_known"), {}, 0);
  // A newly accepted resource clears the last video-address failure, so the close button works
  // again.
  errorMsg_.clear();
  // Set before the routing below, since getVideoCacheData and later refreshPracticeState read the
  // id and type from these members and not from arguments.
  currentResourseId_ = resourceId;
  currentResourseType_ = type;
  // A start still waiting for the previous resource must not fire now. getVideoCacheData reads
  // currentResourseId_ when it runs, so an old video timer would look up the new resource as if it
  // were that video.
  stopIdleTimer();
  // These values go into the models built further down, and catalogTitle_ and resSize_ also into
  // the exercise preview, so they must be stored before the switch.
  resTitle_ = dict["Title"].stringValue();
  catalogId_ = dict["CatalogId"];
  catalogTitle_ = dict["CatalogTitle"].stringValue();
  resSize_ = dict["Size"];
  likeCount_ = dict["LikeCount"];
  // getVideoModel reads the unit back from the entity, so it has to be written before a video
  // request is built.
  if (entity_) entity_->setValue("UnitId", dict["UnitId"]);
  if (lastStudyRecord_) lastStudyRecord_->saveCourseLastStudy(courseId_, resourceId, resTitle_);

  // Tag 1 marks the plain closing of the panel, tag 2 the way back to the video opened before. The
  // lambda uses closeBtn_ without testing it, so each caller tests it first.
  const auto closeImages = [this] {
    closeBtn_->setTag(1);
    closeBtn_->setImage(imageFrombundle("video_portrait_close"));
    closeBtn_->setImage(imageFrombundle("video_portrait_close_hover"), plat::kStateHighlighted);
  };
  switch (type) {
    case 2:
      if (closeBtn_) closeImages();
      routeDocument(resourceId);
      break;
    case 1:
      if (closeBtn_) closeImages();
      // curDict_ and videoId_ change in the video case alone. Opening a document or an exercise
      // leaves the last video's values in place, which is how an exercise knows that there is a
      // video to return to.
      curDict_ = dict;
      videoId_ = idText(resourceId);
      // A finished download plays straight from the cache with no loading preview. Otherwise the
      // addresses are requested and the preview stays up until getVideoUrlApi gets the answer.
      if (finishedTaskOf(resourceId)) {
        getVideoCacheData();
      } else {
        // Detaching from the old lookup before it is replaced keeps its late answer from starting
        // a video the learner has already left.
        if (videoUrlModel_) videoUrlModel_->removeObserver(this);
        videoUrlModel_ = getVideoModel(resourceId, resTitle_, false);
        videoUrlModel_->firstPage();
        showResourcePreView(1, resTitle_);
      }
      break;
    case 4:
    case 5:
      // The close leads back to the video opened before; with none it closes the panel, so the
      // exercise's preview never stays over the course's header for good.
      if (closeBtn_) {
        if (videoId_)
          closeBtn_->setTag(2);
        else
          closeImages();
        closeBtn_->setHidden(!videoId_);
      }
      routeExercise(resourceId, type);
      break;
    default:
      // An unknown type is logged, and the return skips the table's setCurSelectIndexPath message
      // below.
      writeDebugWindow(0, "ERROR:资源类型传入错误， %d", {std::to_string(type)});
      return;
  }
  if (detailCtrl_) detailCtrl_->tellTable("setCurSelectIndexPath");
}

// ---- Video -----------------------------------------------------------------------------------

std::shared_ptr<GetVideoUrlModel> CourseMainViewController::getVideoModel(std::int64_t videoId,
                                                                          const std::string& title,
                                                                          bool isDownloadTaskRequest) {
  // Builds the request without sending it. Catalogue and unit come from catalogId_ and the entity,
  // so the caller must have set both for this video. The download flag decides whether
  // getVideoUrlApi queues a task or starts the player.
  auto model = appfw::Model::modelWithObserver<GetVideoUrlModel>(self<CourseMainViewController>());
  model->courseId = Value(courseId_);
  model->courseName = Value(entity_ ? entity_->Name() : std::string());
  model->targetId = Value(targetId_);
  model->catalogId = catalogId_;
  model->unitId = entity_ ? entity_->UnitId() : Value();
  model->videoId = Value(videoId);
  model->videoTitle = Value(title);
  model->isDownloadTaskRequest = isDownloadTaskRequest;
  return model;
}

// Builds the lookup only; the caller first tries the cache and sends the request when that holds
// no question.
std::shared_ptr<GetVideoQuestionModel> CourseMainViewController::getVideoQuestion(
    const std::string& questionId) {
  auto model = appfw::Model::modelWithObserver<GetVideoQuestionModel>(self<CourseMainViewController>());
  model->courseId = Value(courseId_);
  model->targetId = Value(targetId_);
  model->qIds = questionId;
  return model;
}

// Past the minimum the given play information is used directly. Before it, the argument is dropped
// and the cache is read when the timer fires: an answer after 0.4 s sets a timer of 1.2 s. At
// exactly 1.6 s the timer path is taken with a wait of 0.
void CourseMainViewController::playAfterMinimum(const plat::Value& playInfo) {
  const double elapsed = secondsSince(startloadDate_);
  if (elapsed > kVideoMinimumPreview) {
    if (closeBtn_) closeBtn_->setEnabled(false);
    playVideo(playInfo, false);
    return;
  }
  // The call answered early: the cached play information (stored by the model) plays once the
  // loading preview has been up for its minimum time.
  resetIdleTimerWithTimeInterval(kVideoMinimumPreview - elapsed, [this] { getVideoCacheData(); });
}

// Serves both the lookup for watching and the one for a download. Cancelled messages are dealt
// with first, then a successful download lookup, then a successful lookup for watching, then
// failure. A message in the sending state matches none of these and falls through without effect.
void CourseMainViewController::getVideoUrlApi(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  const auto model = modelOf<GetVideoUrlModel>(message);
  if (!routine || !model) return;
  // Tips stay up while the request is being sent; an answer of whatever kind, cancellation
  // included, takes them down before a new tip may appear.
  if (message.state() != appfw::MessageState::Sending) appfw::TipCenter::shared().dismissTips();
  if (message.cancelled()) {
    // A lookup replaced by a newer one of the same model leaves nothing behind; the learner's own
    // lookup that was cancelled closes its preview instead of leaving it up.
    if (model == videoUrlModel_ && !model->isDownloadTaskRequest) closeLoadingPreview();
    return;
  }
  const auto data = model->videoData();
  if (message.succeed() && requestFlag(*routine, "isDownloadTaskRequest")) {
    // Missing data and an empty address list end the same way: no task is made and the failure
    // text is kept in errorMsg_, which showResource clears when it next accepts a resource.
    const Value addresses = data ? data->getDownloadUrlArr() : Value();
    if (addresses.arrayItems().empty()) {
      errorMsg_ = localised("ls_get_video_failed");
      appfw::TipCenter::shared().presentFailureTips(errorMsg_, view());
      closeBtnPressAction();
      return;
    }
    std::vector<std::string> urls;
    for (const auto& address : addresses.arrayItems())
      urls.push_back(address.stringValue());
    // All addresses of the video go into one task. resType_ is the type that download() recorded
    // before the request was sent.
    JWDownloadManage::shareInstance()->addDownloadTask_KeyWithUerId(
        data->videoId().stringValue(), urls, entity_ ? entity_->Name() : std::string(), resTitle_,
        static_cast<std::int32_t>(resType_));
    // The table is refreshed 0.4 s later. detailCtrl_ is tested when the delayed call runs, as it
    // may have gone in the meantime.
    afterMain(0.4, [](CourseMainViewController& me) {
      if (me.detailCtrl_) me.detailCtrl_->tellTable("refreshData");
    });
    // The quiz questions are fetched along with the video so that they can be shown offline. Each
    // point may list several ids: two points with 3 and 2 ids lead to at most 5 requests.
    for (const auto& point : data->Questions().arrayItems()) {
      for (const auto& id : point["QuestionIds"].arrayItems()) {
        auto question = getVideoQuestion(id.stringValue());
        question->loadCache();
        // A question already in the cache is not asked for again, so repeating a download fetches
        // just the missing ones.
        if (question->question()) continue;
        keepForDownload(question);
        question->firstPage();
      }
    }
    // A linked document holds the slides shown beside the video. With both flags set, its answer
    // takes the slide-fetching branch of getDocumentUrlApi, which reads the page numbers from the
    // play information handed over here.
    if (data->LinkDocument().integerValue() > 0) {
      if (documentUrlModel_) documentUrlModel_->removeObserver(this);
      documentUrlModel_ = getDocumentUrlModel(data->LinkDocument().integerValue(), resTitle_, true);
      documentUrlModel_->setIsGetVideodDocumentRequest(true);
      documentUrlModel_->setVideoPlayInfo(data->getVideoPlayInfo());
      documentUrlModel_->firstPage();
    }
    return;
  }
  if (message.succeed()) {
    if (!data) return;
    // An empty file list closes the preview but does not end the method. The flow goes on to the
    // player, and playVideo reports it when no usable address is found.
    if (data->Files().arrayItems().empty()) closeLoadingPreview();
    const Value playInfo = data->getVideoPlayInfo();
    // Without a linked document the video can start. With one, the play information travels on the
    // document model, and playback starts in getDocumentUrlApi once the slide folder is known.
    if (data->LinkDocument().integerValue() < 1) {
      playAfterMinimum(playInfo);
      return;
    }
    if (documentUrlModel_) documentUrlModel_->removeObserver(this);
    documentUrlModel_ = getDocumentUrlModel(data->LinkDocument().integerValue(), resTitle_, false);
    documentUrlModel_->setIsGetVideodDocumentRequest(true);
    documentUrlModel_->setVideoPlayInfo(playInfo);
    documentUrlModel_->firstPage();
    return;
  }
  if (message.failed()) {
    closeLoadingPreview();
    // errorMsg_ keeps the video failure text even when the tip shown is the one about the network.
    errorMsg_ = localised("ls_get_video_failed");
    appfw::TipCenter::shared().presentFailureTips(
        RZPubFunction::isConnectNetWork() ? errorMsg_ : localised("lk_network_failed_try_again"), view());
  }
}

// Plays from what the cache holds for currentResourseId_. It serves finished downloads and also
// the timers of answers that came before the minimum preview time, so the video here need not be a
// downloaded one.
void CourseMainViewController::getVideoCacheData() {
  auto model = appfw::Model::modelWithObserver<GetVideoUrlModel>(self<CourseMainViewController>());
  model->videoId = Value(currentResourseId_);
  model->loadCache();
  const auto data = model->videoData();
  if (!data) {
    presentFailure("ls_load_data_failed_download_again");
    return;
  }
  Value files = data->Files();
  // For a finished download the file list becomes a single entry with the local path as its only
  // address, labelled with the app's current quality setting. Without such a task the cached
  // network addresses stay in use.
  if (const auto task = finishedTaskOf(currentResourseId_))
    files = Value::array({Value::dictionary({{"Quality", AppConfig::shareInstance()->videoQuality()},
                                             {"Urls", Value::array({Value(task->localPath)})}})});
  Value playInfo = data->getVideoPlayInfo();
  // Slides need both a linked document and a list of time spans. If the document is not cached or
  // has no image folder, imgFileDir is not set here and the video still plays.
  if (data->LinkDocument().integerValue() >= 1 && !data->LinkDocumentTimeSpan().arrayItems().empty()) {
    auto document = std::make_shared<GetDocumentUrlModel>();
    document->setDocumentId(data->LinkDocument());
    document->loadCache();
    if (const auto& documentData = document->documentData()) {
      const auto folders = documentData->getDocumentUrlArrWithType("image");
      if (!folders.empty()) playInfo.set("imgFileDir", Value(folders.front()));
    }
  }
  playInfo.set("Files", files);
  playVideo(playInfo, true);
}

// Replaces the player as a whole: the old one leaves its parent first, then a new one is made and
// given its play information before its addresses are examined. isDownload chooses how the
// player's view is brought into the panel.
void CourseMainViewController::playVideo(const plat::Value& playInfo, bool isDownload) {
  if (myCtrl_) myCtrl_->removeFromParentViewController();
  myCtrl_ = std::make_shared<MovieViewCtrl>();
  myCtrl_->setParentType(parentType_);
  myCtrl_->setLikeCount(likeCount_.integerValue());
  myCtrl_->setPlayInfo(playInfo);
  addChildViewController(myCtrl_);
  // With neither a network address nor a local file, the learner gets a tip and the player's view
  // is not shown.
  if (myCtrl_->urlArr().empty() && myCtrl_->fileArray().empty()) {
    presentFailure("ls_no_usable_video_address");
    return;
  }
  if (isDownload)
    showResourceViewWithDownloadRes(myCtrl_);
  else
    showResourceView(Value(std::static_pointer_cast<plat::ViewController>(myCtrl_)));
}

// ---- Downloads -------------------------------------------------------------------------------

void CourseMainViewController::download(std::int64_t resourceId, std::int64_t type, const plat::Value& dict) {
  // Decides whether a download may start. A failed task leads to the download screen whatever the
  // network is; after that the network status chooses between an immediate start, one of three
  // mobile-network alerts and the offline message. The row's values are stored first, so they are
  // available after an alert as well.
  if (!judgeCondition()) return;
  resTitle_ = dict["Title"].stringValue();
  catalogId_ = dict["CatalogId"];
  resSize_ = dict["Size"];
  catalogTitle_ = dict["CatalogTitle"].stringValue();
  resType_ = type;
  resourceId_ = idText(resourceId);
  const auto task = taskOf(resourceId);
  const unsigned status = RZPubFunction::currentNetworkStatus();
  const bool allNetworks = CommonData::sharedInstance()->isDownloadInAllNetwork();
  writeDebugWindow(0, "下载 网络状态 %d 移动网络下载 %d", {std::to_string(status), allNetworks ? "1" : "0"});
  if (task && (task->status == JWDownloadInfo::kStatusFailedUnassigned ||
               task->status == JWDownloadInfo::kStatusFailed)) {
    openDownlaodViewController();
  } else if (status == 2) {
    // The only place in this method where a download starts; the remaining branches end in an
    // alert.
    downloadResource(resourceId, type, dict);
  } else if (RZPubFunction::isConnectNetWork()) {
    const std::string title = localised("ls_friend_reminders");
    if (slowestMobileNetwork())
      showAlert(title, localised("ls_2g_not_download_use_wifi"), localised("ls_i_known"), {}, 0);
    else if (allNetworks)
      showAlert(title, localised("ls_use_3g_better"), localised("ls_i_known"), {}, kUseMobileAlertTag);
    else
      showAlert(title, localised("ls_use_3g_need_setting_first"), localised("lk_cancel"),
                {localised("ls_go_setting")}, kGoSettingAlertTag);
  } else {
    showAlert("", localised("lk_network_failed_try_again"), localised("lk_cancel"), {}, 0);
  }
}

// Sends the requests whose answers create the task; no task exists when this returns. The handlers
// also use resType_, and exercises use catalogTitle_; neither is set here, so they must be in
// place before the call, as download() sees to.
void CourseMainViewController::downloadResource(std::int64_t resourceId, std::int64_t type,
                                                const plat::Value& dict) {
  resTitle_ = dict["Title"].stringValue();
  catalogId_ = dict["CatalogId"];
  // As a tap does: the course's unit is the resource's, whatever was opened before.
  if (entity_ && !dict["UnitId"].isNull()) entity_->setValue("UnitId", dict["UnitId"]);
  if (type == 1) {
    auto model = getVideoModel(resourceId, resTitle_, true);
    keepForDownload(model);
    model->firstPage();
  } else if (type == 2) {
    // The download flag is passed as true, so the answer queues the PDF file instead of opening
    // the image reader.
    auto model = getDocumentUrlModel(resourceId, resTitle_, true);
    keepForDownload(model);
    model->firstPage();
    // The reading state goes with the download, as a video's quiz questions do: a document first
    // opened offline then reads its time against what is asked, as one opened online does.
    auto state = appfw::Model::modelWithObserver<CDocumentSecondModel>(self<CourseMainViewController>());
    state->setTargetId(Value(targetId_));
    state->setCourseId(Value(courseId_));
    state->setDocumentId(Value(resourceId));
    keepForDownload(state);
    state->GetSecondInfo();
  } else {
    // Every type other than 1 and 2 is handled as an exercise. It takes two independent requests:
    // the status, which is fetched for the cached copy, and the start data, whose answer adds the
    // question task in exerciseStartApi.
    auto status = appfw::Model::modelWithObserver<GetExerciseStatusModel>(self<CourseMainViewController>());
    status->ids = {Value(targetId_), Value(courseId_), catalogId_, Value(resourceId), Value(type)};
    status->catalogTitle = Value(catalogTitle_);
    status->isDownloadTaskRequest = true;
    keepForDownload(status);
    status->firstPage();
    // The first true asks for a start, the second marks the request as a download, which keeps the
    // answer from opening the answering screen.
    auto start = exerciseStart(resourceId, type, true, true);
    keepForDownload(start);
    start->firstPage();
  }
}

// Does nothing when the screen class cannot be created or the host has no navigation controller.
void CourseMainViewController::openDownlaodViewController() {
  auto screen = std::dynamic_pointer_cast<plat::ViewController>(
      plat::ClassFactory::shared().create(kDownloadScreenClass));
  if (!screen) return;
  if (const auto nav = navigationHost()->navigationController()) nav->pushViewController(screen, true);
}

// ---- Documents -------------------------------------------------------------------------------

std::shared_ptr<GetDocumentUrlModel> CourseMainViewController::getDocumentUrlModel(
    std::int64_t documentId, const std::string& title, bool isDownloadTaskRequest) {
  // The counterpart of getVideoModel for documents: it builds the request from the current course,
  // target and catalogue and leaves the sending to the caller. Callers that want a video's slides
  // set the second flag and the play information afterwards.
  auto model = appfw::Model::modelWithObserver<GetDocumentUrlModel>(self<CourseMainViewController>());
  model->setCourseId(Value(courseId_));
  model->setTargetId(Value(targetId_));
  model->setCatalogId(catalogId_);
  model->setDocumentId(Value(documentId));
  model->setDocumentTitle(title);
  model->setIsDownloadTaskRequest(isDownloadTaskRequest);
  return model;
}

// A finished download opens from its file at once. Otherwise the page addresses are requested and
// the loading preview covers the wait.
void CourseMainViewController::routeDocument(std::int64_t resourceId) {
  if (const auto task = finishedTaskOf(resourceId)) {
    getDocumentCacheData(task);
    return;
  }
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<CourseMainViewController>();
  // Removing the observer before adding it keeps a single registration. Without this, opening
  // three documents would run the handler three times for one change.
  center->removeObserver(this, "JWDownloadManageArrayChange");
  center->addObserver(me, "JWDownloadManageArrayChange", [raw = me.get()](const plat::Notification& n) {
    raw->downloadArrayChangeNotification(n);
  });
  auto model = getDocumentUrlModel(resourceId, resTitle_, false);
  keepForDownload(model);
  model->firstPage();
  showResourcePreView(2, resTitle_);
}

// Two request flags give four outcomes. Slides with download fetches a video's slide images ahead;
// slides alone starts the waiting video; download alone queues the PDF; neither opens the pages in
// the image reader. The order of the tests matters: the case with both flags must come before the
// two single ones.
void CourseMainViewController::getDocumentUrlApi(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  const auto model = modelOf<GetDocumentUrlModel>(message);
  if (!routine || !model) return;
  if (message.state() != appfw::MessageState::Sending) appfw::TipCenter::shared().dismissTips();
  if (message.failed()) {
    closeLoadingPreview();
    if (!routine->errorMessage().empty()) writeDebugWindow(0, "%@", {routine->errorMessage()});
    presentFailureOrOffline("ls_doc_address_failed");
    return;
  }
  // Messages still being sent and cancelled ones end here; what follows can rely on a successful
  // answer.
  if (!message.succeed()) return;
  const auto data = model->documentData();
  const bool slides = requestFlag(*routine, "isGetVideodDocumentRequest");
  const bool forDownload = requestFlag(*routine, "isDownloadTaskRequest");
  if (slides && forDownload) {
    if (!data) return;
    // The "image" folder is preferred and "imagegroup" is the substitute. Of several folders the
    // first is used, and with none there is nothing to fetch ahead.
    auto folders = data->getDocumentUrlArrWithType("image");
    if (folders.empty()) folders = data->getDocumentUrlArrWithType("imagegroup");
    if (folders.empty()) return;
    std::string folder = folders.front();
    // Guarantees exactly one joining slash when the folder has none: folder "a/b" and page 3 give
    // "a/b/3.jpg", and "a/b/" gives the same.
    if (folder.empty() || folder.back() != '/') folder += '/';
    for (const auto& slide : data->videoPlayInfo()["synFileArr"].arrayItems()) {
      // One hidden, zero-sized image view per slide exists just to load its picture. slideLoaders_
      // keeps the views alive, also when there is no scroll view to hold them.
      auto loader = std::make_shared<plat::ImageView>(plat::Rect{});
      loader->setHidden(true);
      if (mainScrollView_) mainScrollView_->addSubview(loader);
      slideLoaders_.push_back(loader);
      GET(loader, folder + std::to_string(slide["PageNumber"].integerValue()) + ".jpg", 1);
    }
    return;
  }
  if (slides) {
    // If the answer brought no document data, the play information that was sent along with the
    // model is used, so the video still starts, without a slide folder added here.
    Value playInfo = data ? data->videoPlayInfo() : model->videoPlayInfo();
    if (data) {
      const auto folders = data->getDocumentUrlArrWithType("image");
      if (!folders.empty()) playInfo.set("imgFileDir", Value(folders.front()));
    }
    if (closeBtn_) closeBtn_->setHidden(true);
    // The same minimum as in playAfterMinimum. An early answer drops this playInfo, and
    // getVideoCacheData builds it anew from the cached video and document once the time is up.
    const double elapsed = secondsSince(startloadDate_);
    if (elapsed > kVideoMinimumPreview)
      playVideo(playInfo, false);
    else
      resetIdleTimerWithTimeInterval(kVideoMinimumPreview - elapsed, [this] { getVideoCacheData(); });
    return;
  }
  const std::string documentId = data ? data->documentId().stringValue() : model->documentId().stringValue();
  if (forDownload) {
    // A document of type 2 gets a tip and no download task.
    if (data && data->DocumentType().integerValue() == 2) {
      presentFailure("ls_image_group_down");
      closeLoadingPreview();
      return;
    }
    // Downloads use the PDF addresses, while reading online uses the page images further down. A
    // document may thus be readable online and still fail here for want of a PDF.
    const auto pdf = data ? data->getDocumentUrlArrWithType("pdf") : std::vector<std::string>();
    if (pdf.empty()) {
      presentFailure("ls_doc_address_failed");
      closeLoadingPreview();
      return;
    }
    JWDownloadManage::shareInstance()->addDownloadTask_KeyWithUerId(
        documentId, pdf, entity_ ? entity_->Name() : std::string(), resTitle_,
        static_cast<std::int32_t>(resType_));
    resourceId_ = documentId;
    if (detailCtrl_) detailCtrl_->tellTable("refreshData");
    return;
  }
  // Null data gives an empty page list, which returns below. That is why data can be used without
  // a further test when the dictionary is built.
  const auto pages = data ? data->getDocumentUrlArrImage() : std::vector<std::string>();
  if (pages.empty()) {
    presentFailure("ls_doc_address_failed");
    closeLoadingPreview();
    return;
  }
  Value::Array path;
  for (const auto& page : pages)
    path.emplace_back(page);
  // documentId is the plain id here, which playImage turns into a number directly. The path entry
  // is a list of page addresses, whereas playDocument gets a single file path under the same name.
  playImage(Value::dictionary({{"fileTitle", Value(resTitle_)},
                               {"documentId", Value(documentId)},
                               {"path", Value(std::move(path))},
                               {"targetId", data->targetId()},
                               {"courseId", data->courseId()},
                               {"catalogId", data->catalogId()}}));
  // A reader embedded in the panel has taken the loading preview's place: closing the preview
  // now would close the document just opened.
  if (!embedsReaders()) closeLoadingPreview();
}

// The id alone is not enough, because showResource stores it before the opening has succeeded. The
// view must also be in a window, so a closed panel or a failed opening counts as not shown.
bool CourseMainViewController::showsResource(std::int64_t resourceId) const {
  if (resourceId != currentResourseId_) return false;
  const auto shown = viewOf(currentResourse_);
  return shown && shown->window() != nullptr;
}

// A downloaded document opens from its file, network or not. The play data kept with the
// download only names where it was fetched; without them (kept under another sign-in, or cleared)
// the document is still this course's, read here. Only a file that is gone cannot open: the
// learner is told so and the panel closes, so that a new tap tries again.
void CourseMainViewController::getDocumentCacheData(const std::shared_ptr<JWDownloadInfo>& task) {
  if (!task) return;
  std::error_code error;
  // The overload with an error code returns false instead of throwing when the path cannot be
  // examined. A directory at that path counts as missing too.
  if (task->localPath.empty() || !std::filesystem::is_regular_file(task->localPath, error)) {
    presentFailure("ls_doc_failed_download_again");
    closeLoadingPreview();
    return;
  }
  auto model = appfw::Model::modelWithObserver<GetDocumentUrlModel>(self<CourseMainViewController>());
  // The cache is looked up by the bare id, so the user part of the task key is cut off: "123_45"
  // becomes 123.
  model->setDocumentId(Value(leadingId(task->key)));
  model->loadCache();
  const auto data = model->documentData();
  // The whole task key is passed as documentId, and playDocument takes the leading id from it.
  // Without cached data, target, course and catalogue come from the course now open.
  playDocument(Value::dictionary({{"fileTitle", Value(task->script2)},
                                  {"documentId", Value(task->key)},
                                  {"path", Value(task->localPath)},
                                  {"targetId", data ? data->targetId() : Value(targetId_)},
                                  {"courseId", data ? data->courseId() : Value(courseId_)},
                                  {"catalogId", data ? data->catalogId() : catalogId_}}));
}

// Shows the reader inside the panel or pushes it as a screen of its own. Both callers fill in the
// reader's keys first, since it is put on display here.
void CourseMainViewController::openReader(const plat::ViewControllerPtr& reader) {
  reader->view()->setFrame(plat::Screen::main().bounds());
  if (embedsReaders()) {
    embedInPanel(reader);
    return;
  }
  if (const auto nav = navigationController()) nav->pushViewController(reader, true);
}

// Opens one local file in the document reader. The close button is enabled again because starting
// a video may have disabled it.
void CourseMainViewController::playDocument(const plat::Value& info) {
  if (closeBtn_) closeBtn_->setEnabled(true);
  auto reader = std::dynamic_pointer_cast<plat::ViewController>(
      plat::ClassFactory::shared().create(kDocumentReaderClass));
  if (!reader) return;
  setKey(reader, "documentTitle", info["fileTitle"]);
  setKey(reader, "courseId", Value(info["courseId"].integerValue()));
  setKey(reader, "catalogId", Value(info["catalogId"].integerValue()));
  // Accepts a full task key as well as a plain id, since only the leading digits are used.
  setKey(reader, "documentId", Value(leadingId(info["documentId"].stringValue())));
  setKey(reader, "filePath", info["path"]);
  openReader(reader);
}

// Opens a list of page images, under the key imgArray instead of filePath. Unlike in playDocument,
// the document id is expected to be a plain number.
void CourseMainViewController::playImage(const plat::Value& info) {
  if (closeBtn_) closeBtn_->setEnabled(true);
  auto reader =
      std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create(kImageReaderClass));
  if (!reader) return;
  setKey(reader, "documentTitle", info["fileTitle"]);
  setKey(reader, "courseId", Value(info["courseId"].integerValue()));
  setKey(reader, "catalogId", Value(info["catalogId"].integerValue()));
  setKey(reader, "documentId", Value(info["documentId"].integerValue()));
  setKey(reader, "imgArray", info["path"]);
  openReader(reader);
}

// Reopens the current document from its download; without a finished one nothing happens and no
// tip is shown.
void CourseMainViewController::playCurrentDocuemnt() {
  if (const auto task = finishedTaskOf(currentResourseId_)) getDocumentCacheData(task);
}

// Prepares a reader for the downloaded file of the current resource and leaves the showing to the
// caller. It goes by whether the file is there and does not look at the task's status. Null means
// that the file is missing, which the learner has been told, or that the reader class could not be
// created.
plat::ViewControllerPtr CourseMainViewController::cachedDocumentReader() {
  const auto task = taskOf(currentResourseId_);
  auto model = std::make_shared<GetDocumentUrlModel>();
  if (task) {
    model->setDocumentId(Value(leadingId(task->key)));
    model->loadCache();
  }
  const auto data = task ? model->documentData() : nullptr;
  std::error_code error;
  if (!task || task->localPath.empty() || !std::filesystem::is_regular_file(task->localPath, error)) {
    presentFailure("ls_doc_failed_download_again");
    return nullptr;
  }
  if (closeBtn_) closeBtn_->setEnabled(true);
  auto reader = std::dynamic_pointer_cast<plat::ViewController>(
      plat::ClassFactory::shared().create(kDocumentReaderClass));
  if (!reader) return nullptr;
  setKey(reader, "documentTitle", Value(task->script2));
  setKey(reader, "filePath", Value(task->localPath));
  // The cached document names its own course and catalogue; without it those of the open course
  // are used, as in getDocumentCacheData.
  setKey(reader, "courseId", Value(data ? data->courseId().integerValue() : courseId_));
  setKey(reader, "catalogId", Value(data ? data->catalogId().integerValue() : catalogId_.integerValue()));
  setKey(reader, "documentId", Value(leadingId(task->key)));
  return reader;
}

// Differs from openReader when readers are not embedded: the reader is presented over this screen
// and not pushed onto the navigation stack.
void CourseMainViewController::playDocumentMini() {
  const auto reader = cachedDocumentReader();
  if (!reader) return;
  if (embedsReaders()) {
    reader->view()->setFrame(plat::Screen::main().bounds());
    embedInPanel(reader);
    return;
  }
  presentViewController(reader, true);
}

// The delegate presents the reader, not this controller. If the delegate is no view controller,
// the prepared reader is dropped and nothing opens.
void CourseMainViewController::playDocumentHorizontalScreen() {
  const auto host = std::dynamic_pointer_cast<plat::ViewController>(delegate());
  const auto reader = cachedDocumentReader();
  if (!reader) return;
  setKey(reader, "isFromCourseCtrl", Value(true));
  if (host) host->presentViewController(reader, false);
}

// Takes the document path unchanged, so it needs a downloaded file; without one the learner gets
// the same failure tip.
void CourseMainViewController::playImageHorizontalScreen() {
  playDocumentHorizontalScreen();
}

// Opens the download screen for a single document; the id is handed over before the screen is
// pushed.
void CourseMainViewController::showDocumentDownloadCtrl(std::int64_t documentId) {
  auto screen = std::dynamic_pointer_cast<plat::ViewController>(
      plat::ClassFactory::shared().create(kDocumentDownloadClass));
  if (!screen) return;
  setKey(screen, "documentId", Value(documentId));
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- Exercises -------------------------------------------------------------------------------

void CourseMainViewController::routeExercise(std::int64_t resourceId, std::int64_t type) {
  // The preview has to be in place first, because updatePracticePreView fills in only a preview
  // that is the current resource and otherwise returns.
  showResourcePreView(type, resTitle_);
  if (finishedTaskOf(resourceId)) {
    if (exerciseStatusModel_) exerciseStatusModel_->removeObserver(this);
    exerciseStatusModel_ =
        appfw::Model::modelWithObserver<GetExerciseStatusModel>(self<CourseMainViewController>());
    // Resource id and type are all that is set before the cache is read. No request is sent, so
    // the preview is filled in after the full 0.8 s.
    exerciseStatusModel_->ids.unitResourceId = Value(resourceId);
    exerciseStatusModel_->ids.exerciseType = Value(type);
    exerciseStatusModel_->loadCache();
    resetIdleTimerWithTimeInterval(kPracticeMinimumPreview, [this] { updatePracticePreView(); });
    return;
  }
  showPraticeResource(resourceId, type);
}

// Always asks the server; the choice of a downloaded copy is made in routeExercise.
void CourseMainViewController::showPraticeResource(std::int64_t resourceId, std::int64_t type) {
  getExerciseStatus(resourceId, type);
}

// Replaces the previous status lookup and detaches from it first, so that a late answer for
// another exercise cannot fill in the preview. refreshPracticeState uses the same path.
void CourseMainViewController::getExerciseStatus(std::int64_t resourceId, std::int64_t type) {
  if (exerciseStatusModel_) exerciseStatusModel_->removeObserver(this);
  exerciseStatusModel_ =
      appfw::Model::modelWithObserver<GetExerciseStatusModel>(self<CourseMainViewController>());
  // The ids are given by position: target, course, catalogue, resource, type. Swapping two of them
  // would still compile, as all are of the same value type.
  exerciseStatusModel_->ids = {Value(targetId_), Value(courseId_), catalogId_, Value(resourceId),
                               Value(type)};
  exerciseStatusModel_->catalogTitle = Value(catalogTitle_);
  exerciseStatusModel_->firstPage();
}

// Builds the start request without sending it. The model is not stored in exerciseStartModel_, so
// the caller has to hold on to it until the answer comes.
std::shared_ptr<ExerciseStartModel> CourseMainViewController::exerciseStart(std::int64_t resourceId,
                                                                            std::int64_t type, bool isStart,
                                                                            bool isDownloadTaskRequest) {
  auto model = appfw::Model::modelWithObserver<ExerciseStartModel>(self<CourseMainViewController>());
  model->ids = {Value(targetId_), Value(courseId_), catalogId_, Value(resourceId), Value(type)};
  model->isStart = Value(isStart);
  model->exerciseTitle = Value(resTitle_);
  model->isDownloadTaskRequest = isDownloadTaskRequest;
  return model;
}

// Handles the status for the preview and the one fetched with a download. Failure closes the
// preview; success corrects the question count if needed and then, unless it was a download, fills
// in the preview.
void CourseMainViewController::getExerciseStatusApi(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  const auto model = modelOf<GetExerciseStatusModel>(message);
  if (!routine || !model) return;
  if (message.failed()) {
    closeLoadingPreview();
    presentFailureOrOffline("ls_exam_status_failed");
    return;
  }
  if (!message.succeed()) return;
  if (const auto& data = model->exerciseStatusData(); data && data->TotalCount().integerValue() <= 0) {
    // The server may not know the size yet; the catalogue's question count stands in, also for
    // the copy kept for offline use.
    data->setValue("TotalCount", Value(resSize_.integerValue()));
    model->saveCache();
  }
  // Must stay below the count correction: a status fetched for a download also needs its cached
  // copy put right, but it must not touch the preview on screen.
  if (requestFlag(*routine, GetExerciseStatusModel::kDownloadFlagKey)) return;
  const double elapsed = secondsSince(startloadDate_);
  if (elapsed > kPracticeMinimumPreview)
    updatePracticePreView();
  else
    resetIdleTimerWithTimeInterval(kPracticeMinimumPreview - elapsed, [this] { updatePracticePreView(); });
}

// Hands the exercise's values to either the preview or the preparation screen, by key name. The
// count label is set on request only, which the preview uses and the preparation screen does not.
void CourseMainViewController::fillPractice(const std::shared_ptr<plat::Object>& target,
                                            bool withCount) const {
  if (withCount) {
    std::shared_ptr<plat::Label> count;
    // The preview's label is reached through its type; another target is asked for it by key. A
    // target without the label just gets no text.
    if (const auto preview = std::dynamic_pointer_cast<CoursePracticeMiniView>(target)) {
      count = preview->labelPraticeCount();
    } else if (const auto coded = std::dynamic_pointer_cast<plat::KeyValueObject>(target)) {
      count = coded->valueForKey("labelPraticeCount").as<plat::Label>();
    }
    if (count)
      count->setText(
          plat::formatText(localised("ls_current_exe_num"), {std::to_string(resSize_.integerValue())}));
  }
  // An empty task id is not written, so the target keeps whatever value it has.
  if (!taskId_.empty()) setKey(target, "taskId", Value(taskId_));
  setKey(target, "catalogTitle", Value(catalogTitle_));
  setKey(target, "answerTitle", Value(resTitle_));
  setKey(target, "answerCount", Value(resSize_.integerValue()));
  // Start data exists after getExerciseCacheData has stored it; before that the summary is set to
  // a null value.
  const auto start = exerciseStartModel_ ? exerciseStartModel_->exerciseStartData() : nullptr;
  setKey(target, "summary", start ? start->Summary() : Value());
  setKey(target, "targetId", Value(targetId_));
  setKey(target, "courseId", Value(courseId_));
  setKey(target, "catalogId", catalogId_);
  // Without a status model the remaining keys are left untouched; with a model but no status data,
  // only resource id and type are added.
  if (!exerciseStatusModel_) return;
  setKey(target, "unitResourceId", exerciseStatusModel_->ids.unitResourceId);
  setKey(target, "exerciseType", exerciseStatusModel_->ids.exerciseType);
  if (const auto& status = exerciseStatusModel_->exerciseStatusData()) {
    setKey(target, "exerciseStatus", status->Status());
    setKey(target, "totoalCount", status->TotalCount());
    setKey(target, "rigntCount", status->CorrectCount());
    setKey(target, "doneCount", status->DoneCount());
  }
}

// Runs from timers as well as directly, so the panel may hold something else by now. The class
// name check makes a late call return without effect. The loading state ends after the values are
// in, so the preview does not show itself ready while still empty.
void CourseMainViewController::updatePracticePreView() {
  const auto preview = currentResourse_.as<plat::Object>();
  if (!preview || preview->className() != kPreviewClass) return;
  fillPractice(preview, true);
  if (preview->respondsToSelector("stopLoading")) preview->performSelector("stopLoading", Value(), Value());
}

// Answers a start request: a download adds a question task, any other start opens the answering
// screen. Sending shows the loading tip, and each later state takes it down before anything else
// happens.
void CourseMainViewController::exerciseStartApi(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  const auto model = modelOf<ExerciseStartModel>(message);
  if (!routine || !model) return;
  if (message.state() == appfw::MessageState::Sending) {
    appfw::TipCenter::shared().presentLoadingTips("", view());
    return;
  }
  appfw::TipCenter::shared().dismissTips();
  if (message.failed()) {
    presentFailureOrOffline("ls_load_chapter_exe_failed");
    return;
  }
  if (!message.succeed()) return;
  const auto data = model->exerciseStartData();
  if (!data) return;
  if (requestFlag(*routine, ExerciseStartModel::kDownloadFlagKey)) {
    // The task is filed under the exercise's resource id and covers the question ids from the
    // start data.
    JWDownloadManage::shareInstance()->addQuestionDownloadTask_Key(
        data->unitResourceId().stringValue(), data->getQuestionIdArr(),
        entity_ ? entity_->Name() : std::string(), resTitle_, data->targetId(), data->courseId());
    if (detailCtrl_) detailCtrl_->tellTable("refreshData");
    return;
  }
  pushAnswerViewCtrl(data->getAnswerInfo());
}

// Brings the exercise preview up to date. Online it asks the server again, and the answer fills in
// the preview through getExerciseStatusApi; offline it can only read the cache of a finished
// download.
void CourseMainViewController::refreshPracticeState() {
  const auto shown = currentResourse_.as<plat::Object>();
  // The flag is raised when the preview is the current resource while this controller is neither
  // on screen nor about to be, that is, when the change happened behind another screen.
  if (shown && shown->className() == kPreviewClass && appearance() != Appearance::Appeared &&
      appearance() != Appearance::Appearing)
    practiceDoneBehindExercise_ = true;
  if (RZPubFunction::isConnectNetWork()) {
    getExerciseStatus(currentResourseId_, currentResourseType_);
    return;
  }
  if (!finishedTaskOf(currentResourseId_)) return;
  // An existing model is reused here, since reading the cache sends no request whose late answer
  // could interfere. Its ids are overwritten before the cache is read.
  if (!exerciseStatusModel_)
    exerciseStatusModel_ =
        appfw::Model::modelWithObserver<GetExerciseStatusModel>(self<CourseMainViewController>());
  exerciseStatusModel_->ids.unitResourceId = Value(currentResourseId_);
  exerciseStatusModel_->ids.exerciseType = Value(currentResourseType_);
  exerciseStatusModel_->loadCache();
  afterMain(kPracticeMinimumPreview, [](CourseMainViewController& me) { me.updatePracticePreView(); });
}

// Starts a downloaded exercise without the network. The model is kept in exerciseStartModel_, from
// which fillPractice later takes the summary and the score screen the serial id.
void CourseMainViewController::getExerciseCacheData(const std::shared_ptr<JWDownloadInfo>& task,
                                                    bool isStart) {
  if (!task) return;
  if (exerciseStartModel_) exerciseStartModel_->removeObserver(this);
  exerciseStartModel_ = appfw::Model::modelWithObserver<ExerciseStartModel>(self<CourseMainViewController>());
  exerciseStartModel_->ids.unitResourceId = Value(leadingId(task->key));
  exerciseStartModel_->loadCache();
  const auto data = exerciseStartModel_->exerciseStartData();
  if (!data) {
    presentFailure("ls_exe_failed_download_again");
    return;
  }
  // Written before the answer info is taken, so that the info is drawn from data that already
  // carries the requested start mode.
  data->setIsStart(Value(isStart));
  pushAnswerViewCtrl(data->getAnswerInfo());
}

// Copies the start info into the answering screen by key name and pushes it. Both the online start
// and the cached start end here.
void CourseMainViewController::pushAnswerViewCtrl(const plat::Value& info) {
  auto screen =
      std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create(kAnswerClass));
  if (!screen) return;
  // Each pair gives the screen's key first and the info's field second. They differ in places:
  // unitResourceId is filled from resourceId, and exerciseType from examType.
  for (const auto& [key, field] : {std::pair<const char*, const char*>{"targetId", "targetId"},
                                   {"courseId", "courseId"},
                                   {"catalogId", "catalogId"},
                                   {"unitResourceId", "resourceId"},
                                   {"exerciseType", "examType"},
                                   {"questionIdArr", "questionIds"},
                                   {"exam_id", "examId"},
                                   {"examTitle", "examTitle"},
                                   {"examInfo", "examInfo"},
                                   {"questionCardArr", "questionCardArr"}})
    setKey(screen, key, info[field]);
  // These fields are converted to integers before they are set, unlike the ones above, which are
  // passed on as they come. The seconds already used come from the field answerHadCostTime.
  setKey(screen, "questionMode", Value(info["questionMode"].integerValue()));
  setKey(screen, "answerTotalSecond", Value(info["answerTotalSecond"].integerValue()));
  setKey(screen, "answerHadCostSecond", Value(info["answerHadCostTime"].integerValue()));
  // A missing field is not the same as 0: when it is absent the screen keeps its own default, when
  // present any non-zero number hides the buttons.
  if (!info["isHideAskAndNoteBtn"].isNull())
    setKey(screen, "isHideAskAndNoteBtn", Value(info["isHideAskAndNoteBtn"].integerValue() != 0));
  const auto nav = navigationHost()->navigationController();
  if (!nav) return;
  // A second answer for the same exercise (a repeated tap, a late cached start) must not stack a
  // second answering screen.
  const auto top = nav->topViewController();
  if (top && top->className() == kAnswerClass) return;
  nav->pushViewController(screen, true);
}

// Opens the preparation screen with the same values as the preview, except for the count label.
void CourseMainViewController::pushAnswerPrepareViewCtrl() {
  auto screen =
      std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create(kPrepareClass));
  if (!screen) return;
  fillPractice(screen, false);
  if (const auto nav = navigationHost()->navigationController()) nav->pushViewController(screen, true);
}

// Opens the score screen for the current exercise. Resource id and type come from the status model
// and are left unset if there is none.
void CourseMainViewController::pushScoreStatisticsViewCtrl() {
  auto screen =
      std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create(kScoreClass));
  if (!screen) return;
  setKey(screen, "targetId", Value(targetId_));
  setKey(screen, "courseId", Value(courseId_));
  setKey(screen, "catalogId", catalogId_);
  // The serial id is known only if a start was loaded from the cache before; otherwise a null
  // value is set.
  const auto start = exerciseStartModel_ ? exerciseStartModel_->exerciseStartData() : nullptr;
  setKey(screen, "serialId", start ? start->SerialId() : Value());
  if (exerciseStatusModel_) {
    setKey(screen, "resourceId", Value(exerciseStatusModel_->ids.unitResourceId.integerValue()));
    setKey(screen, "type", Value(exerciseStatusModel_->ids.exerciseType.integerValue()));
  }
  // A delegate that is a view controller presents the screen, and the return keeps it from being
  // pushed as well. The navigation stack is the fallback.
  if (const auto host = std::dynamic_pointer_cast<plat::ViewController>(delegate())) {
    host->presentViewController(screen, true);
    return;
  }
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}
