/*
 * Fills the shared screen metrics in one pass from the main screen's bounds and fixed layout
 * numbers; until it runs, the numeric ones are zero.
 */
#include "uikit/QYVCommon.h"

#include "platform/ui/Screen.h"

bool kUIScreen_iOS7 = false;
float kUIScreen_Width = 0;
float kUIScreen_Height = 0;
plat::Rect kUIScreen_ApplicationFrame;
float kUIScreen_AppHeight = 0;
float kUIScreen_TopBarHeight = 0;
float kUIScreen_TopBarContentX = 0;
float kUIScreen_TopBarContentY = 0;
float kUIScreen_AppContentHeight = 0;

void qyv_initialUIScreenParam() {
  const plat::Rect bounds = plat::Screen::main().bounds();
  kUIScreen_iOS7 = true;
  kUIScreen_Width = 320;
  kUIScreen_Height = static_cast<float>(bounds.height());
  kUIScreen_ApplicationFrame = bounds;
  kUIScreen_AppHeight = kUIScreen_Height;
  kUIScreen_TopBarHeight = 64;
  kUIScreen_TopBarContentY = 20;
  // Reads the height stored above, so it must come after it: a screen 568 high leaves 504.
  kUIScreen_AppContentHeight = kUIScreen_AppHeight - 64;
  kUIScreen_TopBarContentX = 0;
}
