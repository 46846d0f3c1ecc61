// Message maps: a class routes the messages it handles to its members with a static table
// made by BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP, each table chained to its base class's. An
// entry holds a small function that calls the member with the message's arguments unpacked,
// so no member pointer is ever cast.
#pragma once

#include <windows.h>

class CCmdTarget;

// Calls a class's handler for one message; the result is the message's answer.
using AFX_HANDLER = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

// One handled message: a window message, or WM_COMMAND / WM_NOTIFY with a notification code
// for the control ids nID..nLastID.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_HANDLER pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry whose pfn is null
};

// The entry of `map` and its bases for a message, or null.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, WPARAM wParam,
                                            LPARAM lParam);

#define DECLARE_MESSAGE_MAP()                         \
  protected:                                          \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
  private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                      \
    { 0, 0, 0, 0, nullptr }                                                    \
    }                                                                          \
    ;                                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

#define AFX_ENTRY(message, code, first, last, call)                                     \
    {message, code, first, last, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) { \
         auto& self = static_cast<ThisClass&>(target);                                  \
         (void)wParam;                                                                  \
         (void)lParam;                                                                  \
         return call;                                                                   \
     }},

// Window messages.
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, (self.OnClose(), LRESULT(0)))
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, (self.OnDestroy(), LRESULT(0)))
#define ON_WM_DRAWITEM()                                                                        \
    AFX_ENTRY(                                                                                  \
        WM_DRAWITEM, 0, 0, 0,                                                                   \
        (self.OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)), \
         LRESULT(TRUE)))
#define ON_WM_MEASUREITEM()                                                       \
    AFX_ENTRY(WM_MEASUREITEM, 0, 0, 0,                                            \
              (self.OnMeasureItem(static_cast<int>(wParam),                       \
                                  reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)), \
               LRESULT(TRUE)))
// A message of the class's own: LRESULT member(WPARAM, LPARAM).
#define ON_MESSAGE(message, member) AFX_ENTRY(message, 0, 0, 0, self.member(wParam, lParam))

// Control notifications through WM_COMMAND: void member().
#define ON_CONTROL(code, id, member) \
    AFX_ENTRY(WM_COMMAND, code, id, id, (self.member(), LRESULT(0)))
#define ON_BN_CLICKED(id, member) ON_CONTROL(BN_CLICKED, id, member)
#define ON_LBN_SELCHANGE(id, member) ON_CONTROL(LBN_SELCHANGE, id, member)

// Control notifications through WM_NOTIFY: void member(NMHDR*, LRESULT* result).
#define ON_NOTIFY(code, id, member)                             \
    AFX_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id, [&] { \
        LRESULT result = 0;                                     \
        self.member(reinterpret_cast<NMHDR*>(lParam), &result); \
        return result;                                          \
    }())
