#include "Nimbrel/Http.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Tasks/Background.h"
#include "Nimbrel/Protocol.h"

namespace Nimbrel::Http {

namespace {

constexpr std::size_t LargestBody = 1 << 20;

template <class Handle, auto Free>
using Owned = std::unique_ptr<Handle, std::integral_constant<decltype(Free), Free>>;

/// The scheme or the host of an address, as libcurl will read it; empty when the address is malformed.
std::string PartOf(const std::string& url, CURLUPart part) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK) return {};
    return Owned<char, curl_free>(text).get();
}

bool IsLoopback(const std::string& url) {
    const std::string host = PartOf(url, CURLUPART_HOST);
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

bool HasLineBreak(const Parameters::value_type& header) {
    return header.second.find_first_of("\r\n") != std::string::npos;
}

Owned<curl_slist, curl_slist_free_all> ListHeaders(const Request& request) {
    curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json");
    for (const auto& [name, value] : request.Headers)
        list = curl_slist_append(list, (name + ": ").append(value).c_str());
    return Owned<curl_slist, curl_slist_free_all>(list);
}

std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > LargestBody) return 0;
    body.append(bytes, count);
    return count;
}

void Configure(CURL* transfer, const Request& request) {
    curl_easy_setopt(transfer, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(transfer, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    if (request.Method != "GET") curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, request.Body.c_str());
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeLimit.count()));
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Without this, giving up waits for a name server that does not answer.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    if (IsLoopback(request.Url)) curl_easy_setopt(transfer, CURLOPT_NOPROXY, "*");
}

/// Drives one transfer to its end. It goes through a multi handle because only that can be woken from outside.
CURLcode Perform(CURL* transfer, const std::stop_token& stop) {
    const Owned<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    curl_multi_add_handle(multi.get(), transfer);
    const Engine::ScopeExit remove([&] { curl_multi_remove_handle(multi.get(), transfer); });
    const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });

    constexpr int LongestSleepMilliseconds = 1000;
    int count = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &count) == CURLM_OK) {
        if (const CURLMsg* ending = curl_multi_info_read(multi.get(), &count)) return ending->data.result;
        curl_multi_poll(multi.get(), nullptr, 0, LongestSleepMilliseconds, nullptr);
    }
    return CURLE_ABORTED_BY_CALLBACK;
}

Parameters ReadFields(const std::string& body) {
    Parameters fields;
    const auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return fields;
    for (const auto& [name, value] : json.items()) {
        if (value.is_string()) fields.TryAdd(name, value.get<std::string>());
    }
    return fields;
}

}  // namespace

bool Response::IsOk() const {
    return Status == Protocol::Ok;
}

std::string Response::Field(std::string_view name) const {
    const std::string* const value = Fields.Find(name);
    return value ? *value : std::string();
}

void Initialize() {
    static const CURLcode Status = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (Status != CURLE_OK) throw std::runtime_error(curl_easy_strerror(Status));
}

bool IsSecureAddress(const std::string& url) {
    const std::string scheme = PartOf(url, CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && IsLoopback(url));
}

Response Send(const Request& request, const std::stop_token& stop) {
    if (!IsSecureAddress(request.Url)) return {.Failure = "the address is neither https nor on this machine"};
    if (std::ranges::any_of(request.Headers, HasLineBreak)) return {.Failure = "a header holds a line break"};

    Response response;
    const auto headers = ListHeaders(request);
    const Owned<CURL, curl_easy_cleanup> transfer(curl_easy_init());
    Configure(transfer.get(), request);
    curl_easy_setopt(transfer.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEFUNCTION, &AppendToBody);
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEDATA, &response.Body);

    const CURLcode result = Perform(transfer.get(), stop);
    if (result != CURLE_OK) return {.Failure = curl_easy_strerror(result)};

    long status = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
    response.Status = static_cast<int>(status);
    response.Fields = ReadFields(response.Body);
    return response;
}

Task<Response> SendAsync(Request request, CancellationToken token) {
    auto send = [request = std::move(request)](const std::stop_token& stop) { return Send(request, stop); };
    return Engine::RunInBackground(std::move(send), std::move(token));
}

std::string UrlEncode(std::string_view text) {
    if (text.empty()) return {};
    return Owned<char, curl_free>(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))).get();
}

std::string ToJson(const Parameters& fields) {
    auto json = nlohmann::ordered_json::object();
    for (const auto& [name, value] : fields) json[name] = value;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Nimbrel::Http
