#include "board/board_links.h"

namespace {
BoardLinks gDefaultLinks;
BoardLinks* gLinks = &gDefaultLinks;
}  // namespace

void SetBoardLinks(BoardLinks* links) { gLinks = links ? links : &gDefaultLinks; }

BoardLinks& GetBoardLinks() { return *gLinks; }
