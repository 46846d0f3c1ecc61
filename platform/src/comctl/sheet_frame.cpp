// PropertySheetW: the sheet's frame, a dialog window sized for its largest page, with real
// buttons (OK, Cancel and Apply under a row of tabs; a wizard's Back, Next, Finish and Cancel),
// the messages pages send it (PSM_*), and its modal loop, which a scripted user plays. Every
// page handle given is the sheet's from then on: destroyed when the sheet ends, or when it
// cannot start, whether its window was ever made or not.
#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "sheet.h"
#include "scripted/scripted.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

// The child id of the tab control inside the frame.
constexpr int kTabControlId = 0x3020;
// The layout, in dialog units.
constexpr int kMargin = 7;
// The tab row's height above the page area, and the gap kept between the tab control's edge and
// the page.
constexpr int kTabRow = 14;
constexpr int kTabInset = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;
// MakeFrame starts its search for the largest page here, so even tiny templates get at least this
// much room.
constexpr SIZE kSmallestPage{100, 50};

// Maps each frame to its Sheet, which lives on Run's stack. MakeFrame adds the entry and
// WM_NCDESTROY removes it. Every lookup and change holds the mutex.
std::mutex sheetsMutex;
std::map<HWND, Sheet*> sheets;

Sheet* SheetOf(HWND frame) {
    std::lock_guard lock(sheetsMutex);
    auto found = sheets.find(frame);
    return found == sheets.end() ? nullptr : found->second;
}

std::u16string Title(HINSTANCE instance, DWORD style, LPCWSTR text) {
    std::u16string title = ResourceText(instance, text);
    // With PSH_PROPTITLE the text gains a suffix, so "Mouse" becomes "Mouse Properties".
    return (style & PSH_PROPTITLE) ? title + u" Properties" : title;
}

// A dialog procedure returns its real answer in DWLP_MSGRESULT. TRUE marks the message handled so
// that this value is the one used.
INT_PTR Answer(HWND frame, LRESULT value) {
    SetWindowLongPtrW(frame, DWLP_MSGRESULT, value);
    return TRUE;
}

// Dialog units in pixels, by the dialog base units of the frame, which has no font of its own.
RECT Pixels(RECT units) {
    const LONG base = GetDialogBaseUnits();
    // Horizontal units are quarters of the base width and vertical units eighths of the base
    // height, rounded to the nearest pixel. With a base of 8 by 16, 50 units across give (400 + 2)
    // / 4 = 100 px, and 14 units down give (224 + 4) / 8 = 28 px.
    auto x = [&](LONG u) { return static_cast<LONG>((u * LOWORD(base) + 2) / 4); };
    auto y = [&](LONG u) { return static_cast<LONG>((u * HIWORD(base) + 4) / 8); };
    return RECT{x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

// A button of the frame at a place in dialog units.
void AddButton(HWND frame, int id, LPCWSTR text, int x, int y, DWORD style) {
    RECT r = Pixels(RECT{x, y, x + kButtonWidth, y + kButtonHeight});
    CreateWindowExW(0, u"Button", text, WS_CHILD | WS_TABSTOP | style, r.left, r.top,
                    r.right - r.left, r.bottom - r.top, frame,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// The page area and the client size, in dialog units, for pages of this size.
struct Layout {
    RECT page;
    SIZE client;
};

// A wizard's page starts at 0,0, and its width is at least three buttons, two gaps and two margins
// (176). A normal sheet insets the page by margin plus tab inset. A 100 by 50 page gives left 11,
// top 25, client width 122 and client height 25 + 50 + 4 + 14 + 14 = 107.
Layout LayOut(bool wizard, SIZE page) {
    if (wizard) {
        LONG width = std::max<LONG>(page.cx, 3 * kButtonWidth + 2 * kButtonGap + 2 * kMargin);
        return {RECT{0, 0, page.cx, page.cy}, SIZE{width, page.cy + 2 * kMargin + kButtonHeight}};
    }
    LONG left = kMargin + kTabInset;
    LONG top = kMargin + kTabRow + kTabInset;
    LONG width = page.cx + 2 * left;
    return {RECT{left, top, left + page.cx, top + page.cy},
            SIZE{width, top + page.cy + kTabInset + 2 * kMargin + kButtonHeight}};
}

// Makes the frame with its buttons and tabs, hidden, its owner `owner`.
HWND MakeFrame(Sheet& sheet, const PROPSHEETHEADERW& header, const std::u16string& caption,
               HWND owner) {
    // Width and height are maximised separately across all templates. LivePage cannot fail here
    // because PagesOf kept only live pages.
    SIZE largest = kSmallestPage;
    for (const auto& entry : sheet.pages) {
        SIZE units = PageUnits(*LivePage(entry.handle));
        largest = SIZE{std::max(largest.cx, units.cx), std::max(largest.cy, units.cy)};
    }
    Layout layout = LayOut(sheet.wizard, largest);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT client = Pixels(RECT{0, 0, layout.client.cx, layout.client.cy});
    RECT r = client;
    // Grows the client rectangle to the window rectangle for this style, so the client area
    // matches the layout exactly.
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    HWND frame =
        CreateWindowExW(exStyle, WC_DIALOG, caption.c_str(), style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, owner, nullptr, header.hInstance, nullptr);
    if (!frame) return nullptr;
    sheet.frame = frame;
    sheet.pageArea = Pixels(layout.page);
    user::AddDialog(frame, user::DialogState{false, caption});
    {
        std::lock_guard lock(sheetsMutex);
        sheets[frame] = &sheet;
    }
    // Every button shares one row above the bottom margin. x is the rightmost slot, and each step
    // moves one button width plus a gap to the left.
    LONG y = layout.client.cy - kMargin - kButtonHeight;
    LONG x = layout.client.cx - kMargin - kButtonWidth;  // the rightmost button
    const LONG step = kButtonWidth + kButtonGap;
    if (sheet.wizard) {
        // Back sits two slots left of Cancel. Next and Finish share the slot beside Cancel, and
        // Finish is created without WS_VISIBLE.
        AddButton(frame, ID_WIZBACK, u"< Back", x - step - kButtonWidth, y, WS_VISIBLE);
        AddButton(frame, ID_WIZNEXT, u"Next >", x - step, y, WS_VISIBLE | BS_DEFPUSHBUTTON);
        AddButton(frame, ID_WIZFINISH, u"Finish", x - step, y, 0);
        AddButton(frame, IDCANCEL, u"Cancel", x, y, WS_VISIBLE);
        // The wizard opens with Back and Next enabled.
        SetWizardButtons(sheet, PSWIZB_BACK | PSWIZB_NEXT);
        return frame;
    }
    // The tab control spans margin to margin across and reaches just below the page area, so pages
    // sit inside it.
    RECT tabs =
        Pixels(RECT{kMargin, kMargin, layout.client.cx - kMargin, layout.page.bottom + kTabInset});
    sheet.tabs =
        CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, tabs.left,
                        tabs.top, tabs.right - tabs.left, tabs.bottom - tabs.top, frame,
                        reinterpret_cast<HMENU>(kTabControlId), nullptr, nullptr);
    for (size_t i = 0; i < sheet.pages.size(); ++i) {
        std::u16string text = PageTitle(*LivePage(sheet.pages[i].handle));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        // One tab per page, in page order. The text buffer stays alive through the synchronous
        // SendMessageW.
        SendMessageW(sheet.tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // Apply exists unless PSH_NOAPPLYNOW is set, and it starts disabled until a page sends
    // PSM_CHANGED. When present it takes the rightmost slot and pushes Cancel and OK one step
    // left.
    bool apply = !(header.dwFlags & PSH_NOAPPLYNOW);
    if (apply) AddButton(frame, ID_APPLY_NOW, u"Apply", x, y, WS_VISIBLE | WS_DISABLED);
    if (apply) x -= step;
    AddButton(frame, IDCANCEL, u"Cancel", x, y, WS_VISIBLE);
    AddButton(frame, IDOK, u"OK", x - step, y, WS_VISIBLE | BS_DEFPUSHBUTTON);
    return frame;
}

// A click on one of the frame's buttons, or its command from the keyboard or PSM_PRESSBUTTON;
// a disabled button does nothing, and nothing does once the sheet has ended.
void Command(Sheet& sheet, int id) {
    // The check goes by the child window itself. An id with no button, such as OK in a wizard or
    // Apply under PSH_NOAPPLYNOW, does nothing.
    HWND button = GetDlgItem(sheet.frame, id);
    if (!button || !IsWindowEnabled(button) || SheetEnded(sheet)) return;
    switch (id) {
        case IDOK:
            return Apply(sheet, true);
        case ID_APPLY_NOW:
            return Apply(sheet, false);
        case IDCANCEL:
            return Cancel(sheet, false);
        case ID_WIZBACK:
            return WizardBack(sheet);
        case ID_WIZNEXT:
            return WizardNext(sheet);
        case ID_WIZFINISH:
            return WizardFinish(sheet);
        default:
            return;
    }
}

int ButtonOf(WPARAM button) {
    // Indexed in PSBTN_ order from Back (0) to Cancel (5); any other value gives 0 and presses
    // nothing.
    static const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL};
    return button < std::size(ids) ? ids[button] : 0;
}

int IndexOfWindow(const Sheet& sheet, HWND window) {
    // A null window matches nothing, although entries whose page was never made also hold null.
    for (size_t i = 0; window && i < sheet.pages.size(); ++i)
        if (sheet.pages[i].window == window) return static_cast<int>(i);
    return -1;
}

int IndexOfPage(const Sheet& sheet, HPROPSHEETPAGE page) {
    for (size_t i = 0; i < sheet.pages.size(); ++i)
        if (sheet.pages[i].handle == page) return static_cast<int>(i);
    return -1;
}

void Changed(Sheet& sheet, HWND page, bool changed) {
    // Apply is enabled while any page has a pending change. A repeated PSM_CHANGED from the same
    // page counts once, and PSM_UNCHANGED from a page not in the set changes nothing.
    if (changed)
        sheet.changed.insert(page);
    else
        sheet.changed.erase(page);
    EnableWindow(GetDlgItem(sheet.frame, ID_APPLY_NOW), !sheet.changed.empty());
}

LRESULT QuerySiblings(Sheet& sheet, WPARAM wParam, LPARAM lParam) {
    // Pages that were never created are skipped. The first nonzero answer stops the walk and is
    // returned; 0 means no page answered.
    for (const auto& entry : sheet.pages)
        if (entry.window)
            if (LRESULT answer = SendMessageW(entry.window, PSM_QUERYSIBLINGS, wParam, lParam))
                return answer;
    return 0;
}

// A tab clicked: the page shown is asked to let go (TCN_SELCHANGING), then the page of the tab
// is entered (TCN_SELCHANGE).
INT_PTR TabNotice(Sheet& sheet, const NMHDR& notice) {
    if (notice.code == TCN_SELCHANGING)
        return Answer(sheet.frame, NotifyPage(sheet, sheet.current, PSN_KILLACTIVE) != 0);
    if (notice.code == TCN_SELCHANGE) {
        int to = static_cast<int>(SendMessageW(sheet.tabs, TCM_GETCURSEL, 0, 0));
        // The direction follows the user's move, so a page answering -1 to PSN_SETACTIVE is
        // skipped the same way.
        ActivatePage(sheet, to, to > sheet.current ? 1 : -1);
        return Answer(sheet.frame, 0);
    }
    return FALSE;
}

INT_PTR CALLBACK FrameProcedure(HWND frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    Sheet* sheet = SheetOf(frame);
    // Before MakeFrame registers the frame and after WM_NCDESTROY there is no sheet, so FALSE
    // leaves the message to default dialog handling.
    if (!sheet) return FALSE;
    Sheet& s = *sheet;
    switch (msg) {
        case WM_COMMAND:
            // Only button clicks act; other command codes are still reported as handled.
            if (HIWORD(wParam) == BN_CLICKED) Command(s, LOWORD(wParam));
            return TRUE;
        case WM_NOTIFY: {
            auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            return notice && notice->hwndFrom == s.tabs ? TabNotice(s, *notice) : FALSE;
        }
        case PSM_SETCURSEL: {
            // A page handle in lParam takes precedence over the index in wParam. An unknown handle
            // becomes -1, which ChangePage refuses.
            int to = lParam ? IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam))
                            : static_cast<int>(wParam);
            return Answer(frame, ChangePage(s, to, to > s.current ? 1 : -1));
        }
        case PSM_CHANGED:
        case PSM_UNCHANGED:
            // wParam names the page window whose pending-change state is being set.
            Changed(s, reinterpret_cast<HWND>(wParam), msg == PSM_CHANGED);
            return Answer(frame, 0);
        case PSM_RESTARTWINDOWS:
            // Restart requests accumulate as bits, and SavedResult returns them in place of 1.
            s.restart |= ID_PSRESTARTWINDOWS;
            return Answer(frame, 0);
        case PSM_REBOOTSYSTEM:
            s.restart |= ID_PSREBOOTSYSTEM;
            return Answer(frame, 0);
        case PSM_CANCELTOCLOSE:
            // What is done can no longer be cancelled: Cancel is disabled, and a sheet's OK
            // reads "Close" (a wizard has no OK; its Finish ends it).
            EnableWindow(GetDlgItem(frame, IDCANCEL), FALSE);
            if (!s.wizard) SetDlgItemTextW(frame, IDOK, u"Close");
            return Answer(frame, 0);
        case PSM_QUERYSIBLINGS:
            return Answer(frame, QuerySiblings(s, wParam, lParam));
        case PSM_SETWIZBUTTONS:
            if (s.wizard) SetWizardButtons(s, static_cast<DWORD>(lParam));
            return Answer(frame, 0);
        case PSM_PRESSBUTTON:
            // The click is posted rather than sent, so it runs from the loop after the page's own
            // handler has returned.
            if (int id = ButtonOf(wParam))
                PostMessageW(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(frame, id)));
            return Answer(frame, 0);
        case PSM_SETTITLEW:
            // wParam carries the title style (PSH_PROPTITLE), and lParam carries a string or a
            // string id of the sheet's instance.
            SetWindowTextW(frame, Title(s.instance, static_cast<DWORD>(wParam),
                                        reinterpret_cast<LPCWSTR>(lParam))
                                      .c_str());
            return Answer(frame, 0);
        case PSM_GETTABCONTROL:
            return Answer(frame, reinterpret_cast<LRESULT>(s.tabs));
        case PSM_GETCURRENTPAGEHWND:
            // current is -1 until a page has been entered.
            return Answer(frame, s.current < 0
                                     ? 0
                                     : reinterpret_cast<LRESULT>(
                                           s.pages[static_cast<size_t>(s.current)].window));
        case PSM_HWNDTOINDEX:
            return Answer(frame, IndexOfWindow(s, reinterpret_cast<HWND>(wParam)));
        case PSM_INDEXTOHWND:
            return Answer(frame, wParam < s.pages.size()
                                     ? reinterpret_cast<LRESULT>(s.pages[wParam].window)
                                     : 0);
        case PSM_PAGETOINDEX:
            return Answer(frame, IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam)));
        case PSM_INDEXTOPAGE:
            return Answer(frame, wParam < s.pages.size()
                                     ? reinterpret_cast<LRESULT>(s.pages[wParam].handle)
                                     : 0);
        case WM_NCDESTROY: {
            std::lock_guard lock(sheetsMutex);
            // Removes the frame so it can no longer be looked up once its window is gone.
            sheets.erase(frame);
            return FALSE;
        }
        default:
            return FALSE;
    }
}

// The handles of the header's pages: the ones given, or pages made from the records that follow
// one another (each as long as its dwSize). Those that are no live page are left out and
// counted in `bad`.
std::vector<HPROPSHEETPAGE> PagesOf(const PROPSHEETHEADERW& header, size_t& bad) {
    std::vector<HPROPSHEETPAGE> pages;
    // Caller records are stepped by their own dwSize, since each may carry extra bytes after the
    // PROPSHEETPAGEW fields.
    auto* record = reinterpret_cast<const BYTE*>(header.ppsp);
    for (UINT i = 0; i < header.nPages; ++i) {
        HPROPSHEETPAGE page = nullptr;
        if (header.dwFlags & PSH_PROPSHEETPAGE) {
            auto* given = reinterpret_cast<LPCPROPSHEETPAGEW>(record);
            page = CreatePropertySheetPageW(given);
            if (!page) {
                // With five records and the third failing, bad grows by 3.
                bad += header.nPages - i;  // the next record cannot be found without this one
                break;
            }
            record += given->dwSize;
        } else {
            // A null phpage makes every page count as bad.
            page = header.phpage ? header.phpage[i] : nullptr;
        }
        if (LivePage(page))
            pages.push_back(page);
        else
            ++bad;
    }
    return pages;
}

INT_PTR Fail(const std::vector<HPROPSHEETPAGE>& pages, DWORD error) {
    // Every collected page is destroyed, whether it was made here or given, because the sheet owns
    // them all from the call on.
    for (HPROPSHEETPAGE page : pages) DestroyPropertySheetPage(page);
    SetLastError(error);
    return -1;
}

INT_PTR Run(const PROPSHEETHEADERW& header) {
    size_t bad = 0;
    auto pages = PagesOf(header, bad);
    // One bad handle fails the whole call before any frame exists. No pages, or a modeless
    // request, fail with ERROR_INVALID_PARAMETER.
    if (bad) return Fail(pages, ERROR_INVALID_HANDLE);
    if (pages.empty() || (header.dwFlags & PSH_MODELESS))
        return Fail(pages, ERROR_INVALID_PARAMETER);
    Sheet sheet;
    sheet.instance = header.hInstance;
    sheet.wizard = header.dwFlags & PSH_WIZARD;
    for (HPROPSHEETPAGE page : pages) sheet.pages.push_back(SheetEntry{page});
    std::u16string caption = Title(header.hInstance, header.dwFlags, header.pszCaption);
    // The owner is the top-level window of hwndParent, not hwndParent itself.
    HWND owner = header.hwndParent ? GetAncestor(header.hwndParent, GA_ROOT) : nullptr;
    HWND frame = MakeFrame(sheet, header, caption, owner);
    if (!frame) return Fail(pages, GetLastError());
    // The dialog procedure is installed only after the frame, buttons and tabs exist, so their
    // creation messages do not reach FrameProcedure.
    SetWindowLongPtrW(frame, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(FrameProcedure));
    if ((header.dwFlags & PSH_USECALLBACK) && header.pfnCallback)
        header.pfnCallback(frame, PSCB_INITIALIZED, 0);
    // An out-of-range start page falls back to the first page.
    UINT start = header.nStartPage < pages.size() ? header.nStartPage : 0;
    ActivatePage(sheet, static_cast<int>(start), 1);
    // When no page was entered and nothing ended the sheet, the last error is read before
    // DestroyWindow can overwrite it.
    if (sheet.current < 0 && !SheetEnded(sheet)) {
        DWORD error = GetLastError();
        DestroyWindow(frame);
        return Fail(pages, error);
    }
    // EnableWindow returns nonzero when the owner was already disabled. disabled is therefore true
    // only when this call disabled it, and only then is the owner re-enabled.
    bool disabled = owner && !EnableWindow(owner, FALSE);
    // A page may end the sheet during its first PSN_SETACTIVE, and then the frame is never shown.
    if (!SheetEnded(sheet)) ShowWindow(frame, SW_SHOW);
    scripted::RunModalLoop(
        sheet.wizard ? control::ModalKind::kWizard : control::ModalKind::kPropertySheet, caption,
        frame, [&] { return SheetEnded(sheet); }, [&] { Cancel(sheet, true); });
    // The result is read before the frame is destroyed, since SheetResult can fall back on the
    // frame's dialog record.
    INT_PTR result = SheetResult(sheet);
    if (disabled) EnableWindow(owner, TRUE);
    ShowWindow(frame, SW_HIDE);
    HWND focus = GetFocus();
    // Focus moves to the owner before the frame is destroyed, but only when it sits on the frame
    // or one of its children.
    if (focus && (focus == frame || IsChild(frame, focus))) SetFocus(owner);
    DestroyWindow(frame);
    // The pages are destroyed only after the frame, which is the parent of their windows.
    for (HPROPSHEETPAGE page : pages) DestroyPropertySheetPage(page);
    return result;
}

}  // namespace
}  // namespace winplat::comctl

WINPLAT_API INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW lppsph) {
    // Headers shorter than the first published layout are refused before any field past it is
    // read.
    if (!lppsph || lppsph->dwSize < PROPSHEETHEADERW_V1_SIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return winplat::comctl::Run(*lppsph);
}
