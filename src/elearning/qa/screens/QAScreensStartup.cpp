/*
 * Makes the question-and-answer screens available by name through one shared class factory, and
 * loads the row resource the FAQ tables draw from. It has to run before a screen is requested by
 * class name; it keeps no state of its own.
 */
#include "elearning/qa/screens/QAScreensStartup.h"

#include "elearning/qa/screens/AddNoteView.h"
#include "elearning/qa/screens/CourseChooseCtrl.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "elearning/qa/screens/MyQADetailView.h"
#include "elearning/qa/screens/NoteTableviewCtrl.h"
#include "elearning/qa/screens/QACtrl.h"
#include "elearning/qa/screens/RZFAQAskTableViewController.h"
#include "elearning/qa/screens/RZFAQThemeView.h"
#include "elearning/qa/views/RZFAQCustomCell.h"
#include "platform/base/ClassFactory.h"

void qaScreensStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<MyQACreateCtrl>(MyQACreateCtrl::kClassName);
  classes.registerClass<MyQADetailView>(MyQADetailView::kClassName);
  classes.registerClass<QACtrl>(QACtrl::kClassName);
  RZFAQThemeView::registerClass();
  classes.registerClass<CourseChooseCtrl>(CourseChooseCtrl::kClassName);
  classes.registerClass<RZFAQAskTableViewController>(RZFAQAskTableViewController::kClassName);
  classes.registerClass<NoteTableviewCtrl>(NoteTableviewCtrl::kClassName);
  classes.registerClass<AddNoteView>(AddNoteView::kClassName);
  // The ask screen's replyCell takes its rows from RZFAQCustomCell by tag and shows an empty cell
  // when it gets none.
  RZFAQCustomCell::registerNib();
}
