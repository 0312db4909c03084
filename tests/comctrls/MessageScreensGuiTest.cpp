// The shared error, information and question screens: made by the screen
// manager from the sample pack's templates, their labels filled from the
// delegate a caller hands them, the question's answer labels only when
// given, the error's OK button following the delegate's flag, and OK and
// Cancel reaching the delegate.
#include "ComCtrlsGuiFixture.h"

#include "UI/plugins/comctrls/messages/ErrorScreen.h"
#include "UI/plugins/comctrls/messages/InformationScreen.h"
#include "UI/plugins/comctrls/messages/QuestionScreen.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/ScreenManager.h"

namespace {

using namespace UICommonCtrls;
using kxtest::ComCtrlsGuiTest;

// A caller's delegate: counts the answers instead of going back.
class Answers : public UIKit::IDelegate
{
public:
    // Neither override calls the base class, so a press changes nothing but the counter and the
    // screen stays usable for further checks.
    void doFlush() override { ++flushes; }
    void doRollback() override { ++rollbacks; }
    int flushes = 0;
    int rollbacks = 0;
};

class MessageScreensGuiTest : public ComCtrlsGuiTest
{
protected:
    // Null when the manager has no such screen or when it is of another class, so callers assert
    // on the result before using it.
    template <class T>
    T* Screen(const wchar_t* name)
    {
        return dynamic_cast<T*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(name));
    }
    // A missing control gives a marker text instead of an empty one. Without it, a check for an
    // empty label would also pass on a screen that lacks the label.
    static std::wstring Label(wxWindow* screen, const wchar_t* name)
    {
        UIKit::Control* control = UIKit::Util::FindControl<UIKit::Control>(screen, name, true);
        return control ? std::wstring(control->GetControlLabel()) : L"<missing>";
    }
    // Hands the click straight to the screen's event handler. ProcessEvent runs the handlers
    // before it returns, so the counters can be read on the next line without pumping events.
    static void Press(UIKit::ScreenCtrl* screen, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        screen->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(MessageScreensGuiTest, QuestionShowsTheTextsAndAnswerLabelsOnlyWhenGiven)
{
    auto* question = Screen<QuestionScreen>(L"UICommonCtrls::QuestionScreen");
    ASSERT_TRUE(question) << "the pack's template";
    Answers answers;
    answers.SetTitleText(L"Language");
    answers.SetMessageText(L"Restart now?");
    question->SetDelegate(&answers);
    EXPECT_EQ(L"Language", Label(question, L"TitleLabel"));
    EXPECT_EQ(L"Restart now?", Label(question, L"Status"));
    EXPECT_EQ(L"Yes", Label(question, L"OK")) << "empty answer texts keep the description's";
    EXPECT_EQ(L"No", Label(question, L"Cancel"));

    // The same screen gets a second delegate. Its first answer text replaces Yes, while the empty
    // second one leaves No in place, so each label is decided on its own.
    Answers labelled;
    labelled.SetButtonLabels(L"Restart", L"");
    question->SetDelegate(&labelled);
    EXPECT_EQ(L"Restart", Label(question, L"OK"));
    EXPECT_EQ(L"No", Label(question, L"Cancel"));

    Press(question, 8020);
    Press(question, 8021);
    EXPECT_EQ(1, labelled.flushes);
    EXPECT_EQ(1, labelled.rollbacks);
    // The first delegate was replaced before the presses and must not hear of them.
    EXPECT_EQ(0, answers.flushes);
}

// This description has no Status label and no Cancel button, so the message and the second answer
// text have nowhere to go and are skipped. The first answer text still finds its button under the
// name Apply.
TEST_F(MessageScreensGuiTest, QuestionWhoseConfirmButtonIsNamedApply)
{
    auto* question = Make<QuestionScreen>(R"(<Control class="UICommonCtrls::QuestionScreen" name="Q" bounds="0,0,300,200">
      <Control class="UIKit::StaticTextCtrl" name="TitleLabel" bounds="0,0,200,16"><Label></Label></Control>
      <Control class="UIKit::ButtonCtrl" name="Apply" bounds="0,100,80,20" id="ID_OK"><Label>LB_HOME</Label></Control>
    </Control>)");
    ASSERT_TRUE(question);
    Answers answers;
    answers.SetTitleText(L"Title");
    answers.SetMessageText(L"No label for me");
    answers.SetButtonLabels(L"Go", L"Stay");
    question->SetDelegate(&answers);
    EXPECT_EQ(L"Title", Label(question, L"TitleLabel"));
    EXPECT_EQ(L"Go", Label(question, L"Apply"));
}

TEST_F(MessageScreensGuiTest, ErrorOkButtonFollowsTheDelegatesFlag)
{
    auto* error = Screen<ErrorScreen>(L"UICommonCtrls::ErrorScreen");
    ASSERT_TRUE(error);
    UIKit::ButtonCtrl* ok = UIKit::Util::FindControl<UIKit::ButtonCtrl>(error, L"OK", true);
    ASSERT_TRUE(ok);
    // The hiding delegate goes first, so that the second one has to bring the button back rather
    // than find it still shown from the start.
    Answers hidden;
    hidden.SetMessageText(L"Wrong PIN");
    hidden.ShowOkButton(false);
    error->SetDelegate(&hidden);
    EXPECT_FALSE(ok->IsShown());
    EXPECT_EQ(L"Wrong PIN", Label(error, L"Status"));

    // The flag is left untouched here, which shows that the button is on by default. The message
    // is left empty too, and it must wipe the earlier "Wrong PIN": unlike empty answer texts, an
    // empty message is written to its label.
    Answers shown;
    shown.SetTitleText(L"Error");
    error->SetDelegate(&shown);
    EXPECT_TRUE(ok->IsShown());
    EXPECT_EQ(L"Error", Label(error, L"TitleLabel"));
    EXPECT_EQ(L"", Label(error, L"Status"));
}

TEST_F(MessageScreensGuiTest, NullDelegateKeepsTheTextsAndTheScreenAnswersItself)
{
    auto* information = Screen<InformationScreen>(L"UICommonCtrls::InformationScreen");
    ASSERT_TRUE(information);
    Answers answers;
    answers.SetTitleText(L"Kept");
    answers.SetMessageText(L"Kept too");
    information->SetDelegate(&answers);
    // Passing null does not leave the screen without a delegate: it becomes its own, while the
    // labels keep what the last caller wrote.
    information->SetDelegate(nullptr);
    EXPECT_EQ(L"Kept", Label(information, L"TitleLabel"));
    EXPECT_EQ(L"Kept too", Label(information, L"Status"));
    EXPECT_EQ(static_cast<UIKit::IDelegate*>(information), information->GetDelegate());
}

// Every text is set and the OK button is hidden, so each lookup of a child control is tried and
// finds nothing. Apart from the creation check there is no expectation: the test passes when none
// of these calls crashes.
TEST_F(MessageScreensGuiTest, ScreensWithoutTheirLabelsSkipTheTexts)
{
    for (const char* cls : {"ErrorScreen", "InformationScreen", "QuestionScreen"}) {
        auto* screen = Make<UIKit::ScreenCtrl>(std::string("<Control class=\"UICommonCtrls::") + cls +
                                               "\" name=\"Bare\" bounds=\"0,0,100,100\"/>");
        ASSERT_TRUE(screen) << cls;
        Answers answers;
        answers.SetTitleText(L"T");
        answers.SetMessageText(L"M");
        answers.SetButtonLabels(L"A", L"B");
        answers.ShowOkButton(false);
        screen->SetDelegate(&answers);
        // Takes the local delegate off the screen before it goes out of scope at the end of the
        // pass, and covers the null case on a bare screen as well.
        screen->SetDelegate(nullptr);
        screen->Destroy();
    }
}

} // namespace
