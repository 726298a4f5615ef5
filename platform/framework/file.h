// The framework's file object: a file opened by name, read from, sought in and measured.
// The picture loaders read BMP and PCX files through it.
#pragma once

#include "platform/win/wintypes.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    shareDenyNone = 0x0040,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens the file for reading. Only reading is offered: nothing in the program writes files
  // through this object. FALSE when the file cannot be opened.
  BOOL Open(LPCSTR fileName, UINT openFlags);
  // Reads up to `count` bytes; returns how many arrived (fewer only at the end of the file; 0
  // when no file is open). A read that the system refuses (a folder, a failing disk) raises
  // CFileException (hardIO, with the system's error number).
  UINT Read(void* buffer, UINT count);
  // Moves to `offset` from `from`; returns the new position, or -1 when no file is open. A move
  // the system refuses (before the start) or a position beyond 2 GiB raises CFileException
  // (badSeek).
  LONG Seek(LONG offset, UINT from);
  // Length of the open file in bytes; 0 when no file is open.
  DWORD GetLength() const;
  void Close();
  BOOL IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};
