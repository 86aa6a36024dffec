/*
 * Declares the property tables of the video calls' answers. Each is built on first use and names
 * its parent's table, so a response adds just its own properties to those of ResponeActiveObject.
 * The property names are the keys under which values are read.
 */
#include "elearning/video/service/VideoServiceResponses.h"

using Kind = appfw::PropertyKind;

// The list names no element class; GetVideoQuestionModel makes a CQuestion from the first
// dictionary itself.
const appfw::ActiveClass& GetVideoQuestionRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetVideoQuestionRespone>(
      "GetVideoQuestionRespone", &ResponeActiveObject::activeClass(), {{"Data", Kind::List}});
  return cls;
}

const appfw::ActiveClass& SaveVideoAnswerData::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SaveVideoAnswerData>(
      "SaveVideoAnswerData", &appfw::ActiveObject::activeClass(),
      {{"QuestionId", Kind::Text}, {"AnswerTime", Kind::Text}, {"Answers", Kind::List}});
  return cls;
}

// Here the elements do have a class, named by text, so SaveVideoAnswerData must be registered
// under the same name.
const appfw::ActiveClass& SaveVideoAnswerRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SaveVideoAnswerRespone>(
      "SaveVideoAnswerRespone", &ResponeActiveObject::activeClass(),
      {{"Data", Kind::List, "SaveVideoAnswerData"}});
  return cls;
}

const appfw::ActiveClass& VideoUseStatListRespone::activeClass() {
  // Code and Message come from the base.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<VideoUseStatListRespone>(
      "VideoUseStatListRespone", &ResponeActiveObject::activeClass(),
      {{"Detail", Kind::Text}, {"Data", Kind::List}});
  return cls;
}

// Result sits directly on the response and is text, unlike the numeric Result that CVideoStat
// carries under Data.
const appfw::ActiveClass& AddVideoLikeCountRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<AddVideoLikeCountRespone>(
      "AddVideoLikeCountRespone", &ResponeActiveObject::activeClass(), {{"Result", Kind::Text}});
  return cls;
}

const appfw::ActiveClass& AddVideoPlayCountRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<AddVideoPlayCountRespone>(
      "AddVideoPlayCountRespone", &ResponeActiveObject::activeClass(), {{"Result", Kind::Text}});
  return cls;
}
