/*
 * Fills the shared class registry with the document data classes and the answers that carry them.
 * Property tables and requests refer to these classes by name text, so a new data or answer class
 * needs its own line here.
 */
#include "elearning/downloads/Document/DocumentModels.h"

#include "appframework/ActiveObject.h"
#include "elearning/downloads/Document/CDocumentData.h"
#include "elearning/downloads/Document/CDocumentFile.h"
#include "elearning/downloads/Document/CDocumentSecondData.h"
#include "elearning/downloads/Document/CDocumentStatData.h"
#include "elearning/downloads/Document/GetDocumentUrlRespone.h"

void DocumentModels::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<CDocumentFile>();
  classes.add<CDocumentData>();
  classes.add<GetDocumentUrlRespone>();
  classes.add<CDocumentSecondData>();
  classes.add<CDocumentSecondDataRespone>();
  classes.add<CDocumentStatData>();
  classes.add<SaveDocumentStatRespone>();
}
