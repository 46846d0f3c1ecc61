// Printing cards the way an application does, through the real rendering driver, colour filter
// module and libraries installed in a fresh sandbox: the fixture of the system tests.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <JobDevmode.h>

#include <string>
#include <vector>

namespace system_test {

inline constexpr char16_t kPrinter[] = u"Brelk XV20P";
inline constexpr size_t kHeader = 22;
inline constexpr size_t kPage = 5292022;

struct Block {
    RECT rect;
    COLORREF color;
};

// What a job left: whether its device context could be made, the job's state and output.
struct JobResult {
    bool dcCreated = false;
    winplat::control::JobState state = winplat::control::JobState::Printing;
    std::vector<BYTE> output;
};

class PrintCard : public ::testing::Test {
  protected:
    PrintCard();

    static void Install(const std::vector<std::string>& modules);
    static JobDevmode Devmode(LONG orientation, LONG zoom, LONG copies = 1,
                              LONG filterSettingsLength = 0);
    // Prints `pages` pages; each draws its blocks of colour.
    JobResult PrintJob(const JobDevmode& devmode, const std::vector<Block>& blocks, int pages = 1);
    // PrintJob with the application's DEVMODE, or none (null) as an application that leaves the
    // settings to the printer.
    JobResult PrintJob(const DEVMODEW* devmode, const std::vector<Block>& blocks, int pages = 1);
    // PrintJob for a job that must be printed: its output.
    std::vector<BYTE> Print(const JobDevmode& devmode, const std::vector<Block>& blocks,
                            int pages = 1);
    // The red, green and blue bytes of page pixel (x, y) in page `page` of the stream.
    static std::vector<BYTE> PagePixel(const std::vector<BYTE>& out, size_t page, int x, int y);

    winplat::control::Sandbox box;
    int surfaceWidth = 0, surfaceHeight = 0;
};

}  // namespace system_test
