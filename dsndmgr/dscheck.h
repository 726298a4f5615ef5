// Every device call of the sound manager goes through here: exactly DS_OK is success, anything else
// is reported under the manager's unit name with the line of the call.
#pragma once

#include "dsndmgr/dsreport.h"
#include "platform/dsound/dsound.h"

inline bool DsCallOk(HRESULT result, int line) {
  if (result == DS_OK) return true;
  ReportDSResult("DSNDMGR", line, result);
  return false;
}
