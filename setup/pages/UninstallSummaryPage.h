// The uninstall wizard's summary page (1202): an owner-drawn list of what will be removed (each
// model, its printers, its port monitors and their ports), and Finish once no printer of the
// chosen models has jobs waiting.
#pragma once

#include <cstdint>

#include "pages/SetupPage.h"

namespace setup {

class CUWzSheet;

// The item data of one summary line: its kind (a label's string id, or 0 for an empty line) in
// the high 16 bits, an index in the low 16 bits.
using SummaryLine = uint32_t;
constexpr SummaryLine MakeSummaryLine(UINT kind, int index) {
    return (static_cast<uint32_t>(kind) << 16) | (static_cast<uint32_t>(index) & 0xFFFF);
}
constexpr UINT SummaryKind(SummaryLine line) {
    return line >> 16;
}
constexpr int SummaryIndex(SummaryLine line) {
    return static_cast<int>(line & 0xFFFF);
}

class CUWzCheck : public SetupPage {
  public:
    explicit CUWzCheck(CUWzSheet& sheet);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);

  private:
    void FillSummary();
    void AddLine(UINT kind, int index);
    void DrawSummaryLine(const DRAWITEMSTRUCT& item);
    // The label and value of a line, its model and monitor taken from the nearest model and
    // monitor lines above it, so that any line can be drawn alone.
    void DescribeLine(HWND list, UINT line, CString& label, CString& value);
    // The index of the nearest line of `kind` at or above `line`; -1 when there is none.
    int NearestAbove(HWND list, UINT line, UINT kind) const;
    // Whether a printer of a chosen model has jobs waiting.
    bool AnyPrinterBusy();

    CUWzSheet& sheet_;
    int32_t LabelWidth = 0;  // the label column's width, measured at the first draw
    DECLARE_MESSAGE_MAP()
};

}  // namespace setup
