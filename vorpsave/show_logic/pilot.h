// The pilot: when nobody has touched the keys for a while it presses the arrow keys itself, so the
// background keeps changing speed and size, and it runs the show's long timers (texture, music,
// effect sounds). The music rotation lives here too.
#pragma once

#include "vorpsave/show_logic/rotozoom.h"
#include "vorpsave/show_logic/stage.h"
#include "vorpsave/show_logic/state.h"

// One step per frame with the keys as the keyboard has them now; steers the view.
void RunPilot(ShowModule& show, ShowStage& stage, const PilotKeys& real, std::int32_t& angleSpeed,
              RotozoomView& view);

ShowSound MusicLoop(int index);
// Loop `index` comes in quietly, centred, at its recorded pitch, and rises to full volume. The
// loop must be loaded.
void StartMusicLoop(ShowStage& stage, int index, DWORD fadeInMs);
// Fades the current loop out and the next one in; nothing at all with sound off.
void NextMusicLoop(ShowModule& show, ShowStage& stage);
