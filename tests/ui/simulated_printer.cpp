/*
 * Installs the monitored printer on kPort with its query log kept, and clears the shared status
 * values before each test. State loads the simulated printer's saved state, Change loads, edits
 * and saves it back, and TakeQueries drains the query log.
 */
#include "simulated_printer.h"

#include <SimulatedPrinterSetup.h>

#include "status/StatusValues.h"

namespace ui_test {

SimulatedPrinterTest::SimulatedPrinterTest() {
    monitor::InstallMonitoredPrinter(kMonitoredPrinter, kPort, XV20P_MODULE_DIR);
    monitor::KeepQueryLog(kPort);
    // What earlier tests of the process learned is not this printer's.
    ui::StatusValues& values = ui::GetStatusValues();
    for (ui::SharedValue* v :
         {&values.firmwareMain, &values.firmwareTable, &values.natureMode, &values.printCount,
          &values.density, &values.tone, &values.topOffset, &values.trailEdge})
        v->Set(std::nullopt);
}

monitor::SimulatedPrinter SimulatedPrinterTest::State() const {
    return monitor::LoadSimulatedPrinter(kPort);
}

void SimulatedPrinterTest::Change(const std::function<void(monitor::SimulatedPrinter&)>& change) {
    // The whole state is loaded first, so any field the change leaves alone is saved back as it
    // was.
    monitor::SimulatedPrinter printer = State();
    change(printer);
    ASSERT_TRUE(monitor::SaveSimulatedPrinter(kPort, printer));
}

std::vector<std::u16string> SimulatedPrinterTest::TakeQueries() {
    return monitor::TakeQueryLog(kPort);
}

}  // namespace ui_test
