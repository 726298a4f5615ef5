#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dsound/windows/wave_out.h"

namespace {

// The device signals an event of ours whenever it is done with a buffer; our thread then fills
// that buffer again and queues it behind the others. No function of ours is called by the
// device, so once the thread has ended and the device is closed, nothing of ours runs.
class SystemWaveOut final : public WaveOut {
 public:
  explicit SystemWaveOut(Fill fill) : fill_(std::move(fill)) {}
  SystemWaveOut(const SystemWaveOut&) = delete;
  SystemWaveOut& operator=(const SystemWaveOut&) = delete;

  ~SystemWaveOut() override {
    if (thread_.joinable()) {
      stopping_ = true;
      SetEvent(done_);
      thread_.join();
    }
    if (device_ != nullptr) {
      // Hands every queued buffer back, so that each can be unprepared before the device closes.
      waveOutReset(device_);
      for (WAVEHDR& header : headers_) {
        if ((header.dwFlags & WHDR_PREPARED) != 0) waveOutUnprepareHeader(device_, &header, sizeof header);
      }
      waveOutClose(device_);
    }
    if (done_ != nullptr) CloseHandle(done_);
  }

  bool Open(int rate) {
    if (rate <= 0) return false;
    done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (done_ == nullptr) return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // The wave mapper converts where the device runs another format.
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
      device_ = nullptr;
      return false;
    }
    bufferMilliseconds_ = static_cast<DWORD>(kBufferFrames * 1000 / format.nSamplesPerSec);
    samples_.assign(kBuffers * kBufferFrames * 2, 0);
    for (int i = 0; i < kBuffers; ++i) {
      WAVEHDR& header = headers_[i];
      header.lpData = reinterpret_cast<LPSTR>(samples_.data() + i * kBufferFrames * 2);
      header.dwBufferLength = kBufferFrames * 2 * sizeof(std::int16_t);
      if (waveOutPrepareHeader(device_, &header, sizeof header) != MMSYSERR_NOERROR) return false;
    }
    for (WAVEHDR& header : headers_) {
      if (!Queue(header)) return false;
    }
    try {
      thread_ = std::thread(&SystemWaveOut::Run, this);
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

 private:
  bool Queue(WAVEHDR& header) {
    fill_(reinterpret_cast<std::int16_t*>(header.lpData), kBufferFrames);
    return waveOutWrite(device_, &header, sizeof header) == MMSYSERR_NOERROR;
  }

  // The device hands the buffers back in the order they were queued, so the next one to fill
  // is always the one after the last filled.
  void Run() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    std::size_t next = 0;
    bool queuing = true;
    while (!stopping_) {
      if (!queuing) {
        // The device refused a buffer (it went away): the mix goes on unheard at the device's
        // pace, so that sounds still end and the show's sounds go on as if they were heard.
        if (WaitForSingleObject(done_, bufferMilliseconds_) == WAIT_TIMEOUT) fill_(samples_.data(), kBufferFrames);
        continue;
      }
      WaitForSingleObject(done_, INFINITE);
      // The device sets the flag on its own thread.
      while (queuing && !stopping_ && (static_cast<volatile DWORD&>(headers_[next].dwFlags) & WHDR_DONE) != 0) {
        queuing = Queue(headers_[next]);
        next = (next + 1) % kBuffers;
      }
    }
  }

  Fill fill_;
  HANDLE done_ = nullptr;
  HWAVEOUT device_ = nullptr;
  DWORD bufferMilliseconds_ = 0;
  std::vector<std::int16_t> samples_;
  std::array<WAVEHDR, kBuffers> headers_{};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<WaveOut> WaveOut::Open(int rate, Fill fill) {
  auto output = std::make_unique<SystemWaveOut>(std::move(fill));
  if (!output->Open(rate)) return nullptr;
  return output;
}
