/*
 * Drives a local HTTP server inside the test process and checks what it answers, what it stores,
 * and how it bears hostile or slow connections. Ordinary requests go through Send with a Sender's
 * credentials, while RawConnection writes unfinished or odd bytes that a normal client would not
 * produce. Most server tests share a fixture with a temporary database and a clock that the test
 * moves by hand, so a week passes at once. Deadlines on connections are measured in real time
 * instead, and so are the tests of them. Because server and test share one process, its resident
 * memory also shows what the server buffers. The lifetime tests build and destroy servers of their
 * own, to cover restart, shutdown and a failing start.
 */
#include "Nimbrel/Local/LocalServer.h"

#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Engine/Platform/Database.h"
#include "Nimbrel/Http.h"
#include "Nimbrel/Local/LocalStore.h"
#include "Support/EngineTest.h"

namespace Nimbrel::Local {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;
using Clock = std::chrono::steady_clock;

/// What this process holds in memory.
double ResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel gives the figure in kB after some blanks; std::stod skips the blanks and
        // stops at the unit, so "VmRSS:   20480 kB" yields 20.
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// A connection to the stand-in on which a test writes what it likes, as fast or as slowly as it likes, and which never
/// waits for the server.
class RawConnection {
public:
    explicit RawConnection(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        const sockaddr_in address{.sin_family = AF_INET,
                                  .sin_port = htons(static_cast<std::uint16_t>(port)),
                                  .sin_addr = {htonl(INADDR_LOOPBACK)},
                                  .sin_zero = {}};
        // A refused connection leaves the object closed rather than throwing: IsOpen then returns
        // false and Send returns 0.
        m_isOpen = connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    // The object owns its descriptor, and a copy would close the same one twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { close(m_socket); }

    /// The bytes that the socket took: all, some or none of them.
    std::size_t Send(std::string_view bytes) {
        // IsOpen also drains what the server has sent, so a test that only sends still notices an
        // answer or a close.
        if (!IsOpen()) return 0;
        // MSG_NOSIGNAL turns a write to a closed peer into an error; without it SIGPIPE would end
        // the whole test process. MSG_DONTWAIT keeps a full socket buffer from blocking the test.
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // EAGAIN only means that the buffer is full for now, so the connection stays open and the
        // caller may try again.
        if (sent < 0 && errno != EAGAIN) m_isOpen = false;
        return sent > 0 ? static_cast<std::size_t>(sent) : 0;
    }

    /// False once the server has closed the connection; what it answered is in `Received`.
    bool IsOpen() {
        char bytes[4096];
        // Reads until nothing is waiting, so that an answer sent just before the close is kept.
        // Once m_isOpen is false it stays false, and the socket is not read again.
        while (m_isOpen) {
            const ssize_t count = recv(m_socket, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count > 0) {
                m_received.append(bytes, static_cast<std::size_t>(count));
            } else {
                // A count of 0 is the server's orderly close and an error other than EAGAIN a
                // broken connection; both count as closed.
                m_isOpen = count < 0 && errno == EAGAIN;
                break;
            }
        }
        return m_isOpen;
    }

    /// Waits so long at most for the server to close the connection.
    bool IsClosedWithin(Clock::duration time) {
        // Polling through IsOpen also collects the answer, so Received is complete up to the close
        // when this returns true.
        for (const auto end = Clock::now() + time; Clock::now() < end; std::this_thread::sleep_for(10ms)) {
            if (!IsOpen()) return true;
        }
        return false;
    }

    // Holds only what earlier calls of IsOpen, Send or IsClosedWithin have read; it does not look
    // at the socket itself.
    const std::string& Received() const { return m_received; }

private:
    int m_socket;
    bool m_isOpen = false;
    std::string m_received;
};

class StandIn : public testing::Test {
protected:
    // The defaults are the client id and secret that the fixture's server is set up with, and no
    // token. A test overrides just the field it wants wrong, such as {.Secret = "guess"}.
    struct Sender {
        std::string ClientId = "client";
        std::string Secret = "secret";
        std::string Token;
        std::string Credential;
    };

    Http::Response Send(const Sender& sender, const std::string& method, const std::string& path,
                        const std::string& body = "") {
        // The three headers are sent on each request, even with an empty token, so a test can tell
        // a wrong client (403) from a wrong token (401).
        const Parameters headers{{"X-Client-Id", sender.ClientId},
                                 {"X-Client-Secret", sender.Secret},
                                 {"Authorization", "Bearer " + sender.Token}};
        return Http::Send({method, m_server.Url() + path, headers, body});
    }

    Sender NewPlayer() {
        const Http::Response login = Send({}, "POST", "/v1/players", "{}");
        // The fields left out keep their defaults, so the new player sends the right client id and
        // secret.
        return {.Token = login.Field("accessToken"), .Credential = login.Field("refreshCredential")};
    }

    /// A token lasts a day, so a player who comes back a week later logs in anew.
    Sender Restored(const Sender& player) {
        const std::string body = Http::ToJson(Parameters{{"refreshCredential", player.Credential}});
        return {.Token = Send({}, "POST", "/v1/sessions", body).Field("accessToken"), .Credential = player.Credential};
    }

    // The order of these three members matters. The server is destroyed first, before the folder
    // that holds its database and before the clock that its callback reads.
    Engine::TemporaryFolder m_folder;
    // Atomic because the server may read it on its own threads while a test moves it. The value is
    // 2027-01-15 08:00 UTC in seconds, on which the date expected in the erasure test rests.
    std::atomic<std::int64_t> m_now = 1'800'000'000;
    LocalServer m_server{{{m_folder.Path() / "stand-in.db", Nalvo::Testing::ContentFolder(), "client", "secret"},
                          0,
                          [this] { return m_now.load(); }}};
};

TEST_F(StandIn, ChecksTheClientAndTheTokenOnEveryRequest) {
    const Sender player = NewPlayer();
    // The order lets the last two requests work on one another: PUT schedules an erasure and
    // DELETE takes it back, so the player is still there at the end.
    const std::pair<const char*, const char*> requests[] = {
        {"GET", "/v1/player"}, {"POST", "/v1/events"}, {"GET", "/v1/configuration"}, {"GET", "/v1/terms"},
        {"PUT", "/v1/terms"},  {"GET", "/v1/erasure"}, {"PUT", "/v1/erasure"},       {"DELETE", "/v1/erasure"}};
    for (const auto& [method, path] : requests) {
        SCOPED_TRACE(path);
        // Sent with every request for simplicity; only the events path needs it, and an empty list
        // is valid there.
        const std::string body = R"({"events": []})";
        EXPECT_EQ(Send(player, method, path, body).Status, 200);
        EXPECT_EQ(Send({}, method, path, body).Status, 401);
        EXPECT_EQ(Send({.Token = "' OR 1=1 --"}, method, path, body).Status, 401);
        // A valid token does not make up for a wrong client: the answer is 403, not 200.
        EXPECT_EQ(Send({.ClientId = "other", .Token = player.Token}, method, path, body).Status, 403);
    }
    // Registering and restoring take no token, as they are how a player gets one, but they still
    // check the client's secret.
    for (const char* path : {"/v1/players", "/v1/sessions"}) {
        EXPECT_EQ(Send({.Secret = "guess"}, "POST", path, "{}").Status, 403);
    }
}

TEST_F(StandIn, ShowsOnePlayerNothingOfAnothers) {
    const Sender first = NewPlayer();
    const Sender second = NewPlayer();
    Send(first, "POST", "/v1/events", R"({"events": [{"id": "1", "name": "mine", "time": "0", "parameters": {}}]})");
    Send(first, "PUT", "/v1/terms");
    Send(first, "PUT", "/v1/erasure");

    EXPECT_THAT(Send(first, "GET", "/v1/player").Body, HasSubstr("mine"));
    EXPECT_THAT(Send(second, "GET", "/v1/player").Body, HasSubstr(R"("events":[])"));
    EXPECT_EQ(Send(second, "GET", "/v1/terms").Field("state"), "not-accepted");
    // This runs before the first player's state is read, so a cancellation that reached across
    // players would show in the next line.
    EXPECT_EQ(Send(second, "DELETE", "/v1/erasure").Field("state"), "not-scheduled");
    EXPECT_EQ(Send(first, "GET", "/v1/erasure").Field("state"), "scheduled");
}

TEST_F(StandIn, AnErasureOnceDueCannotBeCancelledAndIsToldUntilTheGameHasToldThePlayer) {
    constexpr std::int64_t Week = 7 * 24 * 3600;
    // With this query the DELETE reports a finished erasure and leaves it on record; the plain
    // DELETE further down acknowledges it, after which the player is forgotten.
    const std::string pageCancels = "/v1/erasure?onlyIfScheduled=true";
    Sender player = NewPlayer();
    const Sender other = NewPlayer();

    const Http::Response scheduled = Send(player, "PUT", "/v1/erasure");
    // The due time is the clock plus 604'800 seconds: 1'800'604'800, which falls on 2027-01-22.
    EXPECT_EQ(scheduled.Field("dueTime"), std::to_string(m_now + Week));
    EXPECT_EQ(scheduled.Field("dueDate"), "2027-01-22");
    EXPECT_EQ(Send(player, "DELETE", pageCancels).Field("state"), "not-scheduled") << "in time";

    Send(player, "PUT", "/v1/erasure");
    // One minute past the due time. The player's token has run out by then, hence the new session
    // before the next request.
    m_now += Week + 60;
    player = Restored(player);
    // Asking twice shows that the answer is not used up by being given once.
    for (int visit = 0; visit < 2; ++visit) {
        const Http::Response tooLate = Send(player, "DELETE", pageCancels);
        EXPECT_EQ(tooLate.Status, 200);
        EXPECT_EQ(tooLate.Field("state"), "succeeded");
        // The time told is that of the clock when the server found the erasure due, 60 seconds
        // after the due time, and not the due time itself.
        EXPECT_EQ(tooLate.Field("erasedTime"), std::to_string(m_now));
    }
    // The account still answers at this point, but its data is gone.
    EXPECT_EQ(Send(player, "GET", "/v1/player").Body, R"({"customerId":"","events":[]})");

    // The game's dialog has been shown: the player is forgotten, and the page's token says why it reaches nothing.
    const std::int64_t erasedAt = m_now;
    // The clock moves on so that the time of the erasure can be told from the time of the
    // acknowledgement in the checks below.
    m_now += 3600;
    EXPECT_EQ(Send(player, "DELETE", "/v1/erasure").Field("state"), "not-scheduled");
    for (const char* path : {"/v1/erasure", "/v1/player"}) {
        const Http::Response gone = Send(player, "GET", path);
        EXPECT_EQ(gone.Status, 401);
        EXPECT_EQ(gone.Field("error"), "unknown-token");
        EXPECT_EQ(gone.Field("state"), "succeeded");
        EXPECT_EQ(gone.Field("erasedTime"), std::to_string(erasedAt));
    }
    EXPECT_EQ(Send({.Token = "unknown"}, "GET", "/v1/erasure").Field("state"), "");
    // The other player's token has run out as well, so a new session is needed to see that this
    // account was left alone.
    EXPECT_EQ(Send(Restored(other), "GET", "/v1/erasure").Field("state"), "not-scheduled");

    // The token was issued at the last restore, 25 hours ago by now, and lasts 24. The exact body
    // shows that the state and time of the erasure are no longer told.
    m_now += 24 * 3600;
    EXPECT_EQ(Send(player, "GET", "/v1/erasure").Body, R"({"error":"unknown-token"})") << "once the token had run out";
}

TEST(StandInStore, TakesOverTheStoreOfAnEarlierVersion) {
    Engine::TemporaryFolder folder;
    // The database object is a temporary, destroyed at the end of this statement, so the file is
    // closed before the store opens it. The table has no column for the time of an erasure, and
    // its one player is already erased.
    Engine::Database(folder.Path() / "stand-in.db",
                     "CREATE TABLE players (id TEXT PRIMARY KEY, customer_id TEXT NOT NULL, credential_hash TEXT NOT "
                     "NULL UNIQUE, has_accepted_terms INTEGER NOT NULL DEFAULT 0, erasure_due INTEGER NOT NULL DEFAULT "
                     "0, is_erased INTEGER NOT NULL DEFAULT 0);"
                     "INSERT INTO players VALUES ('old', '', 'hash', 0, 0, 1);");
    LocalStore store(folder.Path() / "stand-in.db");
    store.CatchUp(0);
    // The token is issued by player id, because the row holds only a made-up hash that no
    // credential is known for.
    const LocalStore::Account erasedBefore = store.FindByToken(store.IssueToken({.PlayerId = "old"}, 0)).value();
    EXPECT_TRUE(erasedBefore.IsErased);
    EXPECT_EQ(erasedBefore.ErasedAt, std::nullopt) << "that version kept no time";
    const std::string credential = store.TryRegister().value();
    LocalStore::Account account = store.FindByCredential(credential).value();
    account.ErasureDue = 10;
    store.Save(account);
    // The erasure was due at 10 and is found at 20, so 20 is the time recorded.
    store.CatchUp(20);
    EXPECT_EQ(store.FindByCredential(credential).value().ErasedAt, 20);
}

TEST_F(StandIn, RefusesMalformedRequestsAndServesNoFileOutsideItsPages) {
    const Sender player = NewPlayer();
    // A cut-off object, an event whose id is a number, and 200'000 nested lists, which could
    // exhaust the stack of a parser that recurses. The last body is about 400 kB, below the bound
    // of 1 MiB, so it is refused for its content with 400 and not for its size with 413.
    for (const std::string& body : {std::string("{"), std::string(R"({"events": [{"id": 1}]})"),
                                    R"({"events": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}"}) {
        EXPECT_EQ(Send(player, "POST", "/v1/events", body).Status, 400);
    }
    EXPECT_EQ(Send({}, "GET", "/privacyweb/..%2Fconfiguration.json").Status, 404);
}

TEST_F(StandIn, ServesItsPagesAndNoFileOutsideThem) {
    // Answer is a regular expression matched right after the HTTP version. The refused paths try
    // to leave the folder by plain and encoded dots and slashes, an absolute path, an encoded null
    // byte and a broken escape.
    const struct {
        const char* Path;
        const char* Answer;
    } cases[] = {
        {"/privacyweb/index.html?token=a", "200 OK\r\n.*Content-Type: text/html\r\n"},
        {"/privacyweb/", "200 OK\r\n.*Content-Type: text/html\r\n"},
        {"/privacyweb/style.css", "200 OK\r\n.*Content-Type: text/css\r\n"},
        {"/privacyweb/privacy.js", "200 OK\r\n.*Content-Type: text/javascript\r\n"},
        {"/privacyweb/../configuration.json", "404 "},
        {"/privacyweb/..%2Fconfiguration.json", "404 "},
        {"/privacyweb/%2E%2E/configuration.json", "404 "},
        {"/privacyweb//etc/passwd", "404 "},
        {"/privacyweb/%2Fetc%2Fpasswd", "404 "},
        {"/privacyweb/index.html%00.png", "404 "},
        {"/privacyweb/%zz", "404 "},
        {"/privacywebindex.html", "404 "},
        {"/v1/nothing", "404 "},
    };
    for (const auto& [path, answer] : cases) {
        SCOPED_TRACE(path);
        // A raw connection sends the path exactly as written, whereas an HTTP client might resolve
        // the dots first. It sends no client headers, so the pages must be served without them.
        RawConnection connection(m_server.Port());
        connection.Send(Nalvo::Format("GET {0} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", path));
        EXPECT_TRUE(connection.IsClosedWithin(5s));
        EXPECT_THAT(connection.Received(), testing::ContainsRegex("^HTTP/1.1 " + std::string(answer)));
        // Both headers are expected on the refusals too, not only on the pages; the page's address
        // can carry a token.
        EXPECT_THAT(connection.Received(), HasSubstr("Cache-Control: no-store\r\n"));
        EXPECT_THAT(connection.Received(), HasSubstr("Referrer-Policy: no-referrer\r\n"));
    }
}

TEST_F(StandIn, TakesABodyOfOneMebibyteAlsoWhenItWaitsToBeAskedAndRefusesALargerOne) {
    const Sender player = NewPlayer();
    // Blanks are no JSON, so 400 shows that 1'048'576 bytes were taken and parsed; one byte more
    // is refused with 413 for its size.
    EXPECT_EQ(Send(player, "POST", "/v1/events", std::string(1 << 20, ' ')).Status, 400);
    EXPECT_EQ(Send(player, "POST", "/v1/events", std::string((1 << 20) + 1, ' ')).Status, 413);

    RawConnection waiting(m_server.Port());
    waiting.Send("POST /v1/events HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
    // The loop condition calls IsOpen, which is what fills Received; it ends early if the server
    // closes instead of answering.
    for (const auto end = Clock::now() + 5s; waiting.IsOpen() && waiting.Received().empty() && Clock::now() < end;) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(waiting.Received(), "HTTP/1.1 100 Continue\r\n\r\n");
    waiting.Send("{}");
    EXPECT_TRUE(waiting.IsClosedWithin(5s));
    // The request carries no client headers, so 403 is the right end. Received still starts with
    // the interim answer, hence the search for a substring.
    EXPECT_THAT(waiting.Received(), HasSubstr("HTTP/1.1 403 Forbidden\r\n"));
}

TEST_F(StandIn, CutsOffAHeadThatNeverEndsBeforeItCostsMemory) {
    const std::string line(8192, 'a');
    const std::pair<const char*, std::string> heads[] = {
        {"a request line", "GET /" + line},
        {"a header line", "GET / HTTP/1.1\r\nX-Long: " + line},
        {"header lines", "GET / HTTP/1.1\r\nX-Long: " + line + "\r\n"},
    };
    const double before = ResidentMebibytes();
    for (const auto& [what, head] : heads) {
        SCOPED_TRACE(what);
        RawConnection connection(m_server.Port());
        // The kernel's buffers take a few MiB whoever reads them; the server must close long before that is sent.
        std::size_t sent = connection.Send(head);
        // Picks the part to repeat so that each head keeps its kind. The request line has no
        // "X-Long", so its first 5 characters, "GET /", are skipped and only the filler repeats;
        // the others repeat from the header's name, with or without a line end.
        const std::size_t repeated = head.find("X-Long");
        const std::string_view more = std::string_view(head).substr(repeated == std::string::npos ? 5 : repeated);
        // Stops at 64 MiB or 10 seconds, so the test ends even if the server reads on for ever.
        for (const auto end = Clock::now() + 10s; connection.IsOpen() && sent < (64u << 20) && Clock::now() < end;) {
            sent += connection.Send(more);
        }
        EXPECT_TRUE(connection.IsClosedWithin(5s)) << sent << " bytes sent";
        EXPECT_LT(sent, 16u << 20);
    }
    EXPECT_LT(ResidentMebibytes() - before, 16);
}

TEST_F(StandIn, CutsOffAChunkedBodyWhoseFramingNeverEndsBeforeItCostsMemory) {
    const std::string head = "POST /v1/events HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string filler(4096, 'a');
    // The request head is complete in each case, so only the framing of the body grows. The small
    // chunks spend 4105 bytes on the wire for one byte of content: a bound on the content alone,
    // at 1 MiB, would let about 4 GiB through.
    const struct {
        const char* What;
        std::string Start;
        std::string Repeated;
    } cases[] = {
        {"a chunk extension", head + "1;ext=", filler},
        {"a chunk-size line", head + "1", std::string(4096, '0')},
        {"small chunks with long extensions", head, "1;e=" + filler + "\r\nx\r\n"},
        {"a trailer", head + "0\r\nX-Trailer: ", filler},
        {"trailers", head + "0\r\n", "X-Trailer: " + filler + "\r\n"},
    };
    for (const auto& [what, start, repeated] : cases) {
        SCOPED_TRACE(what);
        const double before = ResidentMebibytes();
        double highest = before;
        std::vector<std::unique_ptr<RawConnection>> connections;
        std::vector<std::size_t> sent;
        // Three connections at once, so that memory held per connection adds up and shows.
        for (int i = 0; i < 3; ++i) {
            connections.push_back(std::make_unique<RawConnection>(m_server.Port()));
            sent.push_back(connections.back()->Send(start));
        }
        const auto end = Clock::now() + 6s;
        for (bool isAnyOpen = true; isAnyOpen && Clock::now() < end;) {
            isAnyOpen = false;
            for (std::size_t i = 0; i < connections.size(); ++i) {
                // Skips a connection that is closed or has had more than 64 MiB; when all are
                // skipped the outer loop ends before its 6 seconds.
                if (!connections[i]->IsOpen() || sent[i] > (64u << 20)) continue;
                isAnyOpen = true;
                sent[i] += connections[i]->Send(repeated);
            }
            // Measured on every round, since the memory may be given back by the time the
            // connections are closed.
            highest = std::max(highest, ResidentMebibytes());
        }
        for (std::size_t i = 0; i < connections.size(); ++i) {
            EXPECT_TRUE(connections[i]->IsClosedWithin(5s)) << sent[i] << " bytes sent";
            // The kernel's buffers take a few MiB whoever reads them.
            EXPECT_LT(sent[i], 16u << 20);
            // The answer may be missing: a close while sent bytes are still unread can reset the
            // connection and discard it. If something did arrive, it must be the 413.
            if (!connections[i]->Received().empty()) {
                EXPECT_THAT(connections[i]->Received(), StartsWith("HTTP/1.1 413 "));
            }
        }
        EXPECT_LT(highest - before, 32) << "MiB more held at the highest";
        EXPECT_EQ(Send(NewPlayer(), "GET", "/v1/terms").Status, 200) << "the stand-in goes on answering";
    }
}

TEST_F(StandIn, RefusesWhatWouldMakeItStoreMoreThanABoundAndKeepsWhatItHas) {
    const Sender player = NewPlayer();
    // Ids count from 0 on each call, so a later batch repeats the ids of an earlier one. The
    // braces of each event are passed as arguments because the format string uses braces for its
    // placeholders.
    const auto eventsOf = [](int count, const std::string& parameters, const std::string& name = "level_start") {
        std::string body = R"({"events": [)";
        for (int i = 0; i < count; ++i) {
            body += Nalvo::Format(R"({0}"id": "{1}", "name": "{2}", "time": "0", "parameters": {3}{4})",
                                  i ? ", {" : "{", i, name, parameters, "}");
        }
        return body + "]}";
    };
    ASSERT_EQ(Send(player, "POST", "/v1/events", eventsOf(2, "{}")).Status, 200);

    // 30'000 empty values make some 400 kB, less than the 1 MiB allowed for a body, so the 413
    // expected for them comes from a bound on the event's content.
    std::string manyValues = "{";
    for (int i = 0; i < 30'000; ++i) manyValues += Nalvo::Format(R"({0}"p{1}": "")", i ? ", " : "", i);
    manyValues += "}";
    const struct {
        const char* What;
        std::string Body;
        int Status;
    } cases[] = {
        {"500 events", eventsOf(500, "{}"), 200},
        {"501 events", eventsOf(501, "{}"), 413},
        {"long parameters", eventsOf(1, R"({"p": ")" + std::string(20'000, 'a') + R"("})"), 413},
        {"a long name", eventsOf(1, "{}", std::string(300, 'n')), 413},
        {"too many values", eventsOf(1, manyValues), 413},
        {"parameters that are no object", eventsOf(1, "[]"), 400},
        {"events that are no list", R"({"events": {"id": "1"}})", 400},
    };
    for (const auto& [what, body, status] : cases) {
        EXPECT_EQ(Send(player, "POST", "/v1/events", body).Status, status) << what;
    }
    const Http::Response kept = Send(player, "GET", "/v1/player");
    EXPECT_EQ(kept.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(kept.Body).at("events").size(), 500u)
        << "the first two, and the 498 new of the 500";
}

TEST_F(StandIn, RegistersNoMorePlayersThanItsBoundAndStillRestoresThem) {
    const Http::Response first = Send({}, "POST", "/v1/players", "{}");
    // Starts at 1 because the first player, registered above, takes one of the places.
    for (int i = 1; i < LocalStore::PlayerCapacity; ++i) ASSERT_EQ(Send({}, "POST", "/v1/players", "{}").Status, 200);

    const Http::Response refused = Send({}, "POST", "/v1/players", "{}");
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Field("error"), "too-many-players");
    // A full store must still let known players in: restoring adds no player.
    const std::string body = R"({"refreshCredential": ")" + first.Field("refreshCredential") + R"("})";
    EXPECT_EQ(Send({}, "POST", "/v1/sessions", body).Field("playerId"), first.Field("playerId"));
}

TEST_F(StandIn, AnswersAHeadOverItsBoundWith431) {
    RawConnection connection(m_server.Port());
    const std::string head = "GET /v1/configuration HTTP/1.1\r\nX-Long: " + std::string(20'000, 'a') + "\r\n\r\n";
    // The whole head must leave in one call, so that the server's answer is to a finished head
    // that is too long, not to one cut short.
    ASSERT_EQ(connection.Send(head), head.size());
    EXPECT_TRUE(connection.IsClosedWithin(5s));
    EXPECT_THAT(connection.Received(), StartsWith("HTTP/1.1 431 "));
}

TEST_F(StandIn, GivesAHeadTwoSecondsHoweverSlowlyItComes) {
    RawConnection connection(m_server.Port());
    const auto start = Clock::now();
    connection.Send("GET /v1/configuration HTTP/1.1\r\n");
    // A byte every 0.3 seconds would keep renewing a timeout that counts from the last byte; only
    // a deadline for the whole head closes this connection. The 10 seconds end the loop if none
    // does.
    while (connection.IsOpen() && Clock::now() < start + 10s) {
        connection.Send("X");
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_FALSE(connection.IsOpen());
    // Leaves room for a slow machine above the two seconds of the deadline.
    EXPECT_LT(Clock::now() - start, 6s);
}

/// Keeps so many connections sending a byte every 0.3 s, and opens a new one for each that the server closes.
class Dawdlers {
public:
    Dawdlers(int port, int count)
        : m_thread([=](const std::stop_token& stop) {
              std::vector<std::unique_ptr<RawConnection>> connections;
              while (!stop.stop_requested()) {
                  // The first round fills the list with null pointers, which the loop below takes
                  // for closed connections and replaces; on later rounds this changes nothing.
                  connections.resize(static_cast<std::size_t>(count));
                  for (auto& connection : connections) {
                      if (connection && connection->IsOpen()) {
                          connection->Send("X");
                      } else {
                          connection = std::make_unique<RawConnection>(port);
                          // Ends the request line but not the head, so the server goes on waiting
                          // for headers.
                          connection->Send("POST /v1/events HTTP/1.1\r\n");
                      }
                  }
                  std::this_thread::sleep_for(300ms);
              }
          }) {}

private:
    // Its destructor asks the thread to stop and joins it, which can take one pause of 0.3
    // seconds. The thread works on copies of the port and count, so it does not depend on the
    // server object.
    std::jthread m_thread;
};

TEST_F(StandIn, AnswersTheGameWithinASecondWhileFortyConnectionsDawdle) {
    const Sender player = NewPlayer();
    const Dawdlers dawdlers(m_server.Port(), 40);
    // Gives the forty connections time to be opened before the first request is timed.
    std::this_thread::sleep_for(1s);
    // Eight requests with pauses of 0.4 seconds span more than three seconds, so they also cover
    // the time after the head deadline, when closed connections are being replaced.
    for (int request = 0; request < 8; ++request) {
        const auto start = Clock::now();
        EXPECT_EQ(Send(player, "GET", "/v1/terms").Field("state"), "not-accepted");
        EXPECT_LT(Clock::now() - start, 1s);
        std::this_thread::sleep_for(400ms);
    }
}

TEST_F(StandIn, KeepsTheNumberOfOpenConnectionsBoundedAndStillAnswersTheGame) {
    const Sender player = NewPlayer();
    const auto start = Clock::now();
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < 300; ++i) {
        crowd.push_back(std::make_unique<RawConnection>(m_server.Port()));
        crowd.back()->Send("GET /v1/terms HTTP/1.1\r\n");
    }
    // Before the deadline of their heads, which would close them all whatever their number.
    const auto countOpen = [&] {
        // Each call polls every socket anew, so the count can only fall.
        return std::ranges::count_if(crowd, [](const auto& open) { return open->IsOpen(); });
    };
    while (countOpen() > 64 && Clock::now() < start + 1500ms) std::this_thread::sleep_for(10ms);
    EXPECT_LE(countOpen(), 64);

    const auto sent = Clock::now();
    // Asked while as many as 64 unfinished connections may still be open: the bound must not shut
    // out a request that is complete.
    EXPECT_EQ(Send(player, "GET", "/v1/terms").Field("state"), "not-accepted");
    EXPECT_LT(Clock::now() - sent, 1s);
}

TEST(StandInLifetime, AnswersATokenOfAnEarlierRunWith401AndStillRestoresThePlayer) {
    Engine::TemporaryFolder folder;
    // Port and clock are left at their defaults; both runs share these options and so the same
    // database file.
    const LocalServer::Options options{
        {folder.Path() / "stand-in.db", Nalvo::Testing::ContentFolder(), "client", "secret"}};
    const auto send = [](const LocalServer& server, const std::string& method, const std::string& path,
                         const std::string& token, const std::string& body = "") {
        const Parameters headers{
            {"X-Client-Id", "client"}, {"X-Client-Secret", "secret"}, {"Authorization", "Bearer " + token}};
        return Http::Send({method, server.Url() + path, headers, body});
    };

    std::optional<LocalServer> server(options);
    const Http::Response registered = send(*server, "POST", "/v1/players", "", "{}");
    const std::string token = registered.Field("accessToken");
    ASSERT_EQ(send(*server, "GET", "/v1/player", token).Status, 200);
    // The first server must be gone before the next one opens the database, so it is destroyed
    // here and not by emplace.
    server.reset();

    server.emplace(options);
    for (const auto& [method, path] : {std::pair{"GET", "/v1/player"}, {"PUT", "/v1/erasure"}, {"PUT", "/v1/terms"}}) {
        EXPECT_EQ(send(*server, method, path, token).Status, 401) << method << " " << path;
    }
    const std::string body = R"({"refreshCredential": ")" + registered.Field("refreshCredential") + R"("})";
    const Http::Response restored = send(*server, "POST", "/v1/sessions", "", body);
    EXPECT_EQ(restored.Field("playerId"), registered.Field("playerId"));
    // Also shows that the PUT refused above with 401 scheduled nothing.
    EXPECT_EQ(send(*server, "GET", "/v1/erasure", restored.Field("accessToken")).Field("state"), "not-scheduled");
}

TEST(StandInLifetime, StopsAtOnceWhileConnectionsDawdle) {
    Engine::TemporaryFolder folder;
    std::optional<LocalServer> server(
        LocalServer::Options{{folder.Path() / "stand-in.db", Nalvo::Testing::ContentFolder(), "client", "secret"}});
    const Dawdlers dawdlers(server->Port(), 40);
    std::this_thread::sleep_for(1s);
    const auto start = Clock::now();
    // Destroying the server must not wait for the heads' deadline of two seconds. The dawdlers
    // keep running and then merely fail to connect.
    server.reset();
    EXPECT_LT(Clock::now() - start, 1s);
}

/// Starts a stand-in as a user that nothing else runs as, who may have this process and one thread more: the second
/// serving thread cannot start once the first runs. Ends the process: 1 when the stand-in was refused, and by the alarm
/// when it hangs.
[[noreturn]] void StartWithRoomForOneThread(const LocalServer::Options& options) {
    // Unhandled, SIGALRM kills the process, which the caller tells apart from an exit with a code.
    alarm(5);
    // The limit counts the threads of a user across the whole system, so the user must have no
    // others. Adding the process id keeps test runs at the same time apart, and the sum still fits
    // in 32 bits.
    const uid_t loneUser = 3'000'000'000U + static_cast<uid_t>(getpid());
    const rlimit twoThreads{2, 2};
    // The group goes first, as changing it needs the rights that setuid gives up. Root is not held
    // to this limit, so the change of user is needed for it to bite. Code 2 tells a failed
    // preparation from a refused server.
    if (setgid(loneUser) != 0 || setuid(loneUser) != 0 || setrlimit(RLIMIT_NPROC, &twoThreads) != 0) std::_Exit(2);
    try {
        const LocalServer server(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "refused: %s\n", error.what());
        std::_Exit(1);
    }
    // Reached only if the server started in spite of the limit; the test expects 1, so 0 fails it.
    std::_Exit(0);
}

TEST(StandInLifetime, ASetUpThatFailsPartWayStopsWhatItHadStartedAndEndsAtOnce) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become a user of its own, whose threads can be bounded";
    const Engine::TemporaryFolder folder;
    // The folder belongs to root, but the server in the child process runs as another user and
    // must create its database there.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const LocalServer::Options options{{folder.Path() / "stand-in.db", Nalvo::Testing::ContentFolder(), "c", "s"}};
    // The statement runs in a child process, so the changed user and the limit do not touch the
    // other tests. The text is the system's message for EAGAIN, with which starting a thread over
    // the limit fails.
    EXPECT_EXIT(StartWithRoomForOneThread(options), testing::ExitedWithCode(1),
                "refused: .*Resource temporarily unavailable");
}

}  // namespace
}  // namespace Nimbrel::Local
