// The application framework's core, the subset the setup wizard is written against: the
// module's application object and resources, windows as C++ objects wrapping the platform's
// handles (with the message maps of afxmsg.h), dialogs with data exchange, the controls,
// fonts, bitmaps and device contexts, and worker threads. It is a static library that each
// module links, so each module has its own application object and resource handle; every
// window, dialog and property sheet is the platform's own.
#pragma once

#include <windows.h>

#include <atomic>

#include <memory>
#include <vector>

#include "afxmsg.h"
#include "afxstr.h"

class CWinApp;

// A size, as the drawing calls answer it.
class CSize : public SIZE {
  public:
    CSize(LONG x = 0, LONG y = 0) : SIZE{x, y} {}
};

// The module's application object, its instance, and where its resources come from (its
// instance unless AfxSetResourceHandle chose another).
CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);

class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
};

// The one application object of a module: a global of a class derived from this. When the
// module is loaded, it learns its instance and InitInstance runs; ExitInstance when unloaded.
class CWinApp : public CCmdTarget {
  public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_pszAppName = nullptr;
};

class CFont;
class CDataExchange;

// A window object over a handle. FromHandle gives the object attached to a handle, or a
// temporary one that lives until the thread's temporaries are deleted (after each modal loop,
// and when the thread ends); destroying a wrapper never destroys its window.
class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);
    static void DeleteTempMap();
    BOOL Attach(HWND window);
    HWND Detach();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    void SetWindowText(LPCWSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    void GetClientRect(LPRECT rect) const;
    void Invalidate(BOOL erase = TRUE);
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);
    BOOL DestroyWindow();

    // Runs a message through the class's message map; the rest goes to Default.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Atomic, as a worker thread may read the handle (the owner of its message box) while the
    // window's own thread attaches or detaches it.
    std::atomic<HWND> m_hWnd{nullptr};

  protected:
    virtual void DoDataExchange(CDataExchange* exchange) {}
    // What the window does with the message being handled when the class does nothing: the
    // procedure it had before it was subclassed; a dialog's own handling for a dialog.
    LRESULT Default();
    // Finds and calls the map's entry; whether there was one that did not pass the message on.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Routes the window's messages through WindowProc (the sheet's frame, made by the
    // platform).
    BOOL SubclassWindow(HWND window);
    // The member that a subclassed window's procedure calls, then Default.
    static LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void OnClose() { Default(); }
    void OnDestroy() { Default(); }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item) { Default(); }
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) { Default(); }

    // The message being handled, for Default.
    struct Current {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool passedOn;
        LRESULT result;  // the subclassed procedure's answer, once passed on
    };
    Current* current_ = nullptr;
    WNDPROC super_ = nullptr;
    // Controls bound by DDX_Control, detached when the dialog goes.
    std::vector<CWnd*> bound_;

    friend void DDX_Control(CDataExchange*, int, CWnd&);
    DECLARE_MESSAGE_MAP()
};

// A dialog from a template of the resource module. Its window procedure routes messages
// through the map; OnInitDialog exchanges the data into the controls; OK exchanges it back
// and ends the dialog, Cancel ends it.
class CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

  protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The dialog procedure's answer after the object handled a message.
    static INT_PTR Answer(CDialog* dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK AfxDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nIDHelp;
    CWnd* m_pParentWnd;
};

// The direction and the dialog of one exchange between members and controls.
class CDataExchange {
  public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    // The control `id` of the dialog (null, and the exchange failed, when it has none).
    HWND PrepareCtrl(int id);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    bool m_bFailed = false;
};

// Binds a control object to the dialog's control `id` once; later exchanges leave it bound.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_Check(CDataExchange* exchange, int id, int& value);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);

class CButton : public CWnd {
  public:
    int GetCheck() const;
    void SetCheck(int check);
};

class CStatic : public CWnd {};

class CEdit : public CWnd {
  public:
    void SetLimitText(UINT limit);
};

class CListBox : public CWnd {
  public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int FindString(int startAfter, LPCWSTR prefix) const;
};

// A GDI object owned by the wrapper (deleted with it), or borrowed (FromHandle, Detach).
class CGdiObject {
  public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
  public:
    static CFont* FromHandle(HFONT font);
    BOOL CreateFontIndirect(const LOGFONTW* logFont);
    int GetLogFont(LOGFONTW* logFont) const;
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
};

class CBitmap : public CGdiObject {
  public:
    BOOL LoadBitmap(UINT id);
    int GetBitmap(BITMAP* bitmap) const;
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
};

// A device context: borrowed (FromHandle, Attach) or made by the object (CreateCompatibleDC,
// deleted with it).
class CDC {
  public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return GetSafeHdc(); }

    BOOL CreateCompatibleDC(CDC* other);
    BOOL DeleteDC();
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    HGDIOBJ SelectObject(HGDIOBJ object);
    BOOL TextOut(int x, int y, const CString& text);
    CSize GetTextExtent(const CString& text) const;
    int SetBkMode(int mode);
    COLORREF SetTextColor(COLORREF color);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sWidth,
                    int sHeight, DWORD rop);

    HDC m_hDC = nullptr;

  private:
    bool owned_ = false;
};

class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

  private:
    HWND window_;
};

class CClientDC : public CDC {
  public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

  private:
    HWND window_;
};

typedef UINT (*AFX_THREADPROC)(LPVOID parameter);

// A worker thread with a handle to wait on. The caller owns the object: deleting it waits for
// the thread to end and closes the handle, so a worker never outlives what it was given.
class CWinThread {
  public:
    CWinThread(AFX_THREADPROC proc, LPVOID parameter) : proc_(proc), parameter_(parameter) {}
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    BOOL CreateThread();
    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;

  private:
    static DWORD WINAPI Run(LPVOID self);
    AFX_THREADPROC proc_;
    LPVOID parameter_;
};

// Starts `proc(parameter)` on a new thread; null when the thread cannot start. The platform
// runs every thread at one priority, so `priority` and `stackSize` are accepted and have no
// effect; no creation flag is supported (`createFlags` must be 0).
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter,
                           int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
