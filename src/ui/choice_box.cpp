#include "ui/choice_box.h"

// Stand-in: the least dialog has no behaviour of its own; the dialog proper comes with the
// mission-on-screen issue.
