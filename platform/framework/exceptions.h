// The framework's exceptions. They are thrown by value and caught by reference, for example
// `catch (const CResourceException&)`, or `catch (const CException&)` for any of them.
#pragma once

#include <exception>

#include "platform/framework/object.h"

class CException : public CObject, public std::exception {
 public:
  CException() = default;
  // Objects are not copyable in general, but a thrown exception has to be.
  CException(const CException&) : CObject(), std::exception() {}
  const char* GetRuntimeClassName() const override { return "CException"; }
  const char* what() const noexcept override { return "framework exception"; }
};

// Memory could not be had.
class CMemoryException : public CException {
 public:
  const char* GetRuntimeClassName() const override { return "CMemoryException"; }
  const char* what() const noexcept override { return "out of memory"; }
};

// A resource (or a system object such as a device context) could not be found or made.
class CResourceException : public CException {
 public:
  const char* GetRuntimeClassName() const override { return "CResourceException"; }
  const char* what() const noexcept override { return "resource failure"; }
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();
