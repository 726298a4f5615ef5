// The root of the framework's class tree. Objects are made with new and destroyed through this
// virtual destructor by whoever owns them.
#pragma once

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  // The name of the object's class, for diagnostics.
  virtual const char* GetRuntimeClassName() const { return "CObject"; }
  virtual ~CObject() = default;
  // Persistence and diagnostics hooks; nothing in the program stores, checks or dumps objects
  // through them, so they do nothing.
  virtual void Serialize() {}
  virtual void AssertValid() const {}
  virtual void Dump() const {}
};
