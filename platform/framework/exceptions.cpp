/*
 * Throws each exception as a pointer to a heap object; a null file name becomes an empty string,
 * since std::string cannot take null.
 */
#include "platform/framework/exceptions.h"

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

void AfxThrowMemoryException() {
  static CMemoryException* const prepared = new CMemoryException;
  throw prepared;
}

void AfxThrowResourceException() { throw new CResourceException; }

void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
  throw new CFileException(cause, osError, fileName != nullptr ? fileName : "");
}
