#pragma once
// The common UI's start-up step, made once by the process entry (and by tests) before any
// e-learning call: registers its data classes by name, so that a call naming "CResultBoolean"
// as its answer gets one.
void elearningUiStartup();
