// The program's side of the host system: its presence probes, and the display sequences that its
// special-display program draws.
#pragma once

int RUNKORVA(); // 1 when the host system is resident
int RUNQJ();    // 1 when the special-display program is loaded; only after RUNKORVA

// Writes one display sequence: the byte 0x0E, then FMT formatted as by printf, at once.
void QJ(const char* FMT, ...) __attribute__((format(printf, 1, 2)));
