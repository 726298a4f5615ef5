// The percent scales callers of the sound manager speak in, and their conversion to the device's
// hundredths of a decibel and hertz. Volume is logarithmic: every halving of the percentage lowers
// the level by 10 dB. Pan turns the opposite channel down along the same curve. Pitch is a percent
// change of a sound's recorded frequency.
#pragma once

#include "platform/win/wintypes.h"

// Level in hundredths of a decibel for a volume percentage 0..100 (0 = full, -10000 = silence).
int PercentToHundredthsDb(int percent);
// Volume percentage for a level at or below full; it sees only whole decibels.
int HundredthsDbToPercent(int hundredthsDb);

// The process-wide volume table, entry p = PercentToHundredthsDb(p). Every sound manager fills it
// when it is made; refilling gives the same values.
void FillVolumeTable();
// The table's level for a volume percentage; a percentage outside 0..100 counts as the nearest end.
LONG VolumeTableLevel(int volumePercent);
// The device's pan value for a pan percentage -100..100 (beyond that, the nearest end).
LONG PanFromPercent(int panPercent);
// The frequency for a pitch percentage of a recorded frequency, kept within 101..99999 Hz.
DWORD FrequencyFromPitch(DWORD recordedHz, int pitchPercent);
