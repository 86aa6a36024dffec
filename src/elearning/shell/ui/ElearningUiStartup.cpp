/*
 * Adds CResultBoolean to the shared class registry at start-up.
 */
#include "elearning/shell/ui/ElearningUiStartup.h"

#include "appframework/ActiveObject.h"
#include "elearning/shell/ui/CResultBoolean.h"

void elearningUiStartup() {
  appfw::ActiveClassRegistry::shared().add<CResultBoolean>();
}
