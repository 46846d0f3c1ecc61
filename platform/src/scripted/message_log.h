// The log of the messages shown in a process, for a test that started it: when the environment
// names a file in WINPLAT_MESSAGE_LOG, each message box and beep is appended there as one line,
// so that the boxes of a program in another process can be read back in order.
#pragma once

#include <winplat/control/messages.h>

namespace winplat::scripted {

void AppendToMessageLog(const control::ShownMessage& message);
std::vector<control::LoggedMessage> ReadMessageLog(const std::string& hostPath);

}  // namespace winplat::scripted
