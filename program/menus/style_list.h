// The style list: the four typeface slots with their chosen fonts, the preview, and the commands
// that save, run the word processor and quit.
#pragma once

void DISPMAINMENUITEM(int ITEM); // entry ITEM, current or plain
void DISPMAINMENU();             // all entries
void EDITMAINMENU();             // the main key loop; returns only on Esc
