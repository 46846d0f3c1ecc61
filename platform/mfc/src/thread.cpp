// Worker threads: the platform's threads, each with a handle the owner waits on.
#include <afxwin.h>

CWinThread::~CWinThread() {
    // Blocks until the thread ends, so the object outlives the thread's use of it in Run.
    if (!m_hThread) return;
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
}

DWORD WINAPI CWinThread::Run(LPVOID self) {
    auto* thread = static_cast<CWinThread*>(self);
    DWORD code = thread->proc_(thread->parameter_);
    // The worker's temporary wrappers are deleted before it returns.
    CWnd::DeleteTempMap();
    return code;
}

BOOL CWinThread::CreateThread() {
    // Refuses a second start and a missing procedure.
    if (m_hThread || !proc_) return FALSE;
    m_hThread = ::CreateThread(nullptr, 0, &CWinThread::Run, this, 0, &m_nThreadID);
    return m_hThread != nullptr;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int, UINT, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES) {
    // Any creation flag, CREATE_SUSPENDED among them, gives null. The caller owns the returned
    // object, and deleting it waits for the thread.
    if (createFlags != 0) return nullptr;
    auto thread = std::make_unique<CWinThread>(proc, parameter);
    return thread->CreateThread() ? thread.release() : nullptr;
}
