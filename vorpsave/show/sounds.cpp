// The show's sounds: set-up and release, the positional cue, and the music loops.
#include "dsndmgr/dsndmgr.h"
#include "vorpsave/show/vorpgame.h"
#include "vorpsave/show_logic/pilot.h"

namespace {
// In the order of ShowSound.
constexpr const char* kSoundNames[kShowSoundCount] = {"EXPLO", "FIREWORK", "LOGO",  "TREVOKAN", "FLARNEX",
                                                      "FLARN2", "INTRO",   "LOOP1", "LOOP2",    "LOOP3"};
// Sound turned on again brings the music in over this long.
constexpr DWORD kMusicFadeInMs = 3000;
}  // namespace

// Set-up, release and GetSound all go through this one mapping, and the returned address lets the
// loops write a slot as well as read it. They dereference the result unchecked, so each value
// below kShowSoundCount needs a case here.
CDirSound** CVorpGame::SoundSlot(ShowSound sound) {
  switch (sound) {
    case ShowSound::kExplosion: return &m_pExplosionSound;
    case ShowSound::kFirework: return &m_pFireworkSound;
    case ShowSound::kBounce: return &m_pBounceSound;
    case ShowSound::kMaker: return &m_pMakerSound;
    case ShowSound::kTitle: return &m_pTitleSound;
    case ShowSound::kSecondTitle: return &m_pSecondTitleSound;
    case ShowSound::kIntro: return &m_pIntroSound;
    case ShowSound::kLoop1: return &m_pMusicLoops[0];
    case ShowSound::kLoop2: return &m_pMusicLoops[1];
    case ShowSound::kLoop3: return &m_pMusicLoops[2];
  }
  return nullptr;
}

CDirSound* CVorpGame::GetSound(ShowSound sound) const { return *const_cast<CVorpGame*>(this)->SoundSlot(sound); }

void CVorpGame::SetUpSounds() {
  // Emptying the slots before the early returns leaves null in each one when there is no manager
  // or no device, and PlaySoundAt and ToggleSound skip null sounds.
  for (int i = 0; i < kShowSoundCount; ++i) *SoundSlot(static_cast<ShowSound>(i)) = nullptr;
  if (m_pDSMgr == nullptr) return;
  if (!m_pDSMgr->Create(GetGameWindow(), DSSCL_NORMAL)) {
    // No sound device: the show runs silent.
    delete m_pDSMgr;
    m_pDSMgr = nullptr;
    return;
  }
  for (int i = 0; i < kShowSoundCount; ++i) *SoundSlot(static_cast<ShowSound>(i)) = m_pDSMgr->LoadWave(kSoundNames[i], 0);
}

// Playback stops before the manager shuts down, and the slots are cleared even without a manager.
// The manager object itself stays; StopGame deletes it afterwards.
void CVorpGame::ReleaseSounds() {
  if (m_pDSMgr != nullptr) {
    m_pDSMgr->StopAll();
    m_pDSMgr->Shutdown();
  }
  for (int i = 0; i < kShowSoundCount; ++i) *SoundSlot(static_cast<ShowSound>(i)) = nullptr;
}

void CVorpGame::PlaySoundAt(CDirSound* sound, int x, int volume, int pitch) {
  // An x of 100 falls in PanForX's 64 to 127 band and plays at pan -40.
  if (sound != nullptr && GetSoundOn()) sound->PlayDup(volume, PanForX(x), pitch, FALSE);
}

void CVorpGame::ToggleSound() {
  CGame::ToggleSound();
  const int index = m_module.pilot.musicIndex;
  if (GetSoundOn()) {
    // The pilot's current loop comes back, not the first one.
    if (m_pMusicLoops[index] != nullptr) StartMusicLoop(m_stage, index, kMusicFadeInMs);
  } else if (m_pDSMgr != nullptr) {
    m_pDSMgr->StopAll();
  }
}
