/*
 * Puts the game's services through whole launches and checks what each login leaves behind: who
 * the player is, how much game time it took, what was logged and which files remain in the data
 * folder. The usual path is to start the hub, let the login end, read the player's id, then
 * restart over the same data folder and compare. Trouble comes from outside: answers rewritten
 * through `m_tamper`, servers that answer badly, a desktop key store that falls silent, files
 * deleted or damaged between launches. What a test sets in `m_tamper` or `m_isDesktopAnswering`
 * outlasts a restart, so it has to be set before the launch it is meant for.
 */
#include <future>
#include <set>

#include <nlohmann/json.hpp>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Platform/Files.h"
#include "Nimbrel/DeviceStore.h"
#include "Nimbrel/ServicesTest.h"
#include "Puzzle/NimbrelWrapper/NimbrelAds.h"
#include "Puzzle/NimbrelWrapper/NimbrelPrivacy.h"

namespace Nalvo::Testing {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;

class Login : public ServicesTest {
protected:
    // Needs a login that has succeeded, since `value()` throws when there is no current player.
    std::string PlayerId() const { return NimbrelServices::Instance()->GetCurrentPlayer().value().PlayerId; }

    // It restarts before it starts, so it serves for the first run of a test as well as for later
    // ones. The data folder survives the restart, so an equal id means that the player was
    // restored and a different one that the player was replaced.
    std::string PlayerIdOfNextRun(const Nimbrel::SdkSettings& settings) {
        Restart();
        StartHub(settings);
        FinishStartUp();
        return PlayerId();
    }

    /// The game time that passes until the login has ended as expected.
    double SecondsUntilLoginEnds(bool shouldSucceed) {
        // The platform's clock is read and not `Clock`, so the bounds in the tests below are game
        // seconds. Callers that ignore the result want only the two expectations.
        const double start = m_platform->RealTime();
        Task<bool> login = NimbrelServices::WaitNimbrelForLogin();
        EXPECT_TRUE(RunUntil([&login] { return login.IsCompleted(); }));
        EXPECT_EQ(login.TakeResult(), shouldSucceed);
        return m_platform->RealTime() - start;
    }

    // Takes the entries of every level, so that a secret in the least important message is found
    // too.
    std::vector<std::string> AllMessages() const {
        std::vector<std::string> messages;
        for (const auto& entry : m_log.Entries()) messages.push_back(entry.Message);
        return messages;
    }

    /// A launch whose desktop key store keeps one key while `m_isDesktopAnswering`, and does not answer otherwise.
    void LaunchWithDesktopKeyStore(Nimbrel::SdkSettings settings = {}) {
        // The order matters: a restart leaves the platform without a key store, so it has to be
        // set again before the hub starts and asks for the key.
        Restart();
        // The first key offered is kept and later offers get that one back: if the first launch
        // offers A and the second B, both receive A. An empty result stands for a store that does
        // not answer.
        m_platform->SetDesktopKeyStore([this](const std::string& newKey, const std::stop_token&) {
            if (m_isDesktopAnswering && !m_desktopKey) m_desktopKey = newKey;
            return m_isDesktopAnswering ? m_desktopKey : std::nullopt;
        });
        // Cleared between the restart and the start, so that what a test finds afterwards belongs
        // to this launch alone.
        m_requests.clear();
        m_log.Clear();
        StartHub(std::move(settings));
    }

    // Lives in the fixture, as the desktop outlives the game, so the key is still there at the
    // next launch.
    std::optional<std::string> m_desktopKey;
    // Atomic, so that the key store's function may read it on another thread than the one on which
    // a test sets it.
    std::atomic<bool> m_isDesktopAnswering = true;
};

TEST_F(Login, FirstRunShowsTheTermsUntilAcceptedAndTheSecondRestoresThePlayerQuietly) {
    StartHub();
    // The login does not wait for the terms: the player has an id while the dialog is still open.
    EXPECT_LT(SecondsUntilLoginEnds(true), 0.5);
    const std::string firstId = PlayerId();
    EXPECT_EQ(DialogAfterAWhile(), "Terms");

    // Neither Escape nor a change of scene may get the player past the terms. The newly loaded
    // scene is given a camera and an event system before the button is pressed.
    PressKey(Engine::Key::Escape);
    Engine::World::Current().LoadScene("Main");
    RunFrames();
    AddCameraAndEventSystem();
    EXPECT_EQ(DialogAfterAWhile(), "Terms");
    Press("Accept");
    EXPECT_EQ(DialogAfterAWhile(), "");
    EXPECT_FALSE(NimbrelServices::Instance()->IsStarting());

    // The terms were accepted in the first run, so this one must reach the end of start-up without
    // a dialog and with the same id.
    Restart();
    StartHub();
    EXPECT_EQ(DialogAfterAWhile(), "");
    EXPECT_FALSE(NimbrelServices::Instance()->IsStarting());
    EXPECT_EQ(PlayerId(), firstId);
}

TEST_F(Login, NoSecretIsLoggedOrStoredInTheClear) {
    StartHub();
    FinishStartUp();
    NimbrelServices::Instance()->Privacy()->OpenPrivacyWeb();
    const std::string address = m_platform->OpenedUrls().back();
    Nimbrel::DeviceStore& store = Nimbrel::NimbrelSDK::Store();
    const std::string credential = store.FindSecret("refresh-credential").value();

    // The third secret is the token in the opened address: 6 is the length of `token=`, and the 64
    // characters after it are taken.
    for (const std::string& secret :
         {credential, store.FindSecret("client-secret").value(), address.substr(address.find("token=") + 6, 64)}) {
        EXPECT_THAT(AllMessages(), Each(Not(HasSubstr(secret))));
        for (const auto& file : std::filesystem::directory_iterator(m_dataFolder.Path())) {
            EXPECT_EQ(Engine::ReadWholeFile(file).find(secret), std::string::npos) << file;
        }
    }

    const std::string playerInfo = Engine::ReadWholeFile(m_dataFolder.Path() / "player-info.txt");
    // An entry reads `"id": "value"`, and the search finds the start of the id. The id's length
    // plus the four characters `": "` leads to the value: an id of 10 characters found at 5 puts
    // it at 19. The last quote in the file ends the value, which holds because only one player is
    // stored.
    const std::size_t start = playerInfo.find(PlayerId() + "\": \"") + PlayerId().size() + 4;
    // Shows that the credential really is in the file, in protected form; otherwise its absence
    // from the search above would prove nothing.
    EXPECT_EQ(store.GetVault().Unprotect(playerInfo.substr(start, playerInfo.rfind('"') - start)), credential);
    // The folder and its files are open to their owner and to nobody else.
    EXPECT_EQ(ModeOf(m_dataFolder.Path()), "700");
    for (const auto& file : std::filesystem::directory_iterator(m_dataFolder.Path())) {
        EXPECT_EQ(ModeOf(file), "600") << file;
    }
}

TEST_F(Login, APlayerWhoCannotBeRestoredIsReplacedAndStaysInPlayerInfo) {
    const std::string first = PlayerIdOfNextRun(Hosted());

    // Only the restore is refused. Registering still works, so the run ends with another player
    // and not with a failed login.
    m_tamper = [](const Request& request, Response& response) {
        if (request.Url == "/v1/sessions") response = {401, R"({"error": "unknown-credential"})"};
    };
    const std::string afterBeingForgotten = PlayerIdOfNextRun(Hosted());
    m_tamper = nullptr;
    // The second way to lose a player: the service answers properly again, but the stored
    // credential cannot be read without its key.
    std::filesystem::remove(m_dataFolder.Path() / "secret.key");
    const std::string afterLosingTheKey = PlayerIdOfNextRun(Hosted());

    // A set drops equal ids, so a size of three means that all three players differ.
    EXPECT_THAT((std::set{first, afterBeingForgotten, afterLosingTheKey}), SizeIs(3));
    EXPECT_THAT(Engine::ReadWholeFile(m_dataFolder.Path() / "player-info.txt"),
                AllOf(HasSubstr(first), HasSubstr(afterBeingForgotten), HasSubstr(afterLosingTheKey)));
}

TEST_F(Login, AServiceThatHandsOutANewPlayerAtEveryLaunchCannotGrowPlayerInfoWithoutEnd) {
    // Every restore is refused, so every launch registers a new player.
    bool isOversized = true;
    m_tamper = [&isOversized](const Request& request, Response& response) {
        if (request.Url == "/v1/sessions") response = {401, R"({"error": "unknown-credential"})"};
        if (request.Url == "/v1/players" && isOversized) {
            // Only the id is replaced and the rest of the answer stays as it was, so the length
            // alone makes it unusable.
            nlohmann::json answer = nlohmann::json::parse(response.Body);
            answer["playerId"] = std::string(1'000'000, 'p');
            response.Body = answer.dump();
        }
    };
    const std::filesystem::path playerInfo = m_dataFolder.Path() / "player-info.txt";
    const auto fileSize = [&] {
        // `file_size` throws for a file that does not exist, and here a missing file simply counts
        // as empty.
        return std::filesystem::exists(playerInfo) ? std::filesystem::file_size(playerInfo) : 0;
    };

    for (int launch = 0; launch < 3; ++launch) {
        Restart();
        m_log.Clear();
        StartHub(Hosted());
        SecondsUntilLoginEnds(false);
        // Each launch rejects the oversized id at all three of its attempts, and none of them may
        // leave anything in the file.
        EXPECT_THAT(AllMessages(), Contains("A login attempt failed: the answer makes no sense").Times(3));
    }
    EXPECT_EQ(fileSize(), 0);

    isOversized = false;
    // Four more than the file keeps: of players 0 to 11 the first four must be gone and 4 to 11
    // remain.
    constexpr int Launches = 12;
    std::vector<std::string> players;
    players.reserve(Launches);
    for (int launch = 0; launch < Launches; ++launch) players.push_back(PlayerIdOfNextRun(Hosted()));
    m_tamper = nullptr;
    // `ordered_json` keeps the order of the file, where the plain `json` type would sort the ids
    // and hide which is the oldest.
    const auto kept = nlohmann::ordered_json::parse(Engine::ReadWholeFile(playerInfo));
    std::vector<std::string> keptPlayers;
    for (const auto& [player, credential] : kept.items()) keptPlayers.push_back(player);
    EXPECT_THAT(keptPlayers, ElementsAreArray(players.end() - 8, players.end())) << "the last eight, oldest first";
    EXPECT_LT(fileSize(), 8 * 1024);
}

TEST_F(Login, SignsInWithinASecondWhenTheFirstAddressOfTheServiceNeverAnswers) {
    Nimbrel::SdkSettings settings = Hosted();
    // The last colon is the one before the port, as the scheme has a colon of its own: an address
    // that ends in `:8080` gives 8080.
    const int port = std::stoi(settings.Hosted.ServerUrl.substr(settings.Hosted.ServerUrl.rfind(':') + 1));
    const Unanswering brokenRoute(true, port);
    // Gives `localhost` two addresses in a fixed order: first the one that never answers, then the
    // one where the service listens on the same port.
    Nimbrel::Http::PinAddresses({Format("localhost:{0}:[::1],127.0.0.1", port)});
    // The pinned addresses are not tied to any one session, so they are removed however the test
    // ends, or later tests would inherit them.
    const Engine::ScopeExit unpin([] { Nimbrel::Http::PinAddresses({}); });
    settings.Hosted.ServerUrl = Format("http://localhost:{0}", port);

    StartHub(settings);
    // Real time is measured here, because the wait in question is for a real connection.
    const auto start = Clock::now();
    SecondsUntilLoginEnds(true);
    EXPECT_LT(Clock::now() - start, 1s);
    FinishStartUp();
}

TEST_F(Login, ADesktopKeyStoreThatDoesNotAnswerCostsOneLaunchItsServicesAndNotThePlayer) {
    LaunchWithDesktopKeyStore(Hosted());
    FinishStartUp();
    const std::string player = PlayerId();

    m_isDesktopAnswering = false;
    LaunchWithDesktopKeyStore(Hosted());
    SecondsUntilLoginEnds(false);
    // The launch goes without services and does not start over: had it made a key file or
    // registered somebody, the player of the first launch would not be waiting for the third.
    EXPECT_THAT(m_requests, IsEmpty()) << "no new player";
    EXPECT_FALSE(std::filesystem::exists(m_dataFolder.Path() / "secret.key"));
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), Contains(HasSubstr("key store does not answer")));

    m_isDesktopAnswering = true;
    LaunchWithDesktopKeyStore(Hosted());
    FinishStartUp();
    EXPECT_EQ(PlayerId(), player);
}

TEST_F(Login, AKeyFileThatIsGoneCostsThePlayerAndNotTheServicesThoughTheDesktopKeyStoreDoesNotAnswer) {
    // The store is silent from the first launch on, so the key is kept in `secret.key` and the
    // desktop never receives one.
    m_isDesktopAnswering = false;
    LaunchWithDesktopKeyStore();
    FinishStartUp();
    const std::string first = PlayerId();
    std::filesystem::remove(m_dataFolder.Path() / "secret.key");

    LaunchWithDesktopKeyStore();
    EXPECT_LT(SecondsUntilLoginEnds(true), 0.5);
    const std::string second = PlayerId();
    EXPECT_NE(second, first);
    // Exactly one warning, and none at the launch after next below: the loss is told once, and
    // from then on the new key is in use.
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), ElementsAre(HasSubstr("secret.key is gone")));
    EXPECT_THAT(AllMessages(), Each(Not(HasSubstr("only its key"))));
    EXPECT_THAT(TakeErrors(), IsEmpty());
    FinishStartUp();

    LaunchWithDesktopKeyStore();
    FinishStartUp();
    EXPECT_EQ(PlayerId(), second);
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), IsEmpty());
}

TEST_F(Login, ADamagedKeyFileCostsThePlayerAndNotTheServices) {
    const auto filesInDataFolder = [this] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dataFolder.Path())) {
            names.insert(entry.path().filename());
        }
        return names;
    };
    // As the desktop never answers here, the key file is the only place the key can come from.
    m_isDesktopAnswering = false;
    LaunchWithDesktopKeyStore();
    FinishStartUp();
    std::string player = PlayerId();
    const std::string key = Engine::ReadWholeFile(m_dataFolder.Path() / "secret.key");

    // The damaged contents are made from the real key, so two of them differ from it only in
    // length: one is its first half, the other has two characters too many.
    const struct {
        const char* Name;
        std::string Damaged;
    } cases[] = {
        {"an empty file", ""},
        {"a key cut short", key.substr(0, key.size() / 2)},
        {"no key at all", "this is no key"},
        {"a key and more", key + "00"},
    };
    int setAside = 0;
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        Engine::ReplaceFile(m_dataFolder.Path() / "secret.key", damaged);
        std::set<std::string> filesAfter = filesInDataFolder();
        // The first damaged file is set aside as `secret.key.damaged`, the following ones with the
        // suffixes `.2`, `.3` and `.4`, so none overwrites an earlier one.
        const std::string aside = ++setAside == 1 ? "secret.key.damaged" : Format("secret.key.damaged.{0}", setAside);
        filesAfter.insert(aside);

        LaunchWithDesktopKeyStore();
        EXPECT_LT(SecondsUntilLoginEnds(true), 0.5);
        EXPECT_NE(PlayerId(), player) << "a new player";
        player = PlayerId();
        EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), ElementsAre(HasSubstr("holds no key")));
        EXPECT_THAT(TakeErrors(), IsEmpty());
        // The damaged file is moved aside unchanged, and a new `secret.key` takes its place. That
        // is why the set of names grows by exactly one.
        EXPECT_EQ(Engine::ReadWholeFile(m_dataFolder.Path() / aside), damaged);
        EXPECT_EQ(filesInDataFolder(), filesAfter) << "nothing else is added or removed";
        FinishStartUp();
    }
    LaunchWithDesktopKeyStore();
    FinishStartUp();
    EXPECT_EQ(PlayerId(), player) << "the new key stays in use";
}

TEST_F(Login, TheDesktopsSecretsWaitWhereThereIsNoDesktopKeyStore) {
    LaunchWithDesktopKeyStore(Hosted());
    FinishStartUp();
    const std::string player = PlayerId();

    // Repeats the steps of `LaunchWithDesktopKeyStore` except for setting a store, so the platform
    // has none at all, as opposed to one that does not answer.
    Restart();
    m_requests.clear();
    m_log.Clear();
    StartHub(Hosted());
    SecondsUntilLoginEnds(false);
    EXPECT_THAT(m_requests, IsEmpty()) << "no new player";
    EXPECT_FALSE(std::filesystem::exists(m_dataFolder.Path() / "secret.key"));
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), Contains(HasSubstr("There is no desktop key store")));

    LaunchWithDesktopKeyStore(Hosted());
    FinishStartUp();
    EXPECT_EQ(PlayerId(), player);
}

TEST_F(Login, AnEarlierVersionsSecretsWaitTwoLaunchesForADesktopKeyStoreThatMayHoldTheirKey) {
    // The lack of this one file is all that sets these secrets apart from those in the tests
    // above. Without it the warning says only that they may need the desktop's key.
    const auto asAnEarlierVersionLeftThem = [this] {
        std::filesystem::remove(m_dataFolder.Path() / "sealed-with.txt");
    };
    const auto launchesThatWait = [this](int count) {
        for (int launch = 0; launch < count; ++launch) {
            LaunchWithDesktopKeyStore(Hosted());
            SecondsUntilLoginEnds(false);
            EXPECT_THAT(m_requests, IsEmpty()) << "no new player";
            EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), ElementsAre(HasSubstr("may need its key")));
        }
    };
    LaunchWithDesktopKeyStore(Hosted());
    FinishStartUp();
    const std::string player = PlayerId();

    asAnEarlierVersionLeftThem();
    m_isDesktopAnswering = false;
    // One launch of waiting costs nothing for good: once the store answers, the same player is
    // back.
    launchesThatWait(1);
    m_isDesktopAnswering = true;
    LaunchWithDesktopKeyStore(Hosted());
    FinishStartUp();
    EXPECT_EQ(PlayerId(), player);

    asAnEarlierVersionLeftThem();
    m_isDesktopAnswering = false;
    // The wait before the player was restored does not count towards this one: two more launches
    // wait, and the third gives the player up and registers another.
    launchesThatWait(2);
    LaunchWithDesktopKeyStore(Hosted());
    FinishStartUp();
    EXPECT_NE(PlayerId(), player);
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning), ElementsAre(HasSubstr("given up")));
}

TEST_F(Login, OneFailureCostsASecondAndNotThePlayer) {
    const std::string player = PlayerIdOfNextRun(Hosted());
    Restart();
    // `std::exchange` yields true once, so only the first answer of the launch is replaced. Its
    // status is 401, as for a credential the service does not know, but its body is a web page, so
    // it must not cost the player.
    m_tamper = [isFirst = true](const Request&, Response& response) mutable {
        if (std::exchange(isFirst, false)) response = {401, "<html>Log in to this hotel's network</html>"};
    };
    StartHub(Hosted());
    // Between 1.0 and 1.2 seconds: one failed attempt, the pause after it and a second attempt
    // that succeeds.
    EXPECT_NEAR(SecondsUntilLoginEnds(true), 1.1, 0.1);
    EXPECT_EQ(PlayerId(), player);
    FinishStartUp();
}

TEST_F(Login, GivesUpAfterThreeAttemptsAndSevenSecondsWhateverIsWrong) {
    const auto always = [](int status, const std::string& body) {
        return [=](const Request&) { return Response{status, body}; };
    };
    const FakeServer rubbish(always(200, "\xff{]"));
    const FakeServer wrongShape(always(200, R"({"playerId": 7, "accessToken": [], "refreshCredential": null})"));
    // Fails while the answer is still being received, which is why its reason is `writing` and not
    // `no sense`, as for the answers that were read to their end.
    const FakeServer endless(always(200, std::string(3'000'000, '[')));
    const FakeServer broken(always(500, ""));
    // The body is well formed, so only the certificate can make the login fail.
    const FakeServer untrusted(always(200, R"({"playerId": "a", "accessToken": "b", "refreshCredential": "c"})"),
                               FakeServer::Security::SelfSignedCertificate);
    // Each answer takes 600 ms against the limit of 100 ms in its case, so the status 500 must
    // never be the reason.
    const FakeServer slow([](const Request&) { return std::this_thread::sleep_for(600ms), Response{500}; });
    // A switch of protocol that was never asked for fails at once: the answer that it stands for would never come.
    const FakeServer switching(always(101, R"({"playerId": "a", "accessToken": "b", "refreshCredential": "c"})"));

    // Cases without a time limit of their own get 20 seconds. The last one is the working service,
    // which refuses because the client secret is wrong.
    const struct {
        std::string Url;
        std::string Reason;
        std::chrono::milliseconds TimeLimit = 20s;
    } cases[] = {
        {"http://127.0.0.1:1", "connect"},
        {rubbish.Url(), "no sense"},
        {wrongShape.Url(), "no sense"},
        {endless.Url(), "writing"},
        {broken.Url(), "500"},
        {untrusted.Url(), "certificate"},
        {slow.Url(), "Timeout", 100ms},
        {switching.Url(), "never asked for"},
        {Hosted().Hosted.ServerUrl, "refused"},
    };
    for (const auto& [url, reason, timeLimit] : cases) {
        SCOPED_TRACE(reason);
        Restart();
        m_log.Clear();
        StartHub({{url, "the game", "a wrong secret"}, timeLimit});

        // The same 7.0 to 7.2 game seconds for every kind of failure, so a player waits no longer
        // for one than for another.
        EXPECT_NEAR(SecondsUntilLoginEnds(false), 7.1, 0.1);
        EXPECT_THAT(AllMessages(), Contains(AllOf(StartsWith("A login attempt failed"), HasSubstr(reason))).Times(3));
        // The only warning of the launch: the three failed attempts are logged at another level.
        EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning),
                    ElementsAre("Could not restore or register new session"));
        EXPECT_EQ(DialogAfterAWhile(), "");
        EXPECT_FALSE(NimbrelServices::Instance()->GetNimbrelAds()->IsLevelCompletedSurveyReady(100));
        EXPECT_THAT(TakeErrors(), IsEmpty());
    }
}

TEST_F(Login, AHangingServerHoldsUpNeitherFramesNorQuitting) {
    std::promise<void> release;
    std::atomic<bool> isHanging = false;
    // The future is shared because every request waits on it, and because a handler that holds a
    // shared future can be copied.
    const FakeServer server([&, released = release.get_future().share()](const Request&) {
        isHanging = true;
        released.wait();
        return Response{500};
    });
    m_platform->SetWaitsForBackgroundWork(false);
    StartHub({{server.Url(), "id", "secret"}, 60s});
    // Runs frames until the request has reached the server, but for no more than 30 real seconds,
    // so a request that never comes fails the test and does not hang it.
    for (const auto deadline = Clock::now() + 30s; !isHanging && Clock::now() < deadline;) RunFrames();
    EXPECT_TRUE(isHanging);

    // Five game seconds and the shutdown must together fit into five real ones. Waiting for the
    // request would take up to its limit of 60.
    const auto start = Clock::now();
    RunSeconds(5);
    m_runtime.reset();
    EXPECT_LT(Clock::now() - start, 5s);
    // Quitting in the middle of a login is no fault.
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Information), Contains("The login was cancelled"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // The handler still waits at this point. `server` is destroyed before `release`, so the
    // promise has to be kept here, or the server would be torn down with its handler blocked.
    release.set_value();
}

TEST_F(Login, UnusableSettingsAreNamedAndNothingIsSent) {
    const std::string url = Hosted().Hosted.ServerUrl;
    // Plain http is for this machine alone, and the host decides that, not the look of the
    // address. In the fourth case the loopback number is only a user name before the `@`; in the
    // fifth `localhost` is only the first part of a longer name.
    const std::pair<Nimbrel::ServiceAccess, std::string> cases[] = {
        {{url, "", "secret"}, "No client identifier set"},
        {{url, "id", ""}, "No client secret set"},
        {{"http://example.org", "id", "secret"}, "must be an https address"},
        {{"http://127.0.0.1@example.org", "id", "secret"}, "must be an https address"},
        {{"http://localhost.example.org", "id", "secret"}, "must be an https address"},
        {{"file://localhost/etc", "id", "secret"}, "must be an https address"},
    };
    for (const auto& [access, error] : cases) {
        Restart();
        StartHub({access});
        // Unusable settings are not tried again: the login ends long before the seven seconds of a
        // failing service.
        EXPECT_LT(SecondsUntilLoginEnds(false), 0.1);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error))) << access.ServerUrl;
        EXPECT_FALSE(NimbrelServices::Instance()->Privacy());
    }
    EXPECT_THAT(m_requests, IsEmpty());
}

TEST_F(Login, NothingStartsInARunWithoutServicesOrWithTheStartSwitchOff) {
    Spawn(R"({"components": {"NimbrelServices": {}}})");
    RunFrames();
    EXPECT_FALSE(NimbrelServices::Instance());

    Nimbrel::NimbrelSDK::Enable();
    // This one takes the place of the instance although it starts nothing, so the second, which
    // would have started, is removed.
    Spawn(R"({"components": {"NimbrelServices": {"runOnStartMethod": false}}})");
    const auto second = Spawn(R"({"components": {"NimbrelServices": {}}})");
    RunSeconds(1);
    EXPECT_FALSE(second);
    // Exactly zero, because the login has already ended when it is asked for and no frame has to
    // pass.
    EXPECT_EQ(SecondsUntilLoginEnds(false), 0.0);
    EXPECT_EQ(Nimbrel::NimbrelSDK::ServerUrl(), "");
}

}  // namespace
}  // namespace Nalvo::Testing
