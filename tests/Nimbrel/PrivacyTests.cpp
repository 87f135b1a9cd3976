/*
 * Checks what players see of their data and can do about it: the terms, the pages opened in a
 * browser, the customer id in the settings, and an erasure from its scheduling to the moment the
 * player is told. The tests play both sides, pressing buttons in the game's dialogs and asking the
 * service directly in the way the privacy page does. An erasure falls due when `m_serverTime` is
 * moved on. The game learns of such changes at a start, at a return to it or through a button, so
 * a test changes the service first and lets the game look afterwards.
 */
#include "Engine/Platform/LogFile.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Nimbrel/DialogView.h"
#include "Nimbrel/PrivacyWeb.h"
#include "Nimbrel/ServicesTest.h"
#include "Nimbrel/Session.h"
#include "Puzzle/NimbrelWrapper/NimbrelTermsOfService.h"
#include "PuzzleCore/Analytics/AnalyticsHelper.h"
#include "PuzzleCore/Game/NimbrelSettings.h"

namespace Nalvo::Testing {
namespace {

using namespace testing;
using PuzzleCore::Game::NimbrelSettings;

class Privacy : public ServicesTest {
protected:
    void StartWithErasureScheduled() {
        StartHub(Hosted());
        FinishStartUp();
        // The request comes from the page and not from the game, so the running game shows nothing
        // until it next checks.
        AskAsPrivacyPage("PUT", "/v1/erasure");
    }

    /// A week later, so with a fresh token: the game starts a minute before the erasure falls due and shows it, with
    /// the settings open behind its dialog.
    Ref<NimbrelSettings> StartAMinuteBeforeTheErasure() {
        StartWithErasureScheduled();
        // A week is 604800 seconds, so the clock moves on by 604740 and a test that adds 120 lands
        // a minute past the due time.
        m_serverTime += 7 * 24 * 3600 - 60;
        Restart();
        StartHub(Hosted());
        EXPECT_EQ(DialogAfterAWhile(), "ErasureScheduled");
        const Ref<NimbrelSettings> settings = OpenSettings();
        RunFrames();
        // The id has to be on show here, or an empty label later on would not prove that it was
        // taken away.
        EXPECT_NE(Label(), "");
        return settings;
    }

    std::string ErasureState() { return AskAsPrivacyPage("GET", "/v1/erasure").Field("state"); }

    // The label begins as `stale`, so a test can tell a label that the settings have emptied from
    // one they never touched.
    Ref<NimbrelSettings> OpenSettings() {
        return Spawn(R"({
            "components": {"NimbrelSettings": {"customerIdLabel": "Id", "disableElementsIfNotNimbrel": ["Links"],
                                               "ossLicensingUrl": "/privacyweb/licences.html"}},
            "children": [{"name": "Panel", "rect": {"size": [800, 900]}}, {"name": "Links"},
                         {"name": "Id", "rect": {}, "components": {"Text": {"text": "stale"}}}]})")
            ->GetComponent<NimbrelSettings>();
    }

    static std::string Label() { return FindObject("Id")->GetComponent<Engine::Text>()->GetText(); }

    static void PressAllLinks(const NimbrelSettings& settings) {
        settings.OpenPrivacy();
        settings.OpenDataErasure();
        settings.OpenOss();
    }
};

TEST_F(Privacy, TheAddressIsEncodedAndLeavesOutAMissingToken) {
    const Nimbrel::Session session({.ServerUrl = "https://server", .ClientId = "a&b c"});
    // An empty locale becomes `en-US` and an empty base gives way to the session's server. The
    // session has not logged in, so neither address has a token.
    EXPECT_EQ(Nimbrel::PrivacyWeb::BuildURL(session, "", ""),
              "https://server/privacyweb/index.html?appId=a%26b%20c&locale=en-US");
    // Names are encoded as well as values: `x=` becomes `x%3D`, and `é` its two UTF-8 bytes
    // `%C3%A9`. A parameter without a value keeps its equals sign.
    EXPECT_EQ(Nimbrel::PrivacyWeb::BuildURL(session, "fi", "https://base", {{"x=", "é"}, {"a", ""}}),
              "https://base/privacyweb/index.html?appId=a%26b%20c&locale=fi&x%3D=%C3%A9&a=");
}

TEST_F(Privacy, AScheduledErasureIsShownOnceAtEachResumeUntilItIsCancelled) {
    StartWithErasureScheduled();
    EXPECT_EQ(DialogAfterAWhile(), "");

    // Two resumes in a row give one dialog, not a second one behind the first.
    Resume();
    Resume();
    EXPECT_EQ(DialogAfterAWhile(), "ErasureScheduled");
    Press("Close");
    EXPECT_EQ(DialogAfterAWhile(), "");
    // Closing the dialog only puts it away; the erasure is cancelled by `Keep` further down.
    EXPECT_EQ(ErasureState(), "scheduled");

    m_platform->QueueEvent(Engine::FocusChanged{false});
    m_platform->QueueEvent(Engine::FocusChanged{true});
    EXPECT_EQ(DialogAfterAWhile(), "ErasureScheduled");
    Press("Keep");
    EXPECT_EQ(DialogAfterAWhile(), "");
    EXPECT_EQ(ErasureState(), "not-scheduled");
    Resume();
    EXPECT_EQ(DialogAfterAWhile(), "");
}

TEST_F(Privacy, EachReturnToTheGameChecksForAnErasureOnce) {
    using Engine::FocusChanged;
    using Engine::PauseChanged;
    StartWithErasureScheduled();
    // Platforms report one return in different ways, with one event or two and in either order,
    // and each way has to count as a single return.
    const struct {
        const char* Name;
        std::vector<Engine::PlatformEvent> Leaving;
        std::vector<Engine::PlatformEvent> Returning;  ///< a frame apart
    } cases[] = {
        {"a window restored", {PauseChanged{true}, FocusChanged{false}}, {PauseChanged{false}, FocusChanged{true}}},
        {"the focus back first", {FocusChanged{false}, PauseChanged{true}}, {FocusChanged{true}, PauseChanged{false}}},
        {"back from another window", {FocusChanged{false}}, {FocusChanged{true}}},
        {"back on the screen", {PauseChanged{true}}, {PauseChanged{false}}},
    };
    for (const auto& [name, leaving, returning] : cases) {
        SCOPED_TRACE(name);
        for (const Engine::PlatformEvent& event : leaving) m_platform->QueueEvent(event);
        EXPECT_EQ(DialogAfterAWhile(), "");
        // Cleared after leaving, so that only the requests of the return are counted.
        m_requests.clear();
        for (const Engine::PlatformEvent& event : returning) {
            m_platform->QueueEvent(event);
            // A frame passes between the events, so the second arrives when the first may already
            // have set off a check. A check of its own would add a third request below.
            RunFrames();
        }
        EXPECT_EQ(DialogAfterAWhile(), "ErasureScheduled");
        EXPECT_THAT(m_requests, ElementsAre("GET /v1/erasure", "GET /v1/erasure")) << "the check, and the dialog's own";
        Press("Close");
        EXPECT_EQ(DialogAfterAWhile(), "");
    }
}

TEST_F(Privacy, AnErasureThatIsDueRemovesTheRecordAndTheNextRunBeginsAfresh) {
    StartWithErasureScheduled();
    const std::string player = NimbrelServices::Instance()->GetCurrentPlayer()->PlayerId;
    // Gives the record an event to lose, and the frames after it let the event reach the service.
    PuzzleCore::AnalyticsHelper::SendAnalytics("level_start");
    RunSeconds(0.2);

    m_serverTime += 7 * 24 * 3600;
    Restart();
    StartHub(Hosted());
    EXPECT_EQ(DialogAfterAWhile(), "ErasureSucceeded");
    EXPECT_EQ(AskAsPrivacyPage("GET", "/v1/player").Body, R"({"customerId":"","events":[]})");
    Press("Close");
    EXPECT_EQ(DialogAfterAWhile(), "");

    // The run that tells of the erasure is not yet the fresh one. In the run after it the terms
    // are shown again and another player is registered.
    Restart();
    StartHub(Hosted());
    EXPECT_EQ(DialogAfterAWhile(), "Terms");
    FinishStartUp();
    EXPECT_NE(NimbrelServices::Instance()->GetCurrentPlayer()->PlayerId, player);
}

TEST_F(Privacy, APageThatCancelsTooLateLeavesTheGameToTellThePlayerAndTheErasedIdIsShownNoMore) {
    const Ref<NimbrelSettings> settings = StartAMinuteBeforeTheErasure();
    Press("Close");
    EXPECT_EQ(DialogAfterAWhile(), "") << "start-up has ended";
    // From a minute before the due time to a minute after it.
    m_serverTime += 120;
    // With `onlyIfScheduled` the page cannot use up the news: the state stays `succeeded`, so the
    // game can still tell the player.
    EXPECT_EQ(AskAsPrivacyPage("DELETE", "/v1/erasure?onlyIfScheduled=true").Field("state"), "succeeded");
    EXPECT_EQ(AskAsPrivacyPage("GET", "/v1/erasure").Field("state"), "succeeded") << "a later visit";
    Resume();
    EXPECT_EQ(DialogAfterAWhile(), "ErasureSucceeded");
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(PuzzleCore::PlayerData::GetString(PuzzleCore::PlayerDataKeys::CustomerId), "");
    Press("Close");
    EXPECT_EQ(DialogAfterAWhile(), "");

    // Once the player has been told, the token is no longer accepted, yet the refusal still
    // carries the state, so a page left open can say what happened.
    const Response gone = AskAsPrivacyPage("GET", "/v1/erasure");
    EXPECT_EQ(gone.Status, 401);
    EXPECT_EQ(gone.Field("state"), "succeeded");
    // Switching the object off and on is how the settings are reopened; the erased id must not
    // come back from anything the game still holds.
    settings->Owner().SetActive(false);
    settings->Owner().SetActive(true);
    RunFrames();
    EXPECT_EQ(Label(), "") << "reopened before the next start";
}

TEST_F(Privacy, KeepingTheDataInTheGamesDialogAfterTheErasureTellsThePlayerItIsGone) {
    StartAMinuteBeforeTheErasure();
    m_serverTime += 120;
    // The dialog still offers to keep data that was erased while it was open, so the answer to the
    // button must be the truth and not a dialog that just closes.
    Press("Keep");
    EXPECT_EQ(DialogAfterAWhile(), "ErasureSucceeded");
    EXPECT_EQ(AskAsPrivacyPage("GET", "/v1/erasure").Field("state"), "succeeded") << "until the player has been told";
    Press("Close");
    EXPECT_EQ(DialogAfterAWhile(), "");
    EXPECT_EQ(Label(), "");
    EXPECT_THAT(m_requests, Contains("DELETE /v1/erasure")) << "the player has been told, and may be forgotten";
}

TEST_F(Privacy, EachErasureStateHasItsDialogAndAFailedCancellationIsAdmitted) {
    StartWithErasureScheduled();
    // A state that the game does not know shows no dialog at all.
    const std::pair<std::string, std::string> cases[] = {
        {"in-progress", "ErasureInProgress"}, {"failed", "ErasureFailed"}, {"nonsense", ""}};
    for (const auto& [state, dialog] : cases) {
        m_tamper = [&](const Request&, Response& response) { response.Body = R"({"state": ")" + state + "\"}"; };
        Resume();
        EXPECT_EQ(DialogAfterAWhile(), dialog);
        // Escape closes these dialogs, unlike the terms, and does nothing where none was shown.
        PressKey(Engine::Key::Escape);
    }

    // Only the cancellation fails. The check before it still finds the erasure scheduled, so the
    // dialog with `Keep` appears, and the failure is then admitted to the player.
    m_tamper = [](const Request& request, Response& response) {
        if (request.Method == "DELETE") response = {503};
    };
    Resume();
    DialogAfterAWhile();
    Press("Keep");
    EXPECT_EQ(DialogAfterAWhile(), "ErasureUnreachable");
}

TEST_F(Privacy, TheTermsLinkToTheirPagesAndAnOutageLocksNobodyOut) {
    // With every `PUT` refused, accepting the terms must still end the start-up, and the dialog
    // must not come back.
    m_tamper = [](const Request& request, Response& response) {
        if (request.Method == "PUT") response = {503};
    };
    StartHub(Hosted());
    // Stops the test here if it fails, as there would be no buttons to press.
    ASSERT_EQ(DialogAfterAWhile(), "Terms");
    Press("TermsLink");
    Press("PrivacyLink");
    EXPECT_THAT(m_platform->OpenedUrls(), ElementsAre(EndsWith("/terms.html"), HasSubstr("/index.html?token=")));
    FinishStartUp();
    EXPECT_EQ(DialogAfterAWhile(), "");
}

TEST_F(Privacy, DecliningTheTermsQuits) {
    StartHub();
    ASSERT_EQ(DialogAfterAWhile(), "Terms");
    Press("Quit");
    RunFrames();
    EXPECT_TRUE(m_platform->IsQuitRequested());
    // Ending the run cancels the set-up that was still waiting for the terms, so the log can be
    // checked only after this.
    m_runtime.reset();
    // Quitting is no fault, so it is told plainly.
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Information), Contains("The set-up of the services was cancelled"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Privacy, ATermsDialogThatFailsAtOnceLetsFramesGoBy) {
    // No hub has been started, so the dialog has nothing to work with and fails at once, each time
    // it is asked for.
    Puzzle::NimbrelWrapper::NimbrelTermsOfService terms(
        std::make_shared<Nimbrel::Session>(Nimbrel::IdentitySessionParameters()));
    CancellationSource source;
    const Task<> loop = terms.BlockIfTosNotAcceptedAsync(Nimbrel::TosDialog::TosState::TosStateUnknown, source.Token());
    // If the loop tried again without waiting for a frame, the call above would never return.
    // After three frames it must still be trying, and cancelling is what ends it.
    RunFrames(3);
    EXPECT_FALSE(loop.IsCompleted());
    source.Cancel();
    RunFrames();
    EXPECT_TRUE(loop.IsCompleted());
}

TEST_F(Privacy, TheSettingsShowTheCustomerIdOnceLoggedInAndOpenRealPages) {
    StartHub();
    const Ref<NimbrelSettings> settings = OpenSettings();
    EXPECT_EQ(Label(), "");
    FinishStartUp();
    // Three groups of four hexadecimal digits, such as `12AB-34CD-56EF`.
    EXPECT_THAT(Label(), MatchesRegex("([0-9A-F]{4}-?){3}"));
    EXPECT_EQ(PuzzleCore::PlayerData::GetString(PuzzleCore::PlayerDataKeys::CustomerId), Label());

    PressAllLinks(*settings);
    // With the links blocked, the second round opens nothing, so the list below still has three
    // pages and not six.
    settings->SetBlockOutGoingLinks(true);
    PressAllLinks(*settings);
    const std::vector<std::string>& pages = m_platform->OpenedUrls();
    // An assertion that stops the test, because the lines after it read the second and third page
    // by index.
    ASSERT_THAT(pages, ElementsAre(EndsWith("&locale=en-US"), EndsWith("&scrollToErasure=true"), _));
    EXPECT_THAT(Nimbrel::Http::Send({"GET", pages[1]}).Body, HasSubstr("Erase your data"));
    EXPECT_THAT(Nimbrel::Http::Send({"GET", pages[2]}).Body, HasSubstr("Boost Software License"));
}

TEST_F(Privacy, WithoutABrowserEachLinkSaysSoAndLogsWhy) {
    StartHub();
    FinishStartUp();
    m_platform->SetHasBrowser(false);
    const Ref<NimbrelSettings> settings = OpenSettings();
    const std::pair<const char*, std::function<void()>> links[] = {
        {"privacy", [&] { settings->OpenPrivacy(); }},
        {"erasure", [&] { settings->OpenDataErasure(); }},
        {"licences", [&] { settings->OpenOss(); }},
    };
    // The dialog says where the log is: in the terminal for the first link, then in a file, as for a game started from
    // the desktop's menu.
    Engine::TemporaryFolder logFolder;
    // Declared after the folder and therefore destroyed before it, so the log file is closed by
    // the time its folder is removed.
    std::optional<Engine::LogFile> logFile;
    for (const auto& [link, press] : links) {
        SCOPED_TRACE(link);
        press();
        EXPECT_EQ(DialogAfterAWhile(), "PageUnopened");
        // The log file is empty in the first round and set at the end of it, so the first link
        // expects the terminal and the other two the file's path.
        EXPECT_THAT(FindObject("Message")->GetComponent<Engine::Text>()->GetText(),
                    HasSubstr(logFile ? logFile->Path().string() : "in the terminal that started the game."));
        EXPECT_THAT(FindObject("Message")->GetComponent<Engine::Text>()->GetText(),
                    HasSubstr("could not be opened: this machine has no browser."));
        // The error names the cause but leaves out the token, which would let whoever reads the
        // log act as the player.
        EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("no browser"), Not(HasSubstr("token")))));
        Press("Close");
        EXPECT_EQ(DialogAfterAWhile(), "");
        if (!logFile) logFile.emplace(logFolder.Path(), "fendle");
    }
    EXPECT_THAT(m_platform->OpenedUrls(), IsEmpty());
}

TEST_F(Privacy, WithoutAHubTheSettingsAreOffline) {
    PressAllLinks(*OpenSettings());
    EXPECT_EQ(Label(), "offline");
    EXPECT_FALSE(FindObject("Links")->IsActive());
    // Without the links the panel shrinks from a height of 900 to 500, while its width stays the
    // same.
    EXPECT_EQ(FindObject("Panel")->Rect()->Size(), glm::vec2(800, 500));
    EXPECT_THAT(m_platform->OpenedUrls(), IsEmpty());
}

}  // namespace
}  // namespace Nalvo::Testing
