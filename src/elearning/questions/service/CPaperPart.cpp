#include "elearning/questions/service/CPaperPart.h"

const appfw::ActiveClass& CPaperPart::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CPaperPart>("CPaperPart", &appfw::ActiveObject::activeClass(),
                                         {{"Summary", appfw::PropertyKind::Text},
                                          {"Title", appfw::PropertyKind::Text},
                                          {"QuestionIds", appfw::PropertyKind::List}});
  return cls;
}
