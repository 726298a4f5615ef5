// The sound device interface the saver is written against: a device that makes sound buffers and
// duplicates of them, and buffers with volume, pan and frequency that play once or loop.
//
// Values: volume in hundredths of a decibel from DSBVOLUME_MIN (silence) to DSBVOLUME_MAX (full
// level); pan in hundredths of a decibel from DSBPAN_LEFT to DSBPAN_RIGHT (a positive pan turns the
// left channel down by that much, a negative one the right); frequency in Hz from
// DSBFREQUENCY_MIN to DSBFREQUENCY_MAX. A value outside its range is refused with
// DSERR_INVALIDPARAM and changes nothing. Every call returns DS_OK (exactly 0) on success.
//
// Which device DirectSoundCreate makes is chosen once at start-up by installing a backend
// (platform/dsound/sdl/sdl_dsound.h for the real program, platform/dsound/memory/memory_dsound.h
// for tests and headless runs). With no backend installed there is no device.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// Device identifiers and outer objects exist only as pointer types here: the default device is the
// only one (no identifier), and buffers cannot be aggregated (no outer object).
struct GUID;
struct IUnknown;
using LPGUID = GUID*;
using LPCGUID = const GUID*;
using LPUNKNOWN = IUnknown*;

// Result codes.
constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000Au);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001Eu);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096u);
constexpr HRESULT DSERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x887800A0u);

// Cooperative levels (SetCooperativeLevel). Every level shares the device with other programs
// here; the levels differ only in name.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Buffer capabilities (DSBUFFERDESC::dwFlags). A buffer has only the controls it asked for; the
// setters and getters of a missing control fail with DSERR_CONTROLUNAVAIL. No other flag is
// supported.
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr DWORD DSBCAPS_CTRLPAN = 0x40;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x80;

// Play flags (IDirectSoundBuffer::Play).
constexpr DWORD DSBPLAY_LOOPING = 0x1;

// Status bits (IDirectSoundBuffer::GetStatus).
constexpr DWORD DSBSTATUS_PLAYING = 0x1;
constexpr DWORD DSBSTATUS_LOOPING = 0x4;

// Lock flags (IDirectSoundBuffer::Lock).
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x1;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x2;

// Ranges.
constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_CENTER = 0;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 100000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

// PCM sample format: 8-bit unsigned or 16-bit signed little-endian samples, one or two channels
// (left first). This is the 16-byte record, without any extra-size field.
constexpr WORD WAVE_FORMAT_PCM = 1;

struct PCMWAVEFORMAT {
  WORD wFormatTag;        // WAVE_FORMAT_PCM
  WORD nChannels;         // 1 or 2
  DWORD nSamplesPerSec;   // DSBFREQUENCY_MIN..DSBFREQUENCY_MAX
  DWORD nAvgBytesPerSec;  // nSamplesPerSec * nBlockAlign
  WORD nBlockAlign;       // nChannels * wBitsPerSample / 8
  WORD wBitsPerSample;    // 8 or 16
};
static_assert(sizeof(PCMWAVEFORMAT) == 16);
using LPPCMWAVEFORMAT = PCMWAVEFORMAT*;

// The description of a buffer to make. dwSize must hold DSBUFFERDESC_SIZE (20, the size of the
// record in its original 32-bit layout, which is what callers write); on a 64-bit build the record
// itself is larger because of the pointer.
constexpr DWORD DSBUFFERDESC_SIZE = 20;

struct DSBUFFERDESC {
  DWORD dwSize;                // DSBUFFERDESC_SIZE
  DWORD dwFlags;               // DSBCAPS_CTRL* flags
  DWORD dwBufferBytes;         // DSBSIZE_MIN..DSBSIZE_MAX
  DWORD dwReserved;            // 0
  PCMWAVEFORMAT* lpwfxFormat;  // the samples' format
};
using LPDSBUFFERDESC = DSBUFFERDESC*;
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

// A buffer of samples. A new buffer holds silence, plays at its format's rate, at full volume and
// centred, and starts stopped at its beginning. Play starts it from where it stands: Stop keeps the
// position, and a buffer that played once to its end stands at its beginning again.
class IDirectSoundBuffer {
 public:
  virtual ULONG AddRef() = 0;
  // The last Release destroys the buffer (a playing one stops). Duplicates of it keep its samples.
  virtual ULONG Release() = 0;

  // Copies the buffer's format; with a null format only the size needed is given.
  virtual HRESULT GetFormat(PCMWAVEFORMAT* format, DWORD sizeAllocated, DWORD* sizeWritten) = 0;
  virtual HRESULT GetFrequency(DWORD* frequency) = 0;
  virtual HRESULT GetPan(LONG* pan) = 0;
  virtual HRESULT GetVolume(LONG* volume) = 0;
  virtual HRESULT SetFrequency(DWORD frequency) = 0;
  virtual HRESULT SetPan(LONG pan) = 0;
  virtual HRESULT SetVolume(LONG volume) = 0;
  // DSBSTATUS_PLAYING while playing (with DSBSTATUS_LOOPING when looping); 0 once a buffer that
  // plays once has reached its end, or after Stop.
  virtual HRESULT GetStatus(DWORD* status) = 0;
  // reserved1 and priority must be 0; flags 0 (play once) or DSBPLAY_LOOPING. Playing a playing
  // buffer changes only its loop flag.
  virtual HRESULT Play(DWORD reserved1, DWORD priority, DWORD flags) = 0;
  virtual HRESULT Stop() = 0;
  // Gives the buffer's memory from offset (or from the write cursor, which is where the buffer
  // stands, with DSBLOCK_FROMWRITECURSOR; or all of it with DSBLOCK_ENTIREBUFFER) for bytes bytes:
  // a first region up to the buffer's end and, when the range wraps, a second one from its
  // beginning (else a null pointer and 0). One lock at a time; Unlock takes the same pointers and
  // lengths back. A duplicate's memory is its original's.
  virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second,
                       DWORD* secondBytes, DWORD flags) = 0;
  virtual HRESULT Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) = 0;

 protected:
  virtual ~IDirectSoundBuffer() = default;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

// The sound device. Its buffers keep it alive: it goes away with the last Release of it and of
// every buffer it made.
class IDirectSound {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  // Must come before the first CreateSoundBuffer (else DSERR_PRIOLEVELNEEDED).
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
  // A buffer of the described format and size (DSERR_BADFORMAT for a format other than 8- or
  // 16-bit PCM in one or two channels). outer must be null (else DSERR_NOAGGREGATION).
  virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                    LPUNKNOWN outer) = 0;
  // A second buffer over the same samples (nothing is copied) with the original's controls, volume,
  // pan and frequency at this moment, and its own play state, position and loop flag, stopped.
  virtual HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                       LPDIRECTSOUNDBUFFER* duplicate) = 0;

 protected:
  virtual ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;

// Makes the device for the default sound output; device must be null (there is no other), outer
// must be null. DSERR_NODRIVER when there is no sound output (or no backend installed).
HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* out, LPUNKNOWN outer);
