#pragma once
// The play information of one course video as the course server answers it (recased keys), with
// the ids the asking model copies in. It turns itself into the download addresses of its files
// and into the dictionary that opens the player.
//
// Server fields: Hosts (base addresses of the file servers), Files (one dictionary per encoded
// file: "Quality", "Urls" and what else the server sends; after GetVideoUrlModel reshaped them
// "FileName" is the file's path and "Urls" the list of hosts), Questions (quiz points:
// "QuestionInTime", "QuestionIds"), SerialId, Answers ("QuestionId", "LastResult"),
// LinkDocument (a slide document id, 1 or more when the video has slides) and
// LinkDocumentTimeSpan ("PageNumber", "Duration" per slide). The lower-case fields never come
// from the server.

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"
#include "platform/base/Value.h"

class CVideoData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Hosts() const { return value("Hosts"); }
  const plat::Value& Files() const { return value("Files"); }
  const plat::Value& Questions() const { return value("Questions"); }
  const plat::Value& SerialId() const { return value("SerialId"); }
  const plat::Value& Answers() const { return value("Answers"); }
  const plat::Value& LinkDocument() const { return value("LinkDocument"); }
  const plat::Value& LinkDocumentTimeSpan() const { return value("LinkDocumentTimeSpan"); }
  const plat::Value& targetId() const { return value("targetId"); }
  const plat::Value& courseId() const { return value("courseId"); }
  const plat::Value& courseName() const { return value("courseName"); }
  const plat::Value& catalogId() const { return value("catalogId"); }
  const plat::Value& unitId() const { return value("unitId"); }
  const plat::Value& videoId() const { return value("videoId"); }
  const plat::Value& videoTitle() const { return value("videoTitle"); }

  // Every address of every file, the files taken by ascending quality (the sorted list is also
  // stored back into Files). Each address is a host of the file's "Urls" followed by "/" and the
  // file's "FileName", or the host alone when it already names a file (its path ends in a name
  // with an extension); the whole address in lower case. The files of the configured quality
  // come first, their addresses in reverse order.
  plat::Value getDownloadUrlArr();
  // The player's opening dictionary: "fileTitle", "videoId", "Files", "targetId", "courseId",
  // "courseName", "catalogId", "unitId", "serialId", "questionInfoArr", "answerArr",
  // "synFileArr"; an absent field leaves its key out.
  plat::Value getVideoPlayInfo() const;

  // Whether an address names a file: the last step of its path (after any scheme and host) has
  // an extension.
  static bool hasPathExtension(const std::string& address);
};

class GetVideoUrlRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CVideoData> Data() const { return value("Data").as<CVideoData>(); }
};
