#include "devtools/board_editor.h"

// Stand-in: the least editor lives in its header until the map editor is built.
