/*
 * Enters the classes of the video calls into the shared registry, so that a class name held as
 * text, such as a model's kResponseClass, can lead to an object.
 */
#include "elearning/video/service/ElearningVideoService.h"

#include "appframework/ActiveObject.h"
#include "elearning/video/service/CVideoData.h"
#include "elearning/video/service/CVideoStat.h"
#include "elearning/video/service/VideoServiceResponses.h"

void ElearningVideoService::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<CVideoData>();
  classes.add<GetVideoUrlRespone>();
  // Data class of the two report responses added next.
  classes.add<CVideoStat>();
  classes.add<SaveVideoStatRespone>();
  classes.add<ReportLearningStatResponse>();
  classes.add<GetVideoQuestionRespone>();
  classes.add<SaveVideoAnswerData>();
  classes.add<SaveVideoAnswerRespone>();
  classes.add<VideoUseStatListRespone>();
  classes.add<AddVideoLikeCountRespone>();
  classes.add<AddVideoPlayCountRespone>();
}
