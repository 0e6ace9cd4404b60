/*
 * Drives WebRequest end to end against a local HTTP server while the test itself steps a World
 * until the request reports done. The main fixture registers the routes, starts the server and
 * offers Run, which sends a request and steps to its end. Tests that must catch a transfer
 * part-way use routes that wait on the server's gate. The later suites for headers, a missing
 * world, the end of a world and TLS build what they need themselves.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/WebRequestSystem.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/engine/net/TestCertificate.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace bc {
namespace {

using test::LocalServer;
using test::StepUntil;

// Bytes that tell their own offset apart, so a body put together in the
// wrong order or with a piece missing does not pass for the right one.
std::string Pattern(std::size_t size) {
    std::string out(size, '\0');
    // The letters advance by 7 per byte, and i / 251 adds one more step every 251 bytes, which
    // breaks the plain 26-byte cycle. Byte 251 gives (1757 + 1) % 26 = 16, a 'q', where the plain
    // cycle would give 'p'.
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return out;
}

// Handlers run on the server's side while the test thread steps the world, so a handler can sit at
// the gate without stopping the frames. They capture this and must not outlive the fixture.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            handled.Add();
            res.set_header("X-Greeting", "hello there");
            res.set_content("hi", "text/plain");
        });
        // Answers with five parts joined by |: the content type, the raw body, the user and note
        // fields as the server decoded them, and X-Token. A missing part leaves its place empty,
        // so one string shows both the bytes sent and what they mean.
        server->Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            handled.Add();
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body + "|" +
                                req.get_param_value("user") + "|" + req.get_param_value("note") + "|" +
                                req.get_header_value("X-Token"),
                            "text/plain");
        });
        server->Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        // The digits in the path become the status, so one route serves every code the status
        // tests ask for.
        server->Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("body of " + std::string(req.matches[1]), "text/plain");
        });
        // X-Hop is set on the redirect alone, so finding it on the finished request would mean
        // that headers of an earlier hop were kept.
        server->Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Hop", "first");
            res.set_redirect("/hello");
        });
        server->Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Holds its answer until the gate opens, which keeps a request in flight for as long as a
        // test needs it.
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.gate().Wait();
            res.set_content("late", "text/plain");
        });
        // The first half at once, the second once the test opens the gate.
        server->Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            // The full length is announced up front; without it the client could not express
            // progress as a fraction.
            res.set_content_provider(
                BIG_SIZE, "application/octet-stream",
                [this, body = Pattern(BIG_SIZE)](std::size_t offset, std::size_t length,
                                                 httplib::DataSink& sink) {
                    if (offset >= BIG_SIZE / 2) server.gate().Wait();
                    // The last term stops a chunk at the half-way mark: at 1000 bytes before 2 MiB
                    // it allows just 1000, so nothing of the second half leaves before the gate
                    // check above has seen an offset in that half. Other chunks are at most 64
                    // KiB.
                    const std::size_t n =
                        std::min({length, std::size_t{64} << 10, BIG_SIZE / 2 - offset % (BIG_SIZE / 2)});
                    return sink.write(body.data() + offset, n);
                });
        });
        // Comes last, so the routes are in place before the first request can arrive.
        server.Start();
    }

    static constexpr std::size_t BIG_SIZE = std::size_t{4} << 20;

    // Sends the request, steps the world until it is done and returns the same handle, so that a
    // call can wrap the factory directly. If StepUntil gives up, the failure names the URL, but
    // the test goes on, because EXPECT does not leave the function.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> www) {
        (void)www->SendWebRequest();
        EXPECT_TRUE(StepUntil(world, [&] { return www->isDone(); })) << www->url();
        return www;
    }

    // Bumped by /hello and /echo before they answer, so a finished request
    // has always been counted.
    test::Counter handled;
    // Keep it between handled and world: members are destroyed in reverse order, so the world goes
    // first, then the server, and last the counter its handlers write to.
    LocalServer server;
    World world;
};

TEST_F(WebRequestTest, GetReadsStatusBodyAndHeaders) {
    auto www = Run(WebRequest::Get(server.Url("/hello")));
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    EXPECT_EQ(www->error(), "");
    EXPECT_EQ(www->responseCode(), 200);
    EXPECT_EQ(www->text(), "hi");
    // Asked for in lower case although the server sent X-Greeting, since header names match
    // whatever their case.
    EXPECT_EQ(www->GetResponseHeader("x-greeting"), "hello there");
    EXPECT_FLOAT_EQ(www->downloadProgress(), 1.0f);
    EXPECT_EQ(www->downloadedBytes(), 2u);
}

TEST_F(WebRequestTest, FormPostSendsEncodedFields) {
    auto www = Run(WebRequest::Post(server.Url("/echo"), WWWForm{{"user", "ann lee"}, {"note", "a&b=c+d"}}));
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    // The second part is the body as sent, with + for the space and %2B for a real plus; the next
    // two are the decoded values. The last is empty because no token was set.
    EXPECT_EQ(www->text(),
              "application/x-www-form-urlencoded|user=ann+lee&note=a%26b%3Dc%2Bd|ann lee|a&b=c+d|");
}

TEST_F(WebRequestTest, RawPostSendsItsBodyAndHeadersAsGiven) {
    auto www = WebRequest::Post(server.Url("/echo"), "{\"user\":1}", "application/json");
    EXPECT_TRUE(www->SetRequestHeader("X-Token", "t0k en"));
    Run(www);
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    // The two parts after the body are empty, because a JSON body yields no form fields.
    EXPECT_EQ(www->text(), "application/json|{\"user\":1}|||t0k en");
}

// Servers see the product's name, the same for every build of the game.
TEST_F(WebRequestTest, RequestsIntroduceThemselvesWithTheProductName) {
    auto www = Run(WebRequest::Get(server.Url("/agent")));
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    EXPECT_EQ(www->text(), "BurgerCounter");
}

TEST_F(WebRequestTest, RedirectIsFollowedAndOnlyTheLastResponseIsKept) {
    auto www = Run(WebRequest::Get(server.Url("/moved")));
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    EXPECT_EQ(www->text(), "hi");
    EXPECT_EQ(www->GetResponseHeader("X-Hop"), std::nullopt);
    EXPECT_EQ(www->GetResponseHeader("X-Greeting"), "hello there");
}

struct StatusCase {
    int status;
    const char* error;
};

// The base is already a ::testing::Test, so the parameter is added through WithParamInterface
// rather than TestWithParam, which would bring in a second Test base.
class WebRequestStatusTest : public WebRequestTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WebRequestStatusTest, ErrorStatusIsAProtocolErrorWithItsStatusLineAndBody) {
    const StatusCase& c = GetParam();
    auto www = Run(WebRequest::Get(server.Url("/status/" + std::to_string(c.status))));
    EXPECT_EQ(www->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(www->responseCode(), c.status);
    // The error is the whole status line, and the body stays readable even though the request
    // failed.
    EXPECT_EQ(www->error(), c.error);
    EXPECT_EQ(www->text(), "body of " + std::to_string(c.status));
}

INSTANTIATE_TEST_SUITE_P(Statuses, WebRequestStatusTest,
                         ::testing::Values(StatusCase{404, "HTTP/1.1 404 Not Found"},
                                           StatusCase{500, "HTTP/1.1 500 Internal Server Error"},
                                           StatusCase{503, "HTTP/1.1 503 Service Unavailable"}));

TEST_F(WebRequestTest, StatusBelow400IsSuccess) {
    // The text is not checked here: by the HTTP standard a 204 response has no body, whatever the
    // route sets.
    auto www = Run(WebRequest::Get(server.Url("/status/204")));
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    EXPECT_EQ(www->responseCode(), 204);
    EXPECT_EQ(www->error(), "");
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    test::ClosedPort closed;
    auto www = Run(WebRequest::Get(closed.Url("/hello")));
    EXPECT_EQ(www->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(www->error(), "Couldn't connect to server");
    // No response arrived, so there is no status and the code is 0. The address appears in
    // errorDetail, while error keeps to a fixed general text.
    EXPECT_EQ(www->responseCode(), 0);
    EXPECT_THAT(www->errorDetail(), ::testing::HasSubstr("127.0.0.1"));
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreSpokenAlsoOnRedirects) {
    auto direct = Run(WebRequest::Get("file:///etc/hostname"));
    EXPECT_EQ(direct->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(direct->error(), "Unsupported protocol");
    EXPECT_EQ(direct->text(), "");

    // The first hop is plain HTTP and allowed; it is the target of the redirect that must be
    // refused. The empty text shows that no file content came through.
    auto redirected = Run(WebRequest::Get(server.Url("/to-file")));
    EXPECT_EQ(redirected->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(redirected->error(), "Unsupported protocol");
    EXPECT_EQ(redirected->text(), "");
}

TEST_F(WebRequestTest, OwnTimeoutEndsASlowTransfer) {
    auto www = WebRequest::Get(server.Url("/slow"));
    // The test leaves the gate shut, so the request's own limit is what has to end it.
    www->SetTimeout(0.2);
    Run(www);
    EXPECT_EQ(www->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(www->error(), "Timeout was reached");
}

TEST_F(WebRequestTest, AbortEndsARunningRequestAtOnce) {
    auto www = WebRequest::Get(server.Url("/slow"));
    (void)www->SendWebRequest();
    // A few frames let the transfer get going; the shut gate keeps it from finishing, so the check
    // below does not depend on how fast the server is.
    world.RunFrames(3);
    ASSERT_FALSE(www->isDone());
    // Abort settles everything within the call: state, error text and the in-flight count are
    // checked before another frame runs.
    www->Abort();
    EXPECT_TRUE(www->isDone());
    EXPECT_EQ(www->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(www->error(), "Request aborted");
    EXPECT_EQ(world.Service<WebRequestSystem>().inFlightCount(), 0u);
    // Releases the late answer and runs more frames to show that it cannot overwrite the outcome
    // of the aborted request.
    server.gate().Open();
    world.RunFrames(3);
    EXPECT_EQ(www->error(), "Request aborted");
}

// The test keeps no handle, as the temporary from Post dies at the end of its statement, so the
// transfer has to be kept alive elsewhere. The in-flight count tells when it has ended, and the
// server's counter proves that it arrived.
TEST_F(WebRequestTest, DroppedHandleDoesNotCancelTheTransfer) {
    (void)WebRequest::Post(server.Url("/echo"), WWWForm{{"user", "v"}})->SendWebRequest();
    EXPECT_EQ(world.Service<WebRequestSystem>().inFlightCount(), 1u);
    ASSERT_TRUE(StepUntil(world, [&] { return world.Service<WebRequestSystem>().inFlightCount() == 0; }));
    EXPECT_EQ(handled.value(), 1);
}

TEST_F(WebRequestTest, HeadlessFramesDoNotOutrunTheWallClockWhileARequestIsInFlight) {
    // Otherwise a time-out measured on the frame clock would give a real
    // server a fraction of its time.
    auto www = WebRequest::Get(server.Url("/slow"));
    (void)www->SendWebRequest();
    const auto start = std::chrono::steady_clock::now();
    const double virtualStart = Time::realtimeSinceStartup;
    world.RunSeconds(0.3);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(www->isDone());
    // The frame clock may run ahead of real time by 0.02 s at most: if it advanced by 0.30 s, at
    // least 0.28 s must really have passed.
    EXPECT_GE(wall, Time::realtimeSinceStartup - virtualStart - 0.02);
}

TEST_F(WebRequestTest, SendingTwiceRunsTheRequestOnce) {
    auto www = WebRequest::Get(server.Url("/hello"));
    (void)www->SendWebRequest();
    (void)www->SendWebRequest();
    EXPECT_EQ(world.Service<WebRequestSystem>().inFlightCount(), 1u);
    // Run sends a third time before it steps, so the single hit on the server stands for three
    // sends.
    Run(www);
    EXPECT_EQ(handled.value(), 1);
}

TEST_F(WebRequestTest, LargeBodyReportsProgressBetweenZeroAndOne) {
    auto www = WebRequest::Get(server.Url("/big"));
    (void)www->SendWebRequest();
    // A quarter is 1 MiB, which lies within the half that is sent without the gate, so this wait
    // can end while the server holds back the rest.
    ASSERT_TRUE(StepUntil(world, [&] { return www->downloadProgress() >= 0.25f; }));
    // The server holds the second half back, so the request is part-way.
    world.RunFrames(2);
    EXPECT_FALSE(www->isDone());
    EXPECT_GT(www->downloadProgress(), 0.0f);
    // No more than 2 of the 4 MiB have been sent, hence the upper bound of one half.
    EXPECT_LE(www->downloadProgress(), 0.5f);
    EXPECT_EQ(www->result(), WebRequestResult::InProgress);
    server.gate().Open();
    ASSERT_TRUE(StepUntil(world, [&] { return www->isDone(); }));
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    EXPECT_FLOAT_EQ(www->downloadProgress(), 1.0f);
    EXPECT_EQ(www->downloadedBytes(), BIG_SIZE);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 4 MiB, as
    // EXPECT_EQ would try to do.
    EXPECT_TRUE(www->text() == Pattern(BIG_SIZE)) << "the body arrived changed";
}

// Resumes when the request is done and writes down the frame it saw it in.
class AwaitingComponent : public Component {
public:
    // Must be set before Start runs, because the coroutine dereferences it; the test does so
    // before it steps the world.
    std::shared_ptr<WebRequest> www;
    // Stays at -1 until the coroutine resumes, and the test waits for a value of 0 or more.
    std::int64_t resumedInFrame = -1;
    bool doneWhenResumed = false;

    void Start() override { StartCoroutine(Await()); }

private:
    Routine Await() {
        co_await www->SendWebRequest();
        resumedInFrame = Time::frameCount;
        doneWhenResumed = www->isDone();
    }
};

TEST_F(WebRequestTest, RoutineAwaitingARequestResumesWhenItIsDone) {
    auto* waiter = world.CreateObject("Waiter")->AddComponent<AwaitingComponent>();
    waiter->www = WebRequest::Get(server.Url("/hello"));
    std::int64_t doneInFrame = -1;
    ASSERT_TRUE(StepUntil(world, [&] {
        // Notes the first frame in which the request is seen done, then keeps stepping until the
        // coroutine has resumed. Equal frame numbers at the end mean that the waiter was not left
        // waiting for a further frame.
        if (doneInFrame < 0 && waiter->www->isDone()) doneInFrame = Time::frameCount;
        return waiter->resumedInFrame >= 0;
    }));
    EXPECT_TRUE(waiter->doneWhenResumed);
    EXPECT_EQ(waiter->resumedInFrame, doneInFrame);
}

TEST(WebRequestHeaderTest, RefusesHeadersThatCouldForgeOthers) {
    // Needs neither a server nor a world, since the request is never sent.
    auto www = WebRequest::Get("http://127.0.0.1:1/");
    EXPECT_TRUE(www->SetRequestHeader("X-Token", "abc"));
    EXPECT_TRUE(www->SetRequestHeader("x-token", "def")); // replaces, whatever the case
    EXPECT_EQ(www->GetRequestHeader("X-TOKEN"), "def");
    // A line break in a value or a name would end the header line and begin another one. A name
    // that is empty or holds a space is not a valid header name either. A refused header must also
    // leave nothing stored, as the last check shows.
    EXPECT_FALSE(www->SetRequestHeader("X-Bad", "a\r\nInjected: yes"));
    EXPECT_FALSE(www->SetRequestHeader("X-Bad\nInjected", "a"));
    EXPECT_FALSE(www->SetRequestHeader("X Bad", "a"));
    EXPECT_FALSE(www->SetRequestHeader("", "a"));
    EXPECT_EQ(www->GetRequestHeader("X-Bad"), std::nullopt);
}

TEST(WebRequestNoWorldTest, SendingWithoutAWorldEndsTheRequestWithAnError) {
    auto www = WebRequest::Get("http://127.0.0.1:1/");
    (void)www->SendWebRequest();
    // There are no frames to step here, so the request has to be finished by the time
    // SendWebRequest returns.
    EXPECT_TRUE(www->isDone());
    EXPECT_EQ(www->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(www->error(), "No world to run the request in");
}

TEST(WebRequestWorldTest, RequestsStillRunningWhenTheWorldEndsAreAborted) {
    LocalServer server;
    server->Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.gate().Wait();
        res.set_content("late", "text/plain");
    });
    server.Start();
    std::shared_ptr<WebRequest> www;
    {
        // The inner scope ends the world while the request is still held at the gate. The handle
        // and the server are declared outside it, so the outcome can be read afterwards.
        World world;
        www = WebRequest::Get(server.Url("/slow"));
        (void)www->SendWebRequest();
        world.RunFrames(2);
        ASSERT_FALSE(www->isDone());
    }
    EXPECT_TRUE(www->isDone());
    EXPECT_EQ(www->error(), "Request aborted");
}

// ---- TLS: peers are always verified ----

class WebRequestTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() / ("bc-net-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Serves /secret over TLS with the given certificate, fetches it and returns the finished
    // request. The server lives only as long as this call, so the request has to be stepped to its
    // end here. An empty trust path sets no authority file.
    std::shared_ptr<WebRequest> GetFrom(World& world, const test::TestCertificate& cert,
                                        const std::filesystem::path& trust) {
        LocalServer tls(cert.certificate(), cert.key());
        tls->Get("/secret", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        tls.Start();
        auto www = WebRequest::Get(tls.Url("/secret"));
        if (!trust.empty()) www->SetCertificateAuthorityFile(trust);
        (void)www->SendWebRequest();
        EXPECT_TRUE(StepUntil(world, [&] { return www->isDone(); }));
        return www;
    }

    std::filesystem::path dir_;
};

TEST_F(WebRequestTlsTest, SelfSignedCertificateIsRefused) {
    World world;
    const test::TestCertificate cert("IP:127.0.0.1");
    auto www = GetFrom(world, cert, {});
    EXPECT_EQ(www->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(www->error(), "SSL peer certificate or SSH remote key was not OK");
    EXPECT_EQ(www->text(), "");
}

TEST_F(WebRequestTlsTest, TrustedCertificateIsAcceptedOnlyForItsOwnHost) {
    World world;
    const test::TestCertificate good("IP:127.0.0.1");
    // The certificate's own PEM serves as the authority file; without one, the test above sees the
    // same kind of certificate refused.
    good.WritePem(dir_ / "good.pem");
    auto accepted = GetFrom(world, good, dir_ / "good.pem");
    EXPECT_EQ(accepted->result(), WebRequestResult::Success);
    EXPECT_EQ(accepted->text(), "ok");

    // Trusted, but made out to another name: the host check still refuses it.
    const test::TestCertificate otherHost("DNS:example.invalid");
    otherHost.WritePem(dir_ / "other.pem");
    auto refused = GetFrom(world, otherHost, dir_ / "other.pem");
    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(refused->text(), "");
}

} // namespace
} // namespace bc
