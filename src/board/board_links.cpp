#include "board/board_links.h"

namespace {
BoardLinks gNoLinks;
BoardLinks* gLinks = &gNoLinks;
}  // namespace

BoardLinks& GetBoardLinks() { return *gLinks; }

void SetBoardLinks(BoardLinks* links) { gLinks = links ? links : &gNoLinks; }
