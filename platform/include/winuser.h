// The user interface: message boxes, the wide formatter of the user library and messages.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "windef.h"

typedef DWORD_PTR* PDWORD_PTR;

// Message boxes: the buttons, the icon, the default button and the modality.
#define MB_OK 0x00000000L
// The button set is one value in the low four bits (MB_TYPEMASK), so these seven are exclusive
// choices rather than flags. MB_OK is 0, the set a uType gets when it names none.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
// An icon is one of four values in bits 4 to 7 (MB_ICONMASK). The alias names below reuse those
// values, so MB_ICONERROR, MB_ICONSTOP and MB_ICONHAND are one value, 0x10.
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
// The default button is a two-bit number in bits 8 and 9, inside MB_DEFMASK. For MB_YESNOCANCEL |
// MB_ICONQUESTION | MB_DEFBUTTON3, which is 0x0223, the three masks give type 3, icon 0x20 and
// default 0x200.
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
// Modality uses bits 12 and 13. MB_APPLMODAL is 0, so it is what a uType means when neither of the
// other two is set.
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
// The three masks are 0x00F, 0x0F0 and 0xF00 and do not overlap. Bits above 0xFFF, such as
// MB_SETFOREGROUND and MB_TOPMOST, lie outside all of them and are tested as single flags.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L

// One answer per button. AdvancedDocumentPropertiesW of the spooler also answers with IDOK and
// IDCANCEL. The values 8 and 9 are unused, and IDTIMEOUT is far from the button ids.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11
#define IDTIMEOUT 32000

WINPLAT_API int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
WINPLAT_API int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
WINPLAT_API BOOL WINAPI MessageBeep(UINT uType);

// The user library's formatter: %[-][0][width][.precision][l|h]type with the types c, C, d, i,
// u, x, X, s (wide), S (8-bit) and %%; at most 1024 characters with the terminator.
WINPLAT_API int WINAPI wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist);
// The variadic form of wvsprintfW; it has the same formats and the same limit, and is declared
// without WINAPI.
WINPLAT_API int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...);

// Messages to windows. HWND_BROADCAST reaches every top-level window.
#define HWND_BROADCAST ((HWND)0xffff)
#define WM_DEVMODECHANGE 0x001B
// SMTO_NORMAL is 0, so it stands for none of the other three. Those are single bits (1, 2 and 8)
// that may be or-ed together, for example SMTO_BLOCK | SMTO_ABORTIFHUNG is 3.
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008

WINPLAT_API LRESULT WINAPI SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam,
                                               UINT fuFlags, UINT uTimeout, PDWORD_PTR lpdwResult);

// A string of a module's string table (see winplat/module.h). With cchBufferMax 0, lpBuffer
// receives a pointer to the read-only string itself.
WINPLAT_API int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer,
                                   int cchBufferMax);

// Window procedures and the records they exchange.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// The callback that SetTimer takes as lpTimerFunc. Its UINT_PTR parameter has the type of
// SetTimer's nIDEvent.
typedef VOID(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
// The callback of EnumChildWindows; its LPARAM has the type of the lParam given to that call.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
// The 16-bit value that the RegisterClass functions return.
typedef WORD ATOM;

// With 8-byte pointers and handles, style takes bytes 0-3 and 4 bytes of padding follow.
// lpfnWndProc is at 8, the two ints at 16 and 20, and the five handles and two names fill 24 to
// 72.
typedef struct tagWNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
} WNDCLASSW, *LPWNDCLASSW;
// It has the same fields in the same order as WNDCLASSW and differs only in the 8-bit names, so
// the offsets match field for field.
typedef struct tagWNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, *LPWNDCLASSA;
// cbSize fills the 4 padding bytes that follow style in WNDCLASSW, and style moves to offset 4.
// From lpfnWndProc on, every shared field keeps its WNDCLASSW offset, and hIconSm adds 8 bytes at
// 72, for 80 in all.
typedef struct tagWNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXW, *LPWNDCLASSEXW;
// These sizes hold only where pointers and handles are 8 bytes wide. The structures are exchanged
// with the Windows code by layout, so the check fails the build if that layout shifts.
static_assert(sizeof(WNDCLASSW) == 72 && sizeof(WNDCLASSEXW) == 80);

// The size fields come before the position: cy, cx, y, x. That is the reverse of CreateWindowExW's
// X, Y, nWidth, nHeight. The four pointers end at 32 and the four ints at 48. lpszName starts at
// 56, after style and padding, and dwExStyle is at 72, padded to 80.
typedef struct tagCREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;
// It mirrors CREATESTRUCTW with 8-bit names, so its offsets are the same.
typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;
static_assert(sizeof(CREATESTRUCTW) == 80);

// hwnd takes 0-7, message 8-11 plus padding, wParam 16 and lParam 24. time is at 32, pt (two
// 4-byte coordinates) at 36-43 and lPrivate at 44, for the 48 checked below.
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
    DWORD lPrivate;
} MSG, *PMSG, *LPMSG;
static_assert(sizeof(MSG) == 48);

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_GLOBALCLASS 0x4000

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x800000 | 0x400000). A test for a caption must compare
// (style & WS_CAPTION) == WS_CAPTION, because a nonzero test is also true when only the border is
// set.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// WS_MINIMIZEBOX uses the same bit as WS_GROUP (0x20000), and WS_MAXIMIZEBOX the same bit as
// WS_TABSTOP (0x10000). The style word alone cannot show which of the two was meant, so code
// reading these bits has to know what kind of window it has.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// The or of these bits is 0x00CF0000: caption 0xC00000, system menu 0x80000, thick frame 0x40000
// and the two box bits 0x30000.
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// 0x80000000 | 0x800000 | 0x80000 makes 0x80880000.
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
// Extended styles go in the separate dwExStyle parameter, so their numbers are free to overlap
// those of the WS_ styles.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
// The smallest int, -2147483648, given in CreateWindowExW's int position or size parameters in
// place of a real value.
#define CW_USEDEFAULT ((int)0x80000000)

// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_SHOWWINDOW 0x0018
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_TIMER 0x0113
// Message numbers from WM_USER (0x400) are left for a window class's own messages. The dialog's
// DM_GETDEFID and DM_SETDEFID are WM_USER + 0 and + 1, that is 0x400 and 0x401. WM_APP starts a
// further range at 0x8000.
#define WM_USER 0x0400
#define WM_APP 0x8000
#define WA_INACTIVE 0
#define WA_ACTIVE 1

// Virtual keys.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_ESCAPE 0x1B
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E

// Window classes.
WINPLAT_API ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass);
WINPLAT_API ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass);
WINPLAT_API ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* lpWndClass);
WINPLAT_API BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
WINPLAT_API BOOL WINAPI GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass,
                                        LPWNDCLASSEXW lpwcx);
WINPLAT_API int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);

// Creating and destroying windows.
WINPLAT_API HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                                        DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                        HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                        LPVOID lpParam);
WINPLAT_API HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                                        DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                        HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                        LPVOID lpParam);
WINPLAT_API BOOL WINAPI DestroyWindow(HWND hWnd);
WINPLAT_API BOOL WINAPI IsWindow(HWND hWnd);
WINPLAT_API DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// Window procedures.
WINPLAT_API LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Passes a message to a procedure held as a WNDPROC, such as one read earlier through
// GWLP_WNDPROC.
WINPLAT_API LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg,
                                           WPARAM wParam, LPARAM lParam);

// Window longs: negative indexes name the window's own fields, others its extra bytes (a
// dialog's DWLP_ fields live there).
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
// The dialog fields are byte offsets into the extra bytes, 8 apart so each can hold a
// pointer-sized value. DWLP_MSGRESULT takes bytes 0-7, DWLP_DLGPROC 8-15 and DWLP_USER 16-23.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
// The extra bytes a dialog window has; the three DWLP_ fields end at byte 24, inside these 30.
#define DLGWINDOWEXTRA 30
WINPLAT_API LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex);
WINPLAT_API LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex);
WINPLAT_API LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WINPLAT_API LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WINPLAT_API LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex);
WINPLAT_API LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
WINPLAT_API int WINAPI GetDlgCtrlID(HWND hWnd);

// Text, state and properties.
WINPLAT_API BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString);
WINPLAT_API BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString);
WINPLAT_API int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
WINPLAT_API int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
WINPLAT_API int WINAPI GetWindowTextLengthW(HWND hWnd);
// Commands of ShowWindow. SW_SHOWNORMAL and SW_NORMAL are both 1, and 7 is not defined.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9
WINPLAT_API BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
WINPLAT_API BOOL WINAPI IsWindowVisible(HWND hWnd);
WINPLAT_API BOOL WINAPI IsIconic(HWND hWnd);
WINPLAT_API BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
WINPLAT_API BOOL WINAPI IsWindowEnabled(HWND hWnd);
WINPLAT_API BOOL WINAPI SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData);
WINPLAT_API BOOL WINAPI SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData);
WINPLAT_API HANDLE WINAPI GetPropW(HWND hWnd, LPCWSTR lpString);
WINPLAT_API HANDLE WINAPI GetPropA(HWND hWnd, LPCSTR lpString);
WINPLAT_API HANDLE WINAPI RemovePropW(HWND hWnd, LPCWSTR lpString);

// Parents, owners and children.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3
WINPLAT_API HWND WINAPI GetDesktopWindow(void);
WINPLAT_API HWND WINAPI GetParent(HWND hWnd);
WINPLAT_API HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent);
WINPLAT_API HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags);
WINPLAT_API HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
WINPLAT_API BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
WINPLAT_API BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
WINPLAT_API HWND WINAPI GetLastActivePopup(HWND hWnd);

// Focus and activation: the focus and the active window belong to the calling thread, the
// foreground window to the whole desktop.
WINPLAT_API HWND WINAPI SetFocus(HWND hWnd);
WINPLAT_API HWND WINAPI GetFocus(void);
WINPLAT_API HWND WINAPI SetActiveWindow(HWND hWnd);
WINPLAT_API HWND WINAPI GetActiveWindow(void);
WINPLAT_API BOOL WINAPI SetForegroundWindow(HWND hWnd);
WINPLAT_API HWND WINAPI GetForegroundWindow(void);

// Rectangles: a child's place is relative to its parent's client area, a top-level window's to
// the screen.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
// Indexes for GetSystemMetrics, not flags. They are listed out of numeric order: SM_CYCAPTION is
// 4, after the border metrics 5 and 6.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CYCAPTION 4
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
WINPLAT_API BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
WINPLAT_API BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
WINPLAT_API BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
WINPLAT_API BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
WINPLAT_API int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
WINPLAT_API BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
WINPLAT_API BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                                     UINT uFlags);
WINPLAT_API BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu,
                                           DWORD dwExStyle);
WINPLAT_API BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);
WINPLAT_API LONG WINAPI GetDialogBaseUnits(void);
WINPLAT_API int WINAPI GetSystemMetrics(int nIndex);

// Message queues: one per thread, made at its first use.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
WINPLAT_API LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
WINPLAT_API BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
WINPLAT_API BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                                     UINT wRemoveMsg);
WINPLAT_API BOOL WINAPI TranslateMessage(const MSG* lpMsg);
WINPLAT_API LRESULT WINAPI DispatchMessageW(const MSG* lpMsg);
WINPLAT_API LRESULT WINAPI DispatchMessageA(const MSG* lpMsg);
WINPLAT_API void WINAPI PostQuitMessage(int nExitCode);
WINPLAT_API BOOL WINAPI InSendMessage(void);

// Hooks on a thread's messages. A WH_GETMESSAGE hook set on a thread of the process sees each
// message that GetMessage or PeekMessage takes from that thread's queue (wParam PM_REMOVE or
// PM_NOREMOVE, lParam the MSG), the newest hook first, each passing it on with CallNextHookEx.
#define WH_GETMESSAGE 3
#define HC_ACTION 0
WINPLAT_DECLARE_HANDLE(HHOOK);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
WINPLAT_API HHOOK WINAPI SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod,
                                           DWORD dwThreadId);
WINPLAT_API BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk);
WINPLAT_API LRESULT WINAPI CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

// Timers: WM_TIMER comes from the owner thread's queue when nothing else is posted.
WINPLAT_API UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse,
                                     TIMERPROC lpTimerFunc);
WINPLAT_API BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// 8-bit strings of a module's string table: the wide strings in the host's 8-bit encoding.
WINPLAT_API int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

// Notifications of controls and property sheets to their parents.
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;
#define WM_NOTIFY 0x004E

// Dialogs.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_NEXTDLGCTL 0x0028
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// DC_HASDEFID shares the DC_ prefix with the device capabilities of winspool.h, which run from 1
// to 35, but has a different value. In the same way DM_GETDEFID (0x400) does not clash with the
// spooler's DM_ modes, which run from 1 to 0x40.
#define DC_HASDEFID 0x534B
// Dialog template styles, set in the window style alongside the WS_ bits.
#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L
#define DS_CONTROL 0x0400L
// An integer resource name in place of a string, used as the class name of dialogs.
#define WC_DIALOG MAKEINTRESOURCEW(0x8002)
// The INT_PTR result is the nResult that the dialog procedure passes to EndDialog, the same type
// at both ends.
WINPLAT_API INT_PTR WINAPI DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName,
                                           HWND hWndParent, DLGPROC lpDialogFunc,
                                           LPARAM dwInitParam);
WINPLAT_API INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName,
                                           HWND hWndParent, DLGPROC lpDialogFunc,
                                           LPARAM dwInitParam);
// It returns the window without waiting for the dialog to close. Its keyboard handling then
// depends on the message loop giving each message to IsDialogMessageW.
WINPLAT_API HWND WINAPI CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName,
                                           HWND hWndParent, DLGPROC lpDialogFunc,
                                           LPARAM dwInitParam);
WINPLAT_API BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
WINPLAT_API LRESULT WINAPI DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API BOOL WINAPI IsDialogMessageW(HWND hDlg, LPMSG lpMsg);
WINPLAT_API HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
WINPLAT_API HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
WINPLAT_API HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
WINPLAT_API BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
WINPLAT_API BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
WINPLAT_API UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax);
WINPLAT_API UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
WINPLAT_API BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
WINPLAT_API UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
WINPLAT_API LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                               LPARAM lParam);
WINPLAT_API LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                               LPARAM lParam);
// uCheck takes a BST_ state value.
WINPLAT_API BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
WINPLAT_API UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
WINPLAT_API BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton,
                                         int nIDCheckButton);

// Buttons.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_FLAT 0x00008000L
#define BS_MULTILINE 0x00002000L
#define BN_CLICKED 0
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
// The first three values are exclusive check states. BST_PUSHED (4) and BST_FOCUS (8) are separate
// bits that BM_GETSTATE can add to them, so a pushed checked button reads 5.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define WM_GETDLGCODE 0x0087
// Single bits that a control returns for WM_GETDLGCODE; they can be combined.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Static controls.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_TYPEMASK 0x0000001FL
#define SS_NOTIFY 0x00000100L
#define SS_REALSIZECONTROL 0x00000040L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_NOPREFIX 0x00000080L
#define SS_CENTERIMAGE 0x00000200L
#define SS_ENDELLIPSIS 0x00004000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

// Pictures from resources: bitmaps and icons.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
#define LR_SHARED 0x00008000
// The built-in icons are integer names from 32512 to 32518. The cursors below reuse 32512 to
// 32514, so a number means an icon or a cursor only by which loader receives it.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_WINLOGO MAKEINTRESOURCEW(32517)
#define IDI_SHIELD MAKEINTRESOURCEW(32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK
WINPLAT_API HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
WINPLAT_API HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
WINPLAT_API HANDLE WINAPI LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy,
                                     UINT fuLoad);
WINPLAT_API HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy,
                                     UINT fuLoad);
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
WINPLAT_API HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
WINPLAT_API HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
WINPLAT_API HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
WINPLAT_API HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
WINPLAT_API BOOL WINAPI DestroyIcon(HICON hIcon);
// Copies the icon's picture to the DC with its top left corner at (X, Y).
WINPLAT_API BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon);

// Edit controls.
#define ES_LEFT 0x0000L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define ES_NUMBER 0x2000L
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_REPLACESEL 0x00C2
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETLIMITTEXT 0x00C5
// Both names are the same message, 0x00C5.
#define EM_LIMITTEXT EM_SETLIMITTEXT
#define EM_GETLIMITTEXT 0x00D5
#define EM_SETREADONLY 0x00CF
#define EM_GETLINECOUNT 0x00BA
#define EM_LINESCROLL 0x00B6
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define WM_UNDO 0x0304
#define WM_CLEAR 0x0303

// Scrolling, as trackbars and up-down controls tell their parent.
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
// The Page Up and Page Down keys, 0x21 and 0x22, just below VK_END 0x23 and VK_HOME 0x24.
#define VK_PRIOR 0x21
#define VK_NEXT 0x22

// Text laid out in a rectangle: lines broken at line feeds and, with DT_WORDBREAK, at blanks
// where the next word would pass the right edge; '&' marks the next letter as a mnemonic, which
// is underlined ("&&" is one '&') unless DT_NOPREFIX; DT_CALCRECT measures without drawing.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_EDITCONTROL 0x00002000
#define DT_END_ELLIPSIS 0x00008000
WINPLAT_API int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);

// Owner-drawn controls.
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
// The five UINTs take bytes 0-19 and are padded to 24, where hwndItem starts as checked below. hDC
// is at 32, the 16-byte rcItem at 40 and itemData at 56, for 64 in all.
typedef struct tagDRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;
static_assert(sizeof(DRAWITEMSTRUCT) == 64 && offsetof(DRAWITEMSTRUCT, hwndItem) == 24);
// The five UINTs take 0-19, and itemData is aligned to 24, so the size is 32.
typedef struct tagMEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;
static_assert(sizeof(MEASUREITEMSTRUCT) == 32);

// Mouse buttons.
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202

// List boxes.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_HASSTRINGS 0x0040L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_FINDSTRING 0x018F
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
// LB_ERR is -1 and comes back where an index or count would.
#define LB_OKAY 0
#define LB_ERR (-1)
#define LBN_SELCHANGE 1

// Combo boxes.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_FINDSTRINGEXACT 0x0158
// CB_ERR is -1 and comes back where an index or count would.
#define CB_OKAY 0
#define CB_ERR (-1)
#define CBN_SELCHANGE 1

// Painting.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;
static_assert(sizeof(PAINTSTRUCT) == 72 && offsetof(PAINTSTRUCT, rcPaint) == 12);
// GetDC pairs with ReleaseDC, and BeginPaint with EndPaint on the same PAINTSTRUCT.
WINPLAT_API HDC WINAPI GetDC(HWND hWnd);
WINPLAT_API int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
WINPLAT_API HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
WINPLAT_API BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
WINPLAT_API BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
WINPLAT_API BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
WINPLAT_API BOOL WINAPI UpdateWindow(HWND hWnd);
WINPLAT_API BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);

// System colours and rectangles.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
WINPLAT_API DWORD WINAPI GetSysColor(int nIndex);
WINPLAT_API HBRUSH WINAPI GetSysColorBrush(int nIndex);
WINPLAT_API int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
WINPLAT_API int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
