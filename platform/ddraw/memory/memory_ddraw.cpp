/*
 * Keeps a display in memory: instead of driving a screen it records calls, ids and the current
 * mode, and hands frames to a hook. MemoryDirectDrawImpl is the side a test holds; Create gives
 * each DirectDraw object a MemoryDisplay of its own, and all of them work on one MemoryState.
 * BeforeCall counts down the planned faults and can make a call fail, while AfterCall appends to
 * the log.
 */
#include "platform/ddraw/memory/memory_ddraw.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/ddraw/backend.h"

namespace {

struct PlannedFault {
  std::string operation;
  int remaining;
  HRESULT code;
};

// Everything the installed backend knows; shared with the objects made under it, so that they
// keep working after another install.
struct MemoryState {
  MemoryDirectDrawOptions options;
  bool rasterOperations = true;
  std::vector<MemoryDrawCall> log;
  std::vector<PlannedFault> faults;
  std::unordered_map<const void*, int> ids;
  int nextId = 0;
  std::vector<IDirectDraw*> directDraws;
  std::function<void(const MemoryFrame&)> hook;
  int flips = 0;
  MemoryDisplayMode mode{};
  DWORD level = 0;

  // A call counts down every fault planned for its name, so faults of 1 and 3 fail the first and
  // third calls. If two fall due on the same call, the one planned first gives the code and both
  // are used up.
  HRESULT PlannedResult(const std::string& operation) {
    HRESULT result = DD_OK;
    for (PlannedFault& fault : faults) {
      // The name is tested before the decrement and result after it: other operations must not
      // move the count, and a fault must count down even when another has already fired.
      if (fault.operation == operation && --fault.remaining == 0 && result == DD_OK) {
        result = fault.code;
      }
    }
    std::erase_if(faults, [](const PlannedFault& fault) { return fault.remaining <= 0; });
    return result;
  }

  void Show(const DisplayFrame& frame, bool flipped) {
    if (hook) hook({frame.pixels, frame.width, frame.height, frame.pitch, frame.entries, flipped});
  }
};

class MemoryDisplay final : public DisplayBackend {
 public:
  explicit MemoryDisplay(std::shared_ptr<MemoryState> state) : state_(std::move(state)) {}

  std::vector<DisplayMode> Modes() override {
    std::vector<DisplayMode> modes;
    for (const MemoryDisplayMode& m : state_->options.modes) {
      modes.push_back({m.width, m.height, m.bitsPerPixel, m.refreshRate});
    }
    return modes;
  }
  DisplayMode DesktopMode() override {
    const MemoryDisplayMode& d = state_->options.desktop;
    return {d.width, d.height, d.bitsPerPixel, d.refreshRate};
  }
  HRESULT SetCooperativeLevel(HWND /*window*/, DWORD flags) override {
    state_->level = flags;
    return DD_OK;
  }
  HRESULT SetDisplayMode(const DisplayMode& mode) override {
    state_->mode = {mode.width, mode.height, mode.bitsPerPixel};
    return DD_OK;
  }
  void RestoreDisplayMode() override { state_->mode = state_->options.desktop; }
  void Present(const DisplayFrame& frame) override {
    ++state_->flips;
    state_->Show(frame, true);
  }
  void PaletteChanged(const DisplayFrame& frame) override { state_->Show(frame, false); }
  void WaitForVerticalBlank() override {}

  LONG PitchFor(DWORD width) override {
    return static_cast<LONG>(width + state_->options.pitchExtra);
  }
  BYTE GapByte() override { return state_->options.gapByte; }
  bool RasterOperations() override { return state_->rasterOperations; }

  int ObjectMade(DisplayObjectKind /*kind*/, const void* object) override {
    // Counted up before use, so the first id is 1 and 0 stays free for no object.
    const int id = ++state_->nextId;
    state_->ids[object] = id;
    return id;
  }
  void ObjectGone(const void* object) override {
    // Surfaces and palettes simply match nothing in directDraws. A destroyed DirectDraw object has
    // to leave that list, or LoseSurfaces would reach freed memory.
    state_->ids.erase(object);
    std::erase_if(state_->directDraws,
                  [&](IDirectDraw* dd) { return static_cast<const void*>(dd) == object; });
  }
  HRESULT BeforeCall(const char* operation) override { return state_->PlannedResult(operation); }
  bool Logging() override { return true; }
  void AfterCall(const char* operation, int object, const std::string& arguments, int made,
                 HRESULT result) override {
    state_->log.push_back({operation, object, arguments, made, result});
  }

 private:
  std::shared_ptr<MemoryState> state_;
};

class MemoryDirectDrawImpl final : public MemoryDirectDraw {
 public:
  explicit MemoryDirectDrawImpl(const MemoryDirectDrawOptions& options)
      : state_(std::make_shared<MemoryState>()) {
    state_->options = options;
    state_->rasterOperations = options.rasterOperations;
    state_->mode = options.desktop;
  }

  // A planned fault is counted even when noDisplay is set, and its code wins. Failed attempts are
  // logged as well, with made 0.
  HRESULT Create(LPDIRECTDRAW* out) {
    HRESULT result = state_->PlannedResult("DirectDrawCreate");
    if (result == DD_OK && state_->options.noDisplay) result = DDERR_NODIRECTDRAWHW;
    if (result == DD_OK) result = CreateDirectDrawObject(std::make_unique<MemoryDisplay>(state_), out);
    int made = 0;
    if (result == DD_OK) {
      state_->directDraws.push_back(*out);
      // Found because the object's constructor has already registered itself through ObjectMade.
      made = IdOf(*out);
    }
    state_->log.push_back({"DirectDrawCreate", 0, "", made, result});
    return result;
  }

  const std::vector<MemoryDrawCall>& Log() const override { return state_->log; }
  void ClearLog() override { state_->log.clear(); }
  std::vector<MemoryDrawCall> Calls(const std::string& operation) const override {
    std::vector<MemoryDrawCall> calls;
    for (const MemoryDrawCall& call : state_->log) {
      if (call.operation == operation) calls.push_back(call);
    }
    return calls;
  }
  void FailCall(const std::string& operation, int n, HRESULT code) override {
    if (n > 0) state_->faults.push_back({operation, n, code});
  }
  void LoseSurfaces() override {
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    for (IDirectDraw* dd : state_->directDraws) ::LoseSurfaces(dd);
  }
  void SetRasterOperations(bool supported) override { state_->rasterOperations = supported; }
  void SetFrameHook(std::function<void(const MemoryFrame&)> hook) override {
    state_->hook = std::move(hook);
  }
  int FlipCount() const override { return state_->flips; }
  MemoryDisplayMode CurrentMode() const override { return state_->mode; }
  DWORD CooperativeLevel() const override { return state_->level; }
  int IdOf(const IDirectDraw* object) const override { return Find(object); }
  int IdOf(const IDirectDrawSurface* surface) const override { return Find(surface); }
  int IdOf(const IDirectDrawPalette* palette) const override { return Find(palette); }
  int LiveObjects() const override { return static_cast<int>(state_->ids.size()); }

 private:
  // Compares addresses, so it needs the very interface pointer given to ObjectMade. Looking up
  // with find adds no entry, which keeps LiveObjects right.
  int Find(const void* object) const {
    const auto found = state_->ids.find(object);
    return found != state_->ids.end() ? found->second : 0;
  }

  std::shared_ptr<MemoryState> state_;
};

std::unique_ptr<MemoryDirectDrawImpl>& Installed() {
  static std::unique_ptr<MemoryDirectDrawImpl> installed;
  return installed;
}

}  // namespace

MemoryDirectDraw& InstallMemoryDirectDraw(const MemoryDirectDrawOptions& options) {
  auto& installed = Installed();
  installed = std::make_unique<MemoryDirectDrawImpl>(options);
  MemoryDirectDrawImpl* backend = installed.get();
  // The factory keeps a bare pointer to the installed object, so replacing one means replacing the
  // other. Objects made earlier hold their own share of the old state and do not need it.
  SetDirectDrawFactory([backend](LPDIRECTDRAW* out) { return backend->Create(out); });
  return *backend;
}
