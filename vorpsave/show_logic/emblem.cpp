/*
 * Moves the bouncing, spinning emblem and plays the maker's logo from a script of picture numbers.
 * Both keep their state in ShowModule and advance once per drawn frame. PlaceEmblem must run
 * first, because it sets the limits that the movement turns back at.
 */
#include "vorpsave/show_logic/emblem.h"

namespace {
constexpr int kEmblemPictures = 4;
constexpr int kMakerSoundPosition = 12;

// At each bounce the emblem changes speed along that axis and picks its spin direction again.
void Bounce(ShowModule& show, ShowStage& stage, int& step, int stepRange, int stepBase) {
  EmblemMotion& e = show.emblem;
  step = show.random(stepRange) + stepBase;
  // The added 50 pans from inside the picture: at the left edge x is 0, and 50 gives pan -90.
  stage.PlaySoundAt(ShowSound::kBounce, e.x + 50, 80, 0);
  e.spinForward = show.random(100) < 15;
}

// The step is a size without sign and the direction decides whether it is added or taken away.
// Overshoot is cut off, not reflected: at 495 with step 10 and limit 500, the emblem stops at 500
// and turns back.
void Move(ShowModule& show, ShowStage& stage, int& position, int& step, EmblemDirection& direction, int limit,
          int stepRange, int stepBase) {
  if (direction == EmblemDirection::kTowardsLarger) {
    position += step;
    if (position >= limit) {
      direction = EmblemDirection::kTowardsZero;
      position = limit;
      Bounce(show, stage, step, stepRange, stepBase);
    }
  } else {
    position -= step;
    if (position <= 0) {
      direction = EmblemDirection::kTowardsLarger;
      position = 0;
      Bounce(show, stage, step, stepRange, stepBase);
    }
  }
}
}  // namespace

void PlaceEmblem(ShowModule& show, int width, int height) {
  EmblemMotion& e = show.emblem;
  // A picture 100 wide gets limit 539 and starts at 269, half of it.
  e.rightLimit = 639 - width;
  e.bottomLimit = 479 - height;
  e.x = e.rightLimit / 2;
  e.y = e.bottomLimit / 2;
  e.xDirection = EmblemDirection::kTowardsLarger;
  e.yDirection = EmblemDirection::kTowardsLarger;
  e.xStep = show.random(4) + 1;
  e.yStep = show.random(4) + 1;
}

void UpdateEmblem(ShowModule& show, ShowStage& stage) {
  EmblemMotion& e = show.emblem;
  // LoadTextureResource sets freeze for the one frame it draws between its fades; the emblem is
  // still drawn, but does not move.
  if (!show.freeze) {
    Move(show, stage, e.x, e.xStep, e.xDirection, e.rightLimit, 19, 2);
    Move(show, stage, e.y, e.yStep, e.yDirection, e.bottomLimit, 20, 1);
    if (e.spinForward) {
      if (++e.frame >= kEmblemPictures) e.frame = 0;
    } else {
      if (--e.frame < 0) e.frame = kEmblemPictures - 1;
    }
  }
  stage.Draw(ShowPicture::kEmblem, e.frame, e.x, e.y);
}

void UpdateMakerLogo(ShowModule& show, ShowStage& stage) {
  MakerLogo& logo = show.logo;
  if (logo.countdown > 0) {
    if (!show.sequence) --logo.countdown;
    logo.position = 0;
    return;
  }
  // A run never starts while the title sequence holds the show; one under way plays to its end.
  if (logo.position == 0 && show.sequence) return;
  // The position passes this value once in a run, so the sound starts once.
  if (logo.position == kMakerSoundPosition && EffectSoundWanted(stage, ShowSound::kMaker))
    stage.PlaySoundAt(ShowSound::kMaker, logo.x, 100, 0);
  const int item = kMakerLogoScript[logo.position];
  // A negative entry ends the run. Nothing else bounds the position, so the script must contain
  // one.
  if (item < 0) {
    logo.position = 0;
    logo.countdown = show.random(126) + 75;
    logo.x = show.random(491) + 10;
    logo.y = show.random(341) + 10;
    return;
  }
  ++logo.position;
  stage.Draw(ShowPicture::kLogo, item, logo.x, logo.y);
}
