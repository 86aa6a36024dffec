#pragma once
// Puts the search tables, the full search page and the contact picker into the slots through
// which the other IM screens open them (the process entry calls it once at start-up; tests that
// want the real screens call it after the process-wide reset).

void installSearchScreens();
