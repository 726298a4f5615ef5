/*
 * Passes DirectDraw result codes on to the shared result reporting, with the unit name and line
 * the caller gives. ReportDDResult hands each code to ReportResult together with one reporter,
 * which joins a table of known codes with the addresses of three switches. The table is constant
 * and the reporter is built once, so the switches are the state here that can change between
 * calls.
 */
#include "ddrawmgr/ddreport.h"

#include "platform/win/result_report.h"

// The reporter is given the addresses of these switches, not their values, so a test can set one
// after the first report and it still counts. They need static storage because the reporter lives
// until the program ends.
BOOL g_bDDReportBeep = FALSE;
BOOL g_bDDReportTrace = FALSE;
BOOL g_bDDReportBox = FALSE;

namespace {
// The casts are needed because values such as 0x88760064 do not fit a signed 32-bit HRESULT and
// would be refused as narrowing inside braces. Codes starting with 0x8876 carry the DirectDraw
// error number in their low 16 bits: 0x8876021C holds 0x21C, which is 540. The rows rise by
// unsigned value and no code appears twice, so a code matches at most one row.
constexpr ResultRow kDisplayResults[] = {
    {static_cast<HRESULT>(0x00000000U), "DD_OK", "No error"},
    {static_cast<HRESULT>(0x80004001U), "DDERR_UNSUPPORTED", "Action not supported"},
    {static_cast<HRESULT>(0x80004005U), "DDERR_GENERIC", "Generic failure"},
    {static_cast<HRESULT>(0x8007000EU), "DDERR_OUTOFMEMORY", "No message"},
    {static_cast<HRESULT>(0x80070057U), "DDERR_INVALIDPARAMS", "No message"},
    {static_cast<HRESULT>(0x88760064U), "DDERR_INVALIDCAPS", "One or more of the caps bits passed to the callback are incorrect"},
    {static_cast<HRESULT>(0x88760078U), "DDERR_INVALIDMODE", "No message"},
    {static_cast<HRESULT>(0x88760082U), "DDERR_INVALIDOBJECT", "No message"},
    {static_cast<HRESULT>(0x88760096U), "DDERR_INVALIDRECT", "No message"},
    {static_cast<HRESULT>(0x887600A0U), "DDERR_LOCKEDSURFACES", "No message"},
    {static_cast<HRESULT>(0x887600AAU), "DDERR_NO3D", "No message"},
    {static_cast<HRESULT>(0x887600B4U), "DDERR_NOALPHAHW", "No message"},
    {static_cast<HRESULT>(0x887600D2U), "DDERR_NOCOLORCONVHW", "No message"},
    {static_cast<HRESULT>(0x887600D4U), "DDERR_NOCOOPERATIVELEVELSET", "Create function called without DirectDraw object method SetCooperativeLevel being called"},
    {static_cast<HRESULT>(0x887600E1U), "DDERR_NOEXCLUSIVEMODE", "No message"},
    {static_cast<HRESULT>(0x887600F0U), "DDERR_NOGDI", "There is no GDI present"},
    {static_cast<HRESULT>(0x887600FFU), "DDERR_NOTFOUND", "Request item was not found"},
    {static_cast<HRESULT>(0x88760104U), "DDERR_NOOVERLAYHW", "No message"},
    {static_cast<HRESULT>(0x88760118U), "DDERR_NORASTEROPHW", "No message"},
    {static_cast<HRESULT>(0x88760122U), "DDERR_NOROTATEHW", "No message"},
    {static_cast<HRESULT>(0x88760136U), "DDERR_NOSTRETCHHW", "No message"},
    {static_cast<HRESULT>(0x88760140U), "DDERR_NOT8BITCOLOR", "No message"},
    {static_cast<HRESULT>(0x8876014AU), "DDERR_NOTEXTUREHW", "No message"},
    {static_cast<HRESULT>(0x8876014FU), "DDERR_NOVSYNCHW", "No message"},
    {static_cast<HRESULT>(0x88760154U), "DDERR_NOZBUFFERHW", "No message"},
    {static_cast<HRESULT>(0x88760168U), "DDERR_OUTOFCAPS", "No message"},
    {static_cast<HRESULT>(0x8876017CU), "DDERR_OUTOFVIDEOMEMORY", "No message"},
    {static_cast<HRESULT>(0x88760183U), "DDERR_PALETTEBUSY", "No message"},
    {static_cast<HRESULT>(0x887601AEU), "DDERR_SURFACEBUSY", "No message"},
    {static_cast<HRESULT>(0x887601B8U), "DDERR_SURFACEISOBSCURED", "No message"},
    {static_cast<HRESULT>(0x887601C2U), "DDERR_SURFACELOST", "No message"},
    {static_cast<HRESULT>(0x887601CCU), "DDERR_SURFACENOTATTACHED", "The requested surface is not attached"},
    {static_cast<HRESULT>(0x887601E0U), "DDERR_TOOBIGSIZE", "No message"},
    {static_cast<HRESULT>(0x887601EAU), "DDERR_TOOBIGWIDTH", "No message"},
    {static_cast<HRESULT>(0x88760219U), "DDERR_VERTICALBLANKINPROGRESS", "No message"},
    {static_cast<HRESULT>(0x8876021CU), "DDERR_WASTILLDRAWING", "The previous Blt which is transfering information to or from this Surface is incomplete"},
    {static_cast<HRESULT>(0x88760230U), "DDERR_XALIGN", "Rectangle provided was not horizontally aligned on a DWORD boundary"},
    {static_cast<HRESULT>(0x88760232U), "DDERR_DIRECTDRAWALREADYCREATED", "No message"},
    {static_cast<HRESULT>(0x88760233U), "DDERR_NODIRECTDRAWHW", "No message"},
    {static_cast<HRESULT>(0x88760234U), "DDERR_PRIMARYSURFACEALREADYEXISTS", "this process already has created a primary surface"},
    {static_cast<HRESULT>(0x8876023AU), "DDERR_HWNDSUBCLASSED", "No message"},
    {static_cast<HRESULT>(0x8876023BU), "DDERR_HWNDALREADYSET", "No message"},
    {static_cast<HRESULT>(0x8876023DU), "DDERR_NOPALETTEHW", "No hardware support for 16 or 256 color palettes"},
    {static_cast<HRESULT>(0x88760245U), "DDERR_EXCLUSIVEMODEALREADYSET", "No message"},
    {static_cast<HRESULT>(0x88760248U), "DDERR_NOTPAGELOCKED", "No message"},};
}  // namespace

// The code is passed on unfiltered, DD_OK included, so callers test for failure first. Nothing is
// returned: the caller keeps its HRESULT and decides how to go on.
void ReportDDResult(const char* sourceFile, int line, HRESULT code) {
  // Built on the first call and shared by later ones; the language guarantees a single
  // construction even if two threads arrive together.
  static const ResultReporter reporter{kDisplayResults, "DirectDrawMgr", &g_bDDReportBeep, &g_bDDReportTrace,
                                       &g_bDDReportBox};
  ReportResult(reporter, sourceFile, line, code);
}
