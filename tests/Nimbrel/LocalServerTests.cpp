#include "Nimbrel/Local/LocalServer.h"

#include "Nimbrel/Http.h"
#include "Support/EngineTest.h"

namespace Nimbrel::Local {
namespace {

using testing::HasSubstr;

class StandIn : public testing::Test {
protected:
    struct Sender {
        std::string ClientId = "client";
        std::string Secret = "secret";
        std::string Token;
    };

    Http::Response Send(const Sender& sender, const std::string& method, const std::string& path,
                        const std::string& body = "") {
        const Parameters headers{{"X-Client-Id", sender.ClientId},
                                 {"X-Client-Secret", sender.Secret},
                                 {"Authorization", "Bearer " + sender.Token}};
        return Http::Send({method, m_server.Url() + path, headers, body});
    }

    Sender NewPlayer() { return {.Token = Send({}, "POST", "/v1/players", "{}").Field("accessToken")}; }

    Engine::TemporaryFolder m_folder;
    LocalServer m_server{{{m_folder.Path() / "stand-in.db", Nalvo::Testing::ContentFolder(), "client", "secret"}}};
};

TEST_F(StandIn, ChecksTheClientAndTheTokenOnEveryRequest) {
    const Sender player = NewPlayer();
    const std::pair<const char*, const char*> requests[] = {
        {"GET", "/v1/player"}, {"POST", "/v1/events"}, {"GET", "/v1/configuration"}, {"GET", "/v1/terms"},
        {"PUT", "/v1/terms"},  {"GET", "/v1/erasure"}, {"PUT", "/v1/erasure"},       {"DELETE", "/v1/erasure"}};
    for (const auto& [method, path] : requests) {
        SCOPED_TRACE(path);
        const std::string body = R"({"events": []})";
        EXPECT_EQ(Send(player, method, path, body).Status, 200);
        EXPECT_EQ(Send({}, method, path, body).Status, 401);
        EXPECT_EQ(Send({.Token = "' OR 1=1 --"}, method, path, body).Status, 401);
        EXPECT_EQ(Send({.ClientId = "other", .Token = player.Token}, method, path, body).Status, 403);
    }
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
    EXPECT_EQ(Send(second, "DELETE", "/v1/erasure").Field("state"), "not-scheduled");
    EXPECT_EQ(Send(first, "GET", "/v1/erasure").Field("state"), "scheduled");
}

TEST_F(StandIn, RefusesMalformedRequestsAndServesNoFileOutsideItsPages) {
    const Sender player = NewPlayer();
    for (const std::string& body : {std::string("{"), std::string(R"({"events": [{"id": 1}]})"),
                                    R"({"events": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}"}) {
        EXPECT_EQ(Send(player, "POST", "/v1/events", body).Status, 400);
    }
    EXPECT_EQ(Send({}, "GET", "/privacyweb/..%2Fconfiguration.json").Status, 404);
}

}  // namespace
}  // namespace Nimbrel::Local
