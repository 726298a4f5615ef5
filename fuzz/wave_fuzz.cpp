// WAVE resources, as the program's sounds are loaded, then played (with a duplicate) and mixed.
// The first four bytes choose volume, pan, pitch and looping; the rest is the resource.
#include <cstdint>
#include <vector>

#include "dsndmgr/dsndmgr.h"
#include "platform/dsound/memory/memory_dsound.h"
#include "platform/win/clock.h"
#include "platform/win/resources.h"

namespace {
constexpr std::size_t kChoices = 4;
char g_window;
ManualClock* g_clock = nullptr;

void LoadPlayAndMix(const std::uint8_t* data, std::size_t size) {
  if (size < kChoices) return;
  // A device of its own for every input, the last one's going with it: the memory device keeps
  // a record of every buffer it ever made.
  MemoryDirectSoundOptions options;
  options.capture = false;  // the mix is made and dropped
  MemoryDirectSound& device = InstallMemoryDirectSound(options);
  const int volume = data[0] % 101;
  const int pan = data[1] % 201 - 100;
  const int pitch = static_cast<signed char>(data[2]) * 4;
  const BOOL loop = data[3] & 1;

  ResourceModule module;
  module.Add("WAVE", "FUZZ", std::vector<BYTE>(data + kChoices, data + size));
  SetProgramModule(&module);
  {
    DirectSoundMgr manager;
    if (manager.Create(reinterpret_cast<HWND>(&g_window), DSSCL_NORMAL)) {
      if (CDirSound* sound = manager.LoadWave("FUZZ", 0)) {
        sound->Play(volume, pan, pitch, loop);
        sound->PlayDup(100 - volume, -pan, -pitch, !loop);
        g_clock->Advance(40);
        device.Advance();
        sound->StopDups();
      }
      manager.Shutdown();
    }
  }
  SetProgramModule(nullptr);
}
}  // namespace

// One sound played before the first input, so that every input finds a device to replace and
// frees as much as it keeps: an input that leaks then shows as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_clock = new ManualClock(1000);
  std::vector<std::uint8_t> input = {100, 100, 0, 1};
  const std::uint8_t header[44] = {'R', 'I', 'F', 'F', 136, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                   16,  0,   0,   0,   1,   0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0,
                                   1,   0,   8,   0,   'd', 'a', 't', 'a', 100, 0, 0, 0};
  input.insert(input.end(), header, header + sizeof header);
  input.resize(input.size() + 100, 0x80);
  LoadPlayAndMix(input.data(), input.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadPlayAndMix(data, size);
  return 0;
}
