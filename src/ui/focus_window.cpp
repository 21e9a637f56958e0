/*
 * Keeps the open flag in step with the window sounds and notes the mouse's press count on opening,
 * so a double click's second press can be recognised.
 */
#include "ui/focus_window.h"

#include "sound/sound.h"
#include "ui/mouse.h"

void FocusWindow::SetOpen(bool open) {
  if (open)
    Open();
  else
    Close();
}

void FocusWindow::Open() {
  if (!silent_) PlaySound(kOpenSound, "", -1);
  isOpen_ = true;
  openedAtPress_ = gMouse.GetPressCount();
  // Must follow the flag, since handlers such as ConfirmBox's ignore moves while closed.
  OnMouseMove(-1, -1);
}

bool FocusWindow::IsOpeningDoubleClick() const {
  // Opened at press 7, the window matches just press 8.
  return isOpen_ && gMouse.IsDoubleClickPress() && gMouse.GetPressCount() == openedAtPress_ + 1;
}

void FocusWindow::Close() {
  if (!isOpen_) return;
  isOpen_ = false;
  if (!silent_) PlaySound(kCloseSound, "", -1);
}
