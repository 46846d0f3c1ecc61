// What the wizard's tests share: the program's application object, the wizard library loaded
// from a disc's Setup folder as the resource module (its templates, strings and logo), scripted
// message boxes, and a modal scene in which every loop needs a script and a test leaves no
// window behind.
#pragma once

#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <winplat/control/messages.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <mutex>
#include <vector>

#include "KVSetupApp.h"
#include "setup_disc.h"

namespace setup_test {

// Expects a wizard page to read as its templates lay it out: the page in its template's 9-point
// Arial (Liberation Sans), the controls `pageFont` names in the 12-unit "MS UI Gothic" page font
// (IPAPGothic), every other control in the page's font, every caption within its control; saves
// the page's picture as `picture`.
void ExpectPageReadable(HWND page, std::initializer_list<int> pageFont, const std::string& picture);

// Saves a whole sheet's picture as `picture`, where a person can look at it.
void SavePictureOf(HWND sheet, const std::string& picture);

// The text of a dialog's control.
std::u16string ItemText(HWND dialog, int id);
// The texts of the message boxes shown since the last look, each with its style; beeps left out.
std::vector<std::pair<std::u16string, UINT>> ShownBoxes();

// Message boxes answered from a queue (IDOK when it runs dry); the platform records them
// (winplat::control::TakeShownMessages).
class MessageAnswers {
  public:
    void Queue(std::vector<int> answers);
    int Answer(const winplat::control::ShownMessage& message);

  private:
    std::mutex mutex_;
    std::deque<int> answers_;
};

class WizardTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    SetupDisc disc_{"KVSETUPW64.dll"};
    winplat::control::ModalScene scene_;
    MessageAnswers answers_;
    winplat::control::MessageScene messages_{
        [this](const winplat::control::ShownMessage& m) { return answers_.Answer(m); }};
};

}  // namespace setup_test
