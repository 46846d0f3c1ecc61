// The wrappers each thread makes for handles that no object owns (CWnd::FromHandle,
// CFont::FromHandle, CDC::FromHandle, what CDC::SelectObject hands back): they borrow the handle
// and are deleted, without touching it, when the thread's temporaries are deleted
// (CWnd::DeleteTempMap) or the thread ends.
#pragma once

#include <map>
#include <memory>

namespace mfc {

template <class Handle, class Wrapper>
class Temporaries {
  public:
    ~Temporaries() { Clear(); }

    static Temporaries& OfThread() {
        thread_local Temporaries temporaries;
        return temporaries;
    }

    // The wrapper of `handle`, made the first time it is asked for.
    Wrapper* Of(Handle handle) {
        auto& wrapper = wrappers_[handle];
        if (!wrapper) {
            wrapper = std::make_unique<Wrapper>();
            wrapper->Attach(handle);
        }
        return wrapper.get();
    }

    void Clear() {
        for (auto& entry : wrappers_) entry.second->Detach();
        wrappers_.clear();
    }

  private:
    std::map<Handle, std::unique_ptr<Wrapper>> wrappers_;
};

}  // namespace mfc
