#include "platform/win32/com.h"

#include <ole2.h>

namespace platform::win32 {

void ensureComReady() {
    thread_local bool ready = false;
    if (ready) return;
    // S_FALSE (already initialised) and RPC_E_CHANGED_MODE both leave COM
    // usable on this thread; nothing else is worth retrying.
    ::OleInitialize(nullptr);
    ready = true;
}

}  // namespace platform::win32
