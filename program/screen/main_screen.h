// The main screen: title band, work area, the two list windows, the preview window and the
// usage panel, drawn once at start-up.
#pragma once

void DRAWMAINSCREEN();
