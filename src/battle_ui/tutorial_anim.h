#pragma once
// The tutorial slideshow a closed tip can open over the battle.
//
// Stand-in: the slideshow's pages and drawing wait for the tutorial slideshow screen; until
// then it keeps the page it was asked to open and never shows.

class TutorialAnim {
 public:
  void OpenPage(int page) { openedPage_ = page; }
  bool IsShowing() const { return false; }
  // The page last asked for; -1 before any.
  int GetOpenedPage() const { return openedPage_; }

 private:
  int openedPage_ = -1;
};
