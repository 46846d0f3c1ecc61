/*
 * Holds helpers shared by the wizard tests: page font checks, picture saving, control text
 * reading, and a queue of scripted message box answers. The fixture's MessageScene consults that
 * queue through its callback. SetUp points MFC's resources at the wizard library. TearDown checks
 * that no window and no modal-scene failure is left, then unsets the resources.
 */
#include "wizard_fixture.h"

#include <winplat/control/windows.h>

#include <algorithm>

#include "window_reading.h"

// Defined at namespace scope so that it exists before any test runs.
setup::CKVSetupApp testApplication;

namespace setup_test {

void ExpectPageReadable(HWND page, std::initializer_list<int> pageFont,
                        const std::string& picture) {
    reading_test::ExpectReadable(page, {u"Arial", "Liberation Sans", -12, picture});
    for (int id : pageFont) {
        reading_test::FontSeen font = reading_test::FontOf(GetDlgItem(page, id));
        EXPECT_EQ(font.face, u"MS UI Gothic") << picture << " " << id;
        EXPECT_EQ(font.family, "IPAPGothic") << picture << " " << id;
        EXPECT_EQ(font.height, 12) << picture << " " << id;
    }
    // Fonts are compared by handle, so a control with an equal but separate font fails the check
    // below.
    auto pageFontOf = SendMessageW(page, WM_GETFONT, 0, 0);
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        if (std::find(pageFont.begin(), pageFont.end(), id) == pageFont.end()) {
            EXPECT_EQ(SendMessageW(c, WM_GETFONT, 0, 0), pageFontOf) << picture << " " << id;
        }
    }
}

void SavePictureOf(HWND sheet, const std::string& picture) {
    EXPECT_FALSE(reading_test::SavePicture(sheet, picture).empty()) << picture;
}

std::u16string ItemText(HWND dialog, int id) {
    // The buffer is zeroed so that a control which yields nothing reads as empty; longer text is
    // cut to 1023 characters.
    WCHAR text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

std::vector<std::pair<std::u16string, UINT>> ShownBoxes() {
    std::vector<std::pair<std::u16string, UINT>> boxes;
    // Taking the messages empties the record, beeps included, so the next call sees only later
    // messages.
    for (const auto& m : winplat::control::TakeShownMessages())
        if (m.road == winplat::control::MessageRoad::kMessageBox)
            boxes.emplace_back(m.text, m.style);
    return boxes;
}

void MessageAnswers::Queue(std::vector<int> answers) {
    std::lock_guard lock(mutex_);
    // Replaces any answers still left from an earlier Queue.
    answers_.assign(answers.begin(), answers.end());
}

int MessageAnswers::Answer(const winplat::control::ShownMessage& message) {
    // Messages other than boxes, such as beeps, get 0 and consume no queued answer.
    if (message.road != winplat::control::MessageRoad::kMessageBox) return 0;
    std::lock_guard lock(mutex_);
    if (answers_.empty()) return IDOK;
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void WizardTest::SetUp() {
    ASSERT_TRUE(disc_.Loaded());
    // MFC then loads dialog templates and strings from the wizard library rather than from the
    // test program.
    AfxSetResourceHandle(disc_.Module());
}

void WizardTest::TearDown() {
    EXPECT_TRUE(winplat::control::LiveWindows().empty());
    EXPECT_TRUE(scene_.Failures().empty());
    AfxSetResourceHandle(nullptr);
}

}  // namespace setup_test
