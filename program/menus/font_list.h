// The font list: nine visible rows of the catalogue, the highlight, the scroll and the preview.
#pragma once

void DISPSUBMENUITEM(int ITEM); // visible row ITEM, showing catalogue index CURTOP + ITEM
void DISPSUBMENU();             // all visible rows
void ADJUSTSUBMENU();           // the highlight into view, the changed rows, the preview
void EDITSUBMENU();             // the font list's key loop
