// The title sequence: every 20 to 45 seconds the title or the wordmark appears with the title
// sounds, the background fades to white or black and back, and a white flash over the picture's
// colours ends it. While it runs or is about to, the sequence flag holds the other effects back.
#pragma once

#include "vorpsave/show_logic/stage.h"
#include "vorpsave/show_logic/state.h"

// The wait before the first sequence after a start.
void ArmTitleSequence(ShowModule& show);
void UpdateTitleSequence(ShowModule& show, ShowStage& stage);

// The chosen picture sits centred across the 640-pixel screen.
constexpr int TitleX(int pictureWidth) { return (640 - pictureWidth) / 2; }
