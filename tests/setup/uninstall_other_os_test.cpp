// The uninstall engine's removal of a model's drivers for other Windows versions ([ShareOS] and
// [Share64OS]): which variants each running OS removes, the model's row in another OS's list
// found by its entry number, a model that OS does not list skipped, and the description read
// again for the running OS after each variant, a cancelled one too.
#include <SupportLibraryControl.h>

#include <winplat/strings.h>

#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "resources/UninstallResources.h"
#include "uninstall_engine_fixture.h"

namespace setup_test {
namespace {

using namespace winplat::control;
using A = std::vector<std::optional<std::u16string>>;

// Three models; only "Brelk C" (the third row here, the second of Win7's list) has drivers for
// other versions: Win7 (OS2), XP (OS3, which XP's list does not use: OS4 names XP last), VISTA64
// (OS5) and Win764 (OS6). Its port monitor has other files on Win7.
const char kDescription[] =
    "[Information]\n"
    "Products=Brelk XV20P\n"
    "[OS]\n"
    "Entry=6\n"
    "OS1=Win1064, Win10, 2003, NT\n"
    "OS2=Win7\n"
    "OS3=XP\n"
    "OS4=XP\n"
    "OS5=VISTA64\n"
    "OS6=Win764\n"
    "[ShareOS]\n"
    "VER0=OS2\n"
    "VER2=OS3\n"
    "VER3=OS5\n"
    "[Share64OS]\n"
    "VER3=OS6\n"
    "[DiskInfo]\n"
    "Entry=1\n"
    "1=Disc 1,\n"
    "[PortMonitor]\n"
    "Entry=1\n"
    "Name1=C Port, PM_C\n"
    "[PM_C]\n"
    "OS1=PM_C_64, 1:Port\n"
    "OS2=PM_C_7, 1:Port7\n"
    "[PM_C_64]\n"
    "PortMonFile=cport.dll\n"
    "[PM_C_7]\n"
    "PortMonFile=cport7.dll\n"
    "[PrinterDriver]\n"
    "Entry=3\n"
    "Name1=Brelk A, DRV_A\n"
    "Name2=Brelk B, DRV_B\n"
    "Name3=Brelk C, DRV_C, 1\n"
    "[DRV_A]\n"
    "OS1=DRV_A_64, 1:A\n"
    "[DRV_A_64]\n"
    "DriverFile=a.dll\n"
    "[DRV_B]\n"
    "OS1=DRV_B_64, 1:B\n"
    "OS2=DRV_B_7, 1:B7\n"
    "[DRV_B_64]\n"
    "DriverFile=b.dll\n"
    "[DRV_B_7]\n"
    "DriverFile=b7.dll\n"
    "[DRV_C]\n"
    "OS1=DRV_C_64, 1:C\n"
    "OS2=DRV_C_7, 1:C7\n"
    "OS3=DRV_C_XP, 1:CXP\n"
    "OS5=DRV_C_V64, 1:CV64\n"
    "OS6=DRV_C_W764, 1:CW764\n"
    "[DRV_C_64]\n"
    "DriverFile=c.dll\n"
    "LangMonName=C Language\n"
    "HardwareID=USBPRINT\\BrelkC\n"
    "[DRV_C_7]\n"
    "DriverFile=c7.dll\n"
    "LangMonName=C7 Language\n"
    "[DRV_C_XP]\n"
    "DriverFile=cxp.dll\n"
    "[DRV_C_V64]\n"
    "DriverFile=cv64.dll\n"
    "[DRV_C_W764]\n"
    "DriverFile=cw764.dll\n";

constexpr int kModelC = 2;

class UninstallOtherOs : public UninstallEngine {
  protected:
    // Reads the description as the wizard does on the OS of `osCode`.
    void RunOn(int32_t osCode) {
        kvpssup::Machine machine = kvpssup::CurrentMachine();
        machine.osCode = osCode;
        kvpssup::SetMachine(machine);
        Describe(kDescription);
    }
    static void ChooseModelC(HWND page) { Choose(page, setup::kUninstallModelList, kModelC); }
    // Each driver removal: the model, its source folder, driver file, language monitor and
    // hardware ID slots, and the OS major code (times 256).
    static std::vector<A> DriverRemovals() {
        std::vector<A> removals;
        for (const auto& call : ArgumentsOf(12))
            removals.push_back(
                {call.at(0), call.at(1), call.at(2), call.at(11), call.at(19), call.at(24)});
        return removals;
    }
};

// A removal of Brelk C's driver from its folder: on the running OS (major 0) with the
// language monitor and hardware ID, for another OS without them.
A Removal(const char16_t* folder, const char16_t* file, int osMajor = 0) {
    const bool running = osMajor == 0;
    return {u"Brelk C",
            std::u16string(u"C:\\Disc\\Setup\\") + folder + u"\\",
            file,
            running ? A::value_type(u"C Language") : std::nullopt,
            running ? A::value_type(u"USBPRINT\\BrelkC") : std::nullopt,
            winplat::FromUtf8(std::to_string(osMajor * 256))};
}

// The variants each OS removes: none on 2003, the NT one on NT, three on the others, the last
// from [Share64OS] on the 32-bit ones. XP's list does not hold the model: it is skipped. The
// port monitor is then removed with the running OS's files.
TEST_F(UninstallOtherOs, EachOsRemovesItsVariantsFromTheOtherOsRow) {
    struct Case {
        const char* name;
        int32_t osCode;
        std::vector<A> removals;
    };
    const Case cases[] = {
        {"Win1064",
         0x1800,
         {Removal(u"C", u"c.dll"), Removal(u"C7", u"c7.dll", 14),
          Removal(u"CV64", u"cv64.dll", 11)}},
        {"Win10",
         0x1700,
         {Removal(u"C", u"c.dll"), Removal(u"C7", u"c7.dll", 14),
          Removal(u"CW764", u"cw764.dll", 15)}},
        {"2003", 0x0700, {Removal(u"C", u"c.dll")}},
        {"NT", 0x0400, {Removal(u"C", u"c.dll"), Removal(u"C7", u"c7.dll", 14)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOn(c.osCode);
        std::u16string status;
        EXPECT_EQ(Uninstall({}, status, nullptr, &ChooseModelC), 1);
        EXPECT_EQ(status, kUninstallCompleted);
        EXPECT_EQ(DriverRemovals(), c.removals);
        const auto monitors = ArgumentsOf(45);
        ASSERT_EQ(monitors.size(), 1u);
        EXPECT_EQ((A{monitors[0].at(0), monitors[0].at(1), monitors[0].at(2)}),
                  (A{u"C Port", u"C:\\Disc\\Setup\\Port\\", u"cport.dll"}));
        EXPECT_EQ(description_.osIndex, 1);
        EXPECT_EQ(setup::DriverEntryCount(description_), 3);
    }
}

// A cancel confirmed in the variant's step, after the description was read for Win7 (the
// spooler restart leaves time to press Cancel before that step checks): no variant is removed,
// the run finishes as cancelled, and the description is the running OS's again.
TEST_F(UninstallOtherOs, ACancelInTheVariantStepLeavesTheRunningOsDescription) {
    RunOn(kvpssup::kDefaultOsCode);
    answers_.Queue({IDYES});
    std::u16string status;
    EXPECT_EQ(Uninstall(
                  {{12, Result(0, 3001)}}, status,
                  [](HWND s) {
                      ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZNEXT); }));
                      auto answers = kvpssup::Answers();
                      answers[12] = Result(1);
                      kvpssup::SetAnswers(answers);
                      Click(CurrentPage(s), setup::kProgressFirstOption);
                      ASSERT_TRUE(WaitUntil(s, [&] {
                          if (Offered(s, ID_WIZNEXT)) PressNext(s);
                          return ItemText(CurrentPage(s), setup::kProgressStatus) ==
                                 u"Restarting print spooler service...";
                      }));
                      EXPECT_TRUE(PressCancel(s));
                  },
                  &ChooseModelC),
              1);
    EXPECT_EQ(status, kUninstallCancelled);
    EXPECT_EQ(ShownBoxes(),
              (std::vector<std::pair<std::u16string, UINT>>{
                  {u"Do you cancel uninstalling?", UINT(MB_YESNO | MB_ICONEXCLAMATION)}}));
    EXPECT_EQ(DriverRemovals(), (std::vector<A>{Removal(u"C", u"c.dll"), Removal(u"C", u"c.dll")}));
    EXPECT_TRUE(ArgumentsOf(45).empty());
    EXPECT_EQ(description_.osIndex, 1);
    EXPECT_EQ(setup::DriverEntryCount(description_), 3);
}

}  // namespace
}  // namespace setup_test
