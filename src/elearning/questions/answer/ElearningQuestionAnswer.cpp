/*
 * Makes the exercise screens available at start-up: it registers two of them with the class
 * factory under their names and gives the exercise screens callbacks that look up a resource key
 * in the download manager. The callbacks capture nothing and ask the manager afresh at each call.
 */
#include "elearning/questions/answer/ElearningQuestionAnswer.h"

#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/questions/answer/AnswerViewController.h"
#include "elearning/questions/answer/ScoreStatisticsViewController.h"
#include "elearning/questions/prepare/AnswerPrepareViewController.h"
#include "platform/base/ClassFactory.h"

void ElearningQuestionAnswer::start() {
  auto& factory = plat::ClassFactory::shared();
  factory.registerClass<AnswerViewController>("AnswerViewController");
  factory.registerClass<ScoreStatisticsViewController>("ScoreStatisticsViewController");

  // Both exercise screens prefer a downloaded question pack; the download manager knows them.
  AnswerViewController::setDownloadedPackSource([](const std::string& resourceKey) {
    const auto info = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(resourceKey);
    // A pack still downloading has an info too, so only the finished status counts.
    return info && info->status == JWDownloadInfo::kStatusFinished;
  });
  AnswerPrepareViewController::setDownloadInfoSource(
      [](const std::string& resourceKey) -> std::optional<AnswerPrepareDownloadTask> {
        const auto info = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(resourceKey);
        // No record gives an empty optional, so callers can tell it from a task of whatever
        // status.
        if (!info) return std::nullopt;
        return AnswerPrepareDownloadTask{info->status, info->key};
      });
}
