/*
 * Describes the course-to-continue record to the object framework, built on the first call and
 * kept for the rest of the run. The names in the table must match the texts the header's accessors
 * pass to value(), since fields are found by name.
 */
#include "elearning/shell/core/ContinueStudyInfo.h"

const appfw::ActiveClass& ContinueStudyInfo::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ContinueStudyInfo>("ContinueStudyInfo", &ActiveObject::activeClass(),
                                                {{"courseId", appfw::PropertyKind::Text},
                                                 {"courseType", appfw::PropertyKind::Number},
                                                 {"chapterType", appfw::PropertyKind::Number},
                                                 {"chapterId", appfw::PropertyKind::Text},
                                                 {"fileId", appfw::PropertyKind::Text}});
  return cls;
}
