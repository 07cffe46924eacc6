// CZorModuleCall: the scope of a call into a COM object of another module
// (the object's first word points to its method table, in that module's
// mapping). While it lasts, the calling thread counts as running in that
// module (ZorThreadsRunningIn), so the module stays mapped until the call
// has returned here, even when the call let go of the module's last hold.
// Made and ended on the calling thread, around calls on a reference it holds.
#pragma once
#include "win/thread.h"

class CZorModuleCall {
 public:
  explicit CZorModuleCall(const void* object)
      : m_module(object ? ZorEnterModuleOf(*static_cast<const void* const*>(object)) : nullptr) {}
  ~CZorModuleCall() {
    if (m_module) ZorLeaveModule(m_module);
  }
  CZorModuleCall(const CZorModuleCall&) = delete;
  CZorModuleCall& operator=(const CZorModuleCall&) = delete;

 private:
  const void* m_module;
};
