// The framework's exceptions. They are thrown as pointers and caught as pointers; whoever catches
// one ends it with Delete():
//
//   try { ... } catch (CException* e) { e->Delete(); }
//
// The out-of-memory exception is one object made in advance, since there may be no memory to make
// it when it is needed; Delete() leaves it alone. The others are made for each throw.
#pragma once

#include <string>

#include "platform/framework/object.h"
#include "platform/win/wintypes.h"

class CException : public CObject {
 public:
  const char* GetRuntimeClassName() const override { return "CException"; }
  // Ends a caught exception: deletes it unless it is one made in advance.
  void Delete();

 protected:
  explicit CException(BOOL autoDelete) : m_bAutoDelete(autoDelete) {}

 private:
  BOOL m_bAutoDelete;
};

[[noreturn]] void AfxThrowMemoryException();

// Memory could not be had.
class CMemoryException : public CException {
 public:
  const char* GetRuntimeClassName() const override { return "CMemoryException"; }

 private:
  friend void AfxThrowMemoryException();
  CMemoryException() : CException(FALSE) {}
};

// A resource (or a system object such as a device context) could not be found or made.
class CResourceException : public CException {
 public:
  CResourceException() : CException(TRUE) {}
  const char* GetRuntimeClassName() const override { return "CResourceException"; }
};

// A read or seek of an open file that the system refused.
class CFileException : public CException {
 public:
  enum Cause { none = 0, badSeek = 10, hardIO = 11 };

  explicit CFileException(int cause = none, LONG osError = -1, std::string fileName = {})
      : CException(TRUE), m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}
  const char* GetRuntimeClassName() const override { return "CFileException"; }

  int m_cause;
  LONG m_lOsError;  // the system's error number
  std::string m_strFileName;
};

[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
