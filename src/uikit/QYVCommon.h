#pragma once
// The screen metrics every hand-laid-out screen reads. They are written once at launch by
// qyv_initialUIScreenParam (the application delegate calls it before any screen exists) and
// never change afterwards, not even when the device turns.
//
// The width is 320 whatever the screen's own width: the screens of this app were laid out for
// it, and the chat, contact and group screens compute their frames from it.

#include "platform/ui/Geometry.h"

extern bool kUIScreen_iOS7;                    // always true
extern float kUIScreen_Width;                  // 320
extern float kUIScreen_Height;                 // the main screen's bounds height
extern plat::Rect kUIScreen_ApplicationFrame;  // the main screen's bounds
extern float kUIScreen_AppHeight;              // kUIScreen_Height
extern float kUIScreen_TopBarHeight;           // 64: status bar and navigation bar
extern float kUIScreen_TopBarContentX;         // 0
extern float kUIScreen_TopBarContentY;         // 20
extern float kUIScreen_AppContentHeight;       // kUIScreen_AppHeight - 64

// +[UIScreen qyv_initialUIScreenParam]: sets the metrics above from the main screen.
void qyv_initialUIScreenParam();
