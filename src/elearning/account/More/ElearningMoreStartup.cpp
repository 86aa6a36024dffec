/*
 * Makes four classes available by name through the shared class factory, then has the cell
 * register its nib and the feedback model its response class.
 */
#include "elearning/account/More/ElearningMoreStartup.h"

#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/account/More/SetCtrl.h"
#include "elearning/account/More/SuggestionFeedback.h"
#include "elearning/account/More/SuggestionFeedbackModel.h"
#include "elearning/account/More/SynchroRecordCtrl.h"
#include "elearning/account/More/UserInfoCell.h"
#include "platform/base/ClassFactory.h"

// Has to run before any of these names is looked up in the factory.
void elearningMoreStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<MoreSetCtrl>("MoreSetCtrl");
  classes.registerClass<SuggestionFeedback>("SuggestionFeedback");
  classes.registerClass<SetCtrl>("SetCtrl");
  classes.registerClass<SynchroRecordCtrl>("SynchroRecordCtrl");
  UserInfoCell::registerNib();
  SuggestionFeedbackModel::registerResponseClass();
}
