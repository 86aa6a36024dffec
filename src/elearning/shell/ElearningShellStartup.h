#pragma once
// The start-up of the whole e-learning module, made once by the app before the container reads
// the component declarations (and by tests on a fresh sandbox): the core and every feature
// module's own start-up, in the order they build on each other, then the shell's classes by
// name (the component "Elearning2Component" and the screens other modules open by class name)
// and the drawer's cell layouts. Idempotent.

void elearningShellStartup();
