/*
 * Sets up and tears down the environment the dialog tests run in, and gives them file and control
 * helpers. Members are built in declaration order, so the sandbox (when owned) exists before the
 * fake bindings, the resource table under kDialogInstance and the message scene. The constructor
 * then makes that instance the module's own and discards recorded file chooser calls, and the
 * destructor undoes both.
 */
#include "dialog_scene.h"

#include <winplat/paths.h>
#include <winplat/strings.h>

#include <fstream>
#include <iterator>

#include "ModuleDirectory.h"
#include "fake_profiles.h"
#include "fake_resize.h"

// The module's resource table, built into this program.
extern "C" const WINPLAT_RESOURCE winplat_resources[];

namespace filter_test {

DialogScene::DialogScene(bool ownSandbox)
    : box(ownSandbox ? std::make_optional<winplat::control::Sandbox>() : std::nullopt),
      resize(FakeResizeBinding()),
      profiles(FakeProfileBinding()),
      resources(kDialogInstance, winplat_resources, nullptr),
      messages([](const winplat::control::ShownMessage& m) {
          return winplat::control::DefaultButton(m.style);
      }) {
    filter::SetModuleInstance(kDialogInstance);
    // Draining the record here means a test sees only the chooser calls made during its own scene.
    winplat::control::TakeFileChooserCalls();
}

DialogScene::~DialogScene() {
    filter::SetModuleInstance(nullptr);
    // The record is drained again so that calls left unread do not reach the next scene.
    winplat::control::TakeFileChooserCalls();
}

std::string DialogScene::Host(const char* windowsPath) {
    // A path that the current sandbox cannot map becomes an empty string.
    return winplat::MapPath(winplat::FromUtf8(windowsPath)).value_or("");
}

void DialogScene::Store(const char* windowsPath, const std::vector<uint8_t>& bytes) const {
    std::ofstream(Host(windowsPath), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> DialogScene::Stored(const char* windowsPath) const {
    std::ifstream in(Host(windowsPath), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> DialogScene::Messages() {
    std::vector<std::string> shown;
    // TakeShownMessages empties the record, which is what limits the result to boxes shown since
    // the previous call.
    for (const auto& m : winplat::control::TakeShownMessages())
        shown.push_back(winplat::ToUtf8(m.caption) + ": " + winplat::ToUtf8(m.text));
    return shown;
}

std::string Text(HWND dialog, int id) {
    // Text longer than 299 characters comes back cut off, since GetDlgItemTextA truncates to the
    // buffer.
    char text[300] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

}  // namespace filter_test
