#pragma once
// Closing a screen late (after a toast, a delay or an answer), when the reader may have opened
// other pages over it meanwhile.

#include "platform/ui/ViewController.h"

// Closes the receiver itself: popped when it is on top, taken out from under the pages opened
// over it meanwhile (they stay shown), and nothing when it has left its stack or is the stack's
// root. Main thread only.
void qyv_closeViewControllerIfOnStack(plat::ViewController& receiver, bool animated);
