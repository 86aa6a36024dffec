#include "elearning/video/service/VideoUseStatListModel.h"

#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/video/service/VideoServiceResponses.h"

void VideoUseStatListModel::load() {
  setEntityClassLevel1(kResponseClass);
  contentArray_ = plat::Value::array();
}

void VideoUseStatListModel::getVideoUseStatList(std::int64_t targetId, std::int64_t courseId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v6/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        std::to_string(targetId) + "/" + std::to_string(courseId) +
                        "/Course/GetVideoUseStatList",
                    entityClassLevel1());
}

void VideoUseStatListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<VideoUseStatListRespone>(routine->respone());
  if (!response) return;
  for (const auto& record : response->Data().arrayItems())
    contentArray_.push_back(record);
}
