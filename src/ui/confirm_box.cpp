#include "ui/confirm_box.h"

// Stand-in: everything the least dialog does is in its header; the dialog proper comes with the
// value-bar-and-confirm issue.
