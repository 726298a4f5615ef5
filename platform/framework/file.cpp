#include "platform/framework/file.h"

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/exceptions.h"
#include "platform/framework/read_only_open.h"

CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCSTR fileName, UINT openFlags) {
  Close();
  if (fileName == nullptr || (openFlags & 0x3) != modeRead) {
    return FALSE;
  }
  do {
    m_fd = OpenReadOnly(fileName);
  } while (m_fd < 0 && errno == EINTR);
  return m_fd >= 0 ? TRUE : FALSE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0 || buffer == nullptr) {
    return 0;
  }
  // A plain read may stop short of what is there (signals, pipes); keep going until the
  // request is met or the file ends, so that a short answer always means "no more bytes".
  auto* out = static_cast<char*>(buffer);
  UINT total = 0;
  while (total < count) {
    const ssize_t got = ::read(m_fd, out + total, count - total);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      AfxThrowFileException(CFileException::hardIO, errno);
    }
    if (got == 0) {
      break;
    }
    total += static_cast<UINT>(got);
  }
  return total;
}

LONG CFile::Seek(LONG offset, UINT from) {
  if (m_fd < 0) {
    return -1;
  }
  int whence = SEEK_SET;
  switch (from) {
    case begin:
      whence = SEEK_SET;
      break;
    case current:
      whence = SEEK_CUR;
      break;
    case end:
      whence = SEEK_END;
      break;
    default:
      AfxThrowFileException(CFileException::badSeek, EINVAL);
  }
  const off_t at = ::lseek(m_fd, offset, whence);
  if (at < 0) {
    AfxThrowFileException(CFileException::badSeek, errno);
  }
  if (at > LONG_MAX) {
    AfxThrowFileException(CFileException::badSeek, EOVERFLOW);
  }
  return static_cast<LONG>(at);
}

DWORD CFile::GetLength() const {
  struct stat info {};
  if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || info.st_size < 0) {
    return 0;
  }
  // Files beyond 4 GiB are no pictures of ours; report them as the largest length so that any
  // size check against it still refuses them rather than seeing a wrapped small number.
  if (static_cast<unsigned long long>(info.st_size) > 0xFFFFFFFFULL) {
    return 0xFFFFFFFFU;
  }
  return static_cast<DWORD>(info.st_size);
}

void CFile::Close() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}
