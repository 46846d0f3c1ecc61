/*
 * Builds the page header by looking the paper id up in a fixed table for its line length, line
 * count and size code. An unknown id falls back to a default row. The copy count and the page
 * settings then go into single bytes or little-endian words.
 */
#include "PageHeader.h"

#include <cstring>

namespace render {
namespace {

struct PaperLines {
    LONG paperId;
    WORD lineLength;
    WORD lineCount;
    BYTE sizeCode;
};

// What the printer is told of each paper it knows; any other id gets the last row.
constexpr PaperLines kPaperLines[] = {
    {276, 1680, 1050, 0x01}, {278, 1548, 2140, 0x03}, {279, 1844, 2434, 0x06},
    {281, 1844, 2492, 0x06}, {283, 1844, 634, 0x07},  {285, 1844, 2740, 0x05},
    {286, 1100, 744, 0x10},  {287, 1100, 732, 0x11},  {288, 1100, 720, 0x12},
    {289, 1100, 708, 0x13},  {290, 1100, 696, 0x14},  {291, 1100, 684, 0x15},
};
constexpr PaperLines kOtherPaper = {0, 1844, 1240, 0x00};

// A linear search in which the first matching id wins; null means that the paper is unknown.
const PaperLines* FindPaperLines(LONG paperId) {
    for (const PaperLines& row : kPaperLines)
        if (row.paperId == paperId) return &row;
    return nullptr;
}

// Low byte first: 1844 (0x0734) is written as 0x34, 0x07.
void PutWord(BYTE* at, WORD value) {
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>(value >> 8);
}

}  // namespace

void BuildPageHeader(const PageHeaderValues& v, BYTE (&header)[kPageHeaderSize]) {
    // Bytes 16, 17 and 21 are never set and so stay zero.
    std::memset(header, 0, sizeof header);
    const PaperLines* known = FindPaperLines(v.paperId);
    const PaperLines& paper = known ? *known : kOtherPaper;
    header[0] = 0x01;
    header[1] = 0x40;
    header[2] = 0x12;
    header[3] = 0x00;
    header[4] = 0x01;
    // Only the low 16 bits are kept: a count of 65537 is sent as 1.
    PutWord(header + 5, static_cast<WORD>(v.copyCount & 0xFFFF));
    PutWord(header + 7, paper.lineLength);
    PutWord(header + 9, paper.lineCount);
    header[11] = paper.sizeCode;
    header[12] = static_cast<BYTE>(v.density & 0xFF);
    header[13] = static_cast<BYTE>(v.tone & 0xFF);
    // Any nonzero value becomes 100; only 0 gives 0.
    header[14] = v.trailEdgeCorrection != 0 ? 100 : 0;
    // Only exactly 1 gives 1; any other value, including 2, gives 0.
    header[15] = v.rotate180 == 1 ? 1 : 0;
    // The flag is inverted: exactly 1 gives 0, and every other value, 0 included, gives 1.
    header[18] = v.paperCut != 1 ? 1 : 0;
    // Marks whether the fallback row was used: 0 for a known id, 2 otherwise.
    header[19] = known ? 0 : 2;
    header[20] = v.paperId == 281 ? 2 : 0;
}

}  // namespace render
