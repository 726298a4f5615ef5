// The root of the framework's class tree. Objects are made with new and destroyed through this
// virtual destructor by whoever owns them.
#pragma once

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;

  // Diagnostics hooks; nothing in the program checks or dumps objects, so they do nothing.
  virtual void AssertValid() const {}
  virtual void Dump() const {}
  virtual bool IsSerializable() const { return false; }
};
