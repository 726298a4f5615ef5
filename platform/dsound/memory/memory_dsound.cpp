/*
 * Renders mixed sound into memory in step with timeGetTime(), with no audio hardware or thread of
 * its own. DirectSoundCreate reaches it through the installed factory, and the devices and buffers
 * report back through the SoundHost methods. BeginCall brings rendering up to the clock before it
 * looks for a planned fault, and EndCall logs the outcome, so a call takes effect at the frame
 * matching its time. Ids come from one counter shared by devices and buffers, starting at 1, which
 * leaves 0 free for "none".
 */
#include "platform/dsound/memory/memory_dsound.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "platform/dsound/backend.h"
#include "platform/dsound/mixer_device.h"
#include "platform/win/clock.h"

namespace {

class MemoryBackend final : public MemoryDirectSound,
                            public SoundHost,
                            public std::enable_shared_from_this<MemoryBackend> {
 public:
  explicit MemoryBackend(const MemoryDirectSoundOptions& options)
      : options_(options), noDevice_(options.noDevice), lastNow_(timeGetTime()) {}

  // Writes *out only on success; DirectSoundCreate has already set it to null. A planned fault
  // takes precedence over the missing device, and failures are logged too, with 0 as the id made.
  HRESULT CreateDevice(LPDIRECTSOUND* out) {
    HRESULT result = BeginCall("DirectSoundCreate", 0, /*canFail=*/true);
    if (result == DS_OK && noDevice_) result = DSERR_NODRIVER;
    std::int64_t made = 0;
    if (result == DS_OK) {
      try {
        // The device gets a shared reference to this backend, which requires the backend itself to
        // be owned by a shared_ptr.
        auto* device = new MixerDirectSound(options_.rate, shared_from_this());
        made = device->Id();
        *out = device;
      } catch (const std::bad_alloc&) {
        result = DSERR_OUTOFMEMORY;
      }
    }
    EndCall("DirectSoundCreate", 0, made, result);
    return result;
  }

  // ---- MemoryDirectSound ----

  void Advance() override {
    const DWORD now = timeGetTime();
    // A clock set back is taken as standing still, never as a jump of almost 50 days forward.
    const auto delta = static_cast<std::int32_t>(now - lastNow_);
    // The signed difference survives the 32-bit wrap: from 0xFFFFFFFE to 3 is 5 ms. After a step
    // back lastNow_ stays put, so time resumes once the clock passes its old reading.
    if (delta > 0) {
      elapsedMs_ += static_cast<std::uint64_t>(delta);
      lastNow_ = now;
    }
    // Computed from the total time, so rounding never accumulates: at 44100 Hz, 1 ms gives 44
    // frames, but 10 ms gives 441, not 440.
    const std::uint64_t target = elapsedMs_ * options_.rate / 1000;
    if (options_.capture && captured_.size() < target * 2) captured_.resize(target * 2, 0);
    for (auto& [device, rendered] : devices_) {
      while (rendered < target) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(target - rendered, kScratchFrames));
        // Mixing happens even without capture, because it is what moves play positions on and ends
        // finished voices.
        device->GetMixer().Mix(scratch_.data(), count);
        if (options_.capture) {
          std::int16_t* into = captured_.data() + rendered * 2;
          for (std::size_t i = 0; i < count * 2; ++i) {
            // Added as int, then clamped: 30000 + 10000 becomes 32767 instead of wrapping
            // negative.
            const int sum = into[i] + scratch_[i];
            into[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
          }
        }
        rendered += count;
      }
    }
  }

  // The reference is to the live vector, so later calls that advance the clock can grow it and
  // invalidate pointers into it.
  const std::vector<std::int16_t>& CapturedOutput() override {
    Advance();
    return captured_;
  }
  DWORD Rate() const override { return options_.rate; }

  const std::vector<MemorySoundCall>& Log() const override { return log_; }
  void ClearLog() override { log_.clear(); }

  void FailCall(const std::string& operation, int n, HRESULT code) override {
    faults_.push_back({operation, n, code});
  }
  void SetNoDevice(bool noDevice) override { noDevice_ = noDevice; }

  int IdOf(const IDirectSound* device) const override {
    for (const auto& [made, rendered] : devices_) {
      if (made == device) return made->Id();
    }
    return 0;
  }
  int IdOf(const IDirectSoundBuffer* buffer) const override {
    for (const auto& [id, live] : buffers_) {
      if (live == buffer) return id;
    }
    return 0;
  }

  // Released buffers answer from the snapshot BufferGone took; at() throws for an unknown id.
  MemorySoundBufferInfo Buffer(int id) override {
    Advance();
    if (auto live = buffers_.find(id); live != buffers_.end()) return InfoOf(*live->second);
    return gone_.at(id);
  }

  // ---- SoundHost ----

  int NewId() override { return nextId_++; }
  // A new device starts at the current frame, so it doesn't render the time before it existed.
  void DeviceMade(MixerDirectSound& device) override {
    devices_.emplace_back(&device, elapsedMs_ * options_.rate / 1000);
  }
  void DeviceGone(MixerDirectSound& device) override {
    std::erase_if(devices_, [&](const auto& entry) { return entry.first == &device; });
  }
  void BufferMade(MixerSoundBuffer& buffer) override { buffers_[buffer.Id()] = &buffer; }
  void BufferGone(MixerSoundBuffer& buffer) override {
    MemorySoundBufferInfo info = InfoOf(buffer);
    info.playing = false;
    info.released = true;
    gone_[buffer.Id()] = info;
    buffers_.erase(buffer.Id());
  }

  HRESULT BeginCall(const char* operation, int /*object*/, bool canFail) override {
    Advance();
    // A fault set for a call that cannot fail stays pending; the call is still logged by EndCall.
    if (!canFail) return DS_OK;
    const std::string_view name(operation);
    HRESULT result = DS_OK;
    for (auto it = faults_.begin(); it != faults_.end();) {
      // Every fault planned for this operation counts down, even when another one fires. If
      // several reach zero on the same call, all are used up and the earliest planned gives the
      // code.
      if (it->operation == name && --it->remaining == 0) {
        if (result == DS_OK) result = it->code;
        it = faults_.erase(it);
      } else {
        ++it;
      }
    }
    return result;
  }

  void EndCall(const char* operation, int object, std::int64_t value, HRESULT result) override {
    log_.push_back({operation, object, value, result});
  }

 private:
  static constexpr std::size_t kScratchFrames = 4096;

  struct Fault {
    std::string operation;
    int remaining;
    HRESULT code;
  };

  static MemorySoundBufferInfo InfoOf(const MixerSoundBuffer& buffer) {
    return {buffer.OriginalId(), buffer.Format(),  buffer.Bytes(),   buffer.Flags(),
            buffer.Volume(),     buffer.Pan(),     buffer.Frequency(), buffer.Playing(),
            buffer.Looping(),    false};
  }

  MemoryDirectSoundOptions options_;
  bool noDevice_;
  DWORD lastNow_;
  // 64 bits wide, so the running total outlasts the wrap of timeGetTime().
  std::uint64_t elapsedMs_ = 0;
  int nextId_ = 1;
  // Not owned; DeviceGone removes the entry.
  std::vector<std::pair<MixerDirectSound*, std::uint64_t>> devices_;  // with frames rendered
  std::map<int, MixerSoundBuffer*> buffers_;
  std::map<int, MemorySoundBufferInfo> gone_;
  std::vector<MemorySoundCall> log_;
  std::vector<Fault> faults_;
  std::vector<std::int16_t> captured_;
  std::vector<std::int16_t> scratch_ = std::vector<std::int16_t>(kScratchFrames * 2);
};

}  // namespace

MemoryDirectSound& InstallMemoryDirectSound(const MemoryDirectSoundOptions& options) {
  // Devices still alive hold their own reference, so a replaced backend lives on for them.
  auto backend = std::make_shared<MemoryBackend>(options);
  MemoryDirectSound& installed = *backend;
  // The factory's captured reference keeps the backend alive until another factory replaces it.
  SetDirectSoundFactory([backend](LPDIRECTSOUND* out) { return backend->CreateDevice(out); });
  return installed;
}
