/*
 * Runs HttpManager against an HTTP server on the local machine, stepping a World until the
 * callbacks have fired. The fixture records callbacks in two lists stamped with the frame number,
 * and the tests compare those lists. Gates hold back chosen replies and a counter shows which
 * requests have arrived, so a test decides what is finished before which frame. Completions reach
 * the caller while frames run, not when the server answers, so a test that expects one must keep
 * the world stepping.
 */
#include "framework/http/HttpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/net/LocalServer.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bc {
namespace {

using test::Counter;
using test::Gate;
using test::LocalServer;
using test::StepUntil;

// One completion as the caller saw it.
struct Completion {
    std::string tag;
    // Empty on success; otherwise the HTTP status line, the transport's message or "TimeOut".
    std::optional<std::string> error;
    std::int64_t frame;
    std::string body;
};

struct ProgressReport {
    std::int64_t frame;
    float progress;
};

class HttpManagerTest : public ::testing::Test {
protected:
    // 2 << 20 is 2,097,152 bytes, large enough to go out in many chunks, so progress can be seen
    // part way.
    static constexpr std::size_t BIG_SIZE = std::size_t{2} << 20;

    void SetUp() override {
        server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi", "text/plain");
        });
        server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // A field that was not sent reads as empty text, so a form with only a name comes back
            // as the name and a slash.
            res.set_content(req.get_param_value("name") + "/" + req.get_param_value("pass"), "text/plain");
        });
        server->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        // Answers with its number once the test opens gates[number].
        server->Get("/slow/(\\d)", [this](const httplib::Request& req, httplib::Response& res) {
            // The route takes any single digit, but there are three gates, so tests may use 0 to 2
            // only.
            const std::string number = req.matches[1];
            // Counted before the wait, so a test can tell that the request has reached the server
            // while its answer is still held.
            arrived.Add();
            gates.at(std::stoul(number)).Wait();
            res.set_content(number, "text/plain");
        });
        // Half the body at once, the rest once gates[0] opens.
        server->Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                BIG_SIZE, "application/octet-stream",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (offset >= BIG_SIZE / 2) gates[0].Wait();
                    // Sends at most 64 KiB and never past the middle, so exactly the first half is
                    // out before the gate is met. At offset 1,000,000, for example, 1,048,576 -
                    // 1,000,000 leaves 48,576 bytes, less than a full chunk.
                    const std::string chunk(
                        std::min({length, std::size_t{64} << 10, BIG_SIZE / 2 - offset % (BIG_SIZE / 2)}),
                        'x');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server.Start();
    }

    // Some tests end with a gate still closed, and a handler waiting there would keep its serving
    // thread from finishing.
    void TearDown() override {
        for (Gate& g : gates)
            g.Open();
    }

    // Reading ins() creates the manager if there is none, so the first call in a test is also its
    // set-up.
    HttpManager& manager() {
        HttpManager* m = HttpManager::ins();
        EXPECT_NE(m, nullptr);
        return *m;
    }

    OnHttpResponse Record(std::string tag) {
        return [this, tag = std::move(tag)](const std::optional<std::string>& error,
                                            const std::shared_ptr<WebRequest>& www) {
            // Stamps the frame in which the callback ran. A missing request is recorded as an
            // empty body.
            completions.push_back({tag, error, Time::frameCount, www ? www->text() : std::string()});
        };
    }

    OnProgress RecordProgress() {
        return [this](float p) { progress.push_back({Time::frameCount, p}); };
    }

    // Is satisfied by more completions than asked for; a test that needs an exact number runs
    // further frames and checks the size.
    bool StepUntilCompletions(std::size_t count) {
        return StepUntil(world, [&] { return completions.size() >= count; });
    }

    // What the handlers use is declared before the server, so it outlives
    // the serving threads; TearDown opens the gates before the server stops.
    std::array<Gate, 3> gates;
    Counter arrived;
    LocalServer server;
    World world;
    std::vector<Completion> completions;
    std::vector<ProgressReport> progress;
};

// ---- The instance ----

TEST_F(HttpManagerTest, InsMakesOnePersistentObjectThatOutlivesSceneLoads) {
    HttpManager* first = HttpManager::ins();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(HttpManager::ins(), first);
    GameObject* object = first->gameObject();
    EXPECT_EQ(object->name, "HttpManager(Auto)");
    EXPECT_EQ(object->scene(), &world.persistentScene());

    world.sceneManager().LoadScene("Untitled");
    // The frames let the load take effect before the instance is read again.
    world.RunFrames(2);
    EXPECT_EQ(HttpManager::ins(), first);
    EXPECT_EQ(world.Find("HttpManager(Auto)"), object);
}

TEST_F(HttpManagerTest, DestroyedManagerIsReplacedOnTheNextRead) {
    HttpManager* first = HttpManager::ins();
    world.Destroy(first->gameObject());
    // The object is gone only after a step, so the step has to come before the lookup.
    world.Step();
    EXPECT_EQ(world.Find("HttpManager(Auto)"), nullptr);
    // The new pointer is not compared with the old one: freed memory may be used again, so equal
    // addresses would prove nothing.
    HttpManager* second = HttpManager::ins();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name, "HttpManager(Auto)");
}

TEST_F(HttpManagerTest, ManagerPlacedByHandIsTheInstance) {
    auto* placed = world.CreateObject("Net")->AddComponent<HttpManager>();
    // This read has to come first: had it missed the placed component, it would have made the
    // automatic object that the next line looks for.
    EXPECT_EQ(HttpManager::ins(), placed);
    EXPECT_EQ(world.Find("HttpManager(Auto)"), nullptr);
}

TEST_F(HttpManagerTest, RegisteredTypeNamesTheAutoObjectsComponent) {
    RegisterHttpTypes();
    RegisterHttpTypes(); // a second world in the same process registers again
    EXPECT_EQ(manager().TypeName(), "HttpManager");
    EXPECT_EQ(manager().gameObject()->GetComponent("HttpManager"), &manager());
}

// Uses no fixture on purpose, since the fixture would bring a World with it.
TEST(HttpManagerNoWorldTest, InsWithoutAWorldIsNone) {
    EXPECT_EQ(HttpManager::ins(), nullptr);
}

// ---- Completion ----

TEST_F(HttpManagerTest, SimpleGetCompletesOnceWithSuccess) {
    (void)manager().SimpleGet(server.Url("/hello"), Record("get"));
    ASSERT_TRUE(StepUntilCompletions(1));
    // Gives a second completion five frames in which to show itself.
    world.RunFrames(5);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, std::nullopt);
    EXPECT_EQ(completions[0].body, "hi");
    EXPECT_TRUE(manager().requests().empty());
}

TEST_F(HttpManagerTest, SimplePostSendsTheFormFields) {
    WWWForm form;
    // A space, & and = have meanings of their own in a form body, so these values come back whole
    // only if they are encoded on the way.
    form.AddField("name", "ann lee");
    form.AddField("pass", "a&b=c");
    (void)manager().SimplePost(server.Url("/echo"), form, Record("post"));
    ASSERT_TRUE(StepUntilCompletions(1));
    EXPECT_EQ(completions[0].error, std::nullopt);
    EXPECT_EQ(completions[0].body, "ann lee/a&b=c");
}

TEST_F(HttpManagerTest, ServerErrorReachesTheCallerAsItsStatusLineWithTheBody) {
    (void)manager().Get(server.Url("/fail"), Record("fail"), {}, 5.0f);
    ASSERT_TRUE(StepUntilCompletions(1));
    // An error status does not discard the reply: the caller gets the status line as the error and
    // can still read what the server wrote.
    EXPECT_EQ(completions[0].error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(completions[0].body, "broken");
}

TEST_F(HttpManagerTest, RefusedConnectionReachesTheCallerAsTheTransportError) {
    test::ClosedPort closed;
    (void)manager().SimplePost(closed.Url("/login"), WWWForm{{"name", "x"}}, Record("refused"));
    ASSERT_TRUE(StepUntilCompletions(1));
    EXPECT_EQ(completions[0].error, "Couldn't connect to server");
}

TEST_F(HttpManagerTest, CallsWithoutCallbacksStillRunAndLeaveTheQueue) {
    auto www = manager().Get(server.Url("/hello"), {}, {}, 5.0f);
    // With no callbacks there is nothing to record, so the emptied queue is the sign of
    // completion. The returned handle stays readable after the manager has dropped the request.
    ASSERT_TRUE(StepUntil(world, [&] { return manager().requests().empty(); }));
    EXPECT_TRUE(www->isDone());
    EXPECT_EQ(www->text(), "hi");
}

// ---- Time limits ----

TEST_F(HttpManagerTest, DefaultTimeLimitIsTwentySecondsFromQueueing) {
    // Moves the clock on first, so that AddTime is compared with a time after the start.
    world.RunFrames(3);
    (void)manager().SimpleGet(server.Url("/hello"), Record("get"));
    (void)manager().SimplePost(server.Url("/echo"), WWWForm{{"name", "n"}}, Record("post"));
    ASSERT_EQ(manager().requests().size(), 2u);
    // No frame has run since the calls, so both requests are still queued and the clock still
    // shows the moment of queueing.
    for (const auto& request : manager().requests()) {
        EXPECT_FLOAT_EQ(request->TimeOut, 20.0f);
        EXPECT_FLOAT_EQ(request->AddTime, static_cast<float>(Time::realtimeSinceStartup));
    }
    EXPECT_FLOAT_EQ(HttpManager::DEFAUT_TIMEOUT, 20.0f);
}

TEST_F(HttpManagerTest, SlowRequestTimesOutOnRealTimeOnceAndIsForgotten) {
    Time::timeScale = 0.0f; // a stopped game clock does not hold the limit back
    const double queuedAt = Time::realtimeSinceStartup;
    auto www = manager().Get(server.Url("/slow/0"), Record("slow"), RecordProgress(), 0.25f);
    ASSERT_TRUE(StepUntilCompletions(1));
    EXPECT_EQ(completions[0].error, "TimeOut");
    const double waited = Time::realtimeSinceStartup - queuedAt;
    // The leeway of 1e-6 covers rounding in the stored times. The upper bound adds two sixtieths
    // of a second, so the limit must take effect before about 0.283 seconds.
    EXPECT_GE(waited, 0.25 - 1e-6);
    EXPECT_LT(waited, 0.25 + 2.0 / 60.0);
    EXPECT_TRUE(manager().requests().empty());
    ASSERT_FALSE(progress.empty());
    // A time-out still gives a progress report in its own frame, as a normal completion does.
    EXPECT_EQ(progress.back().frame, completions[0].frame);
    const std::size_t reportsAtTimeOut = progress.size();

    // The transfer was not cancelled: it still finishes, and nobody hears of it.
    gates[0].Open();
    ASSERT_TRUE(StepUntil(world, [&] { return www->isDone(); }));
    world.RunFrames(3);
    EXPECT_EQ(www->result(), WebRequestResult::Success);
    EXPECT_EQ(www->text(), "0");
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(progress.size(), reportsAtTimeOut);
}

class HttpManagerNoLimitTest : public HttpManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(HttpManagerNoLimitTest, RequestWithoutALimitWaitsAsLongAsTheTransferRuns) {
    (void)manager().Get(server.Url("/slow/0"), Record("slow"), {}, GetParam());
    // A limit of 0 or -1 taken literally would have run out long before 0.4 seconds, so a request
    // still queued here shows that such values mean no limit.
    world.RunSeconds(0.4);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(manager().requests().size(), 1u);
    gates[0].Open();
    ASSERT_TRUE(StepUntilCompletions(1));
    EXPECT_EQ(completions[0].error, std::nullopt);
    EXPECT_EQ(completions[0].body, "0");
}

INSTANTIATE_TEST_SUITE_P(ZeroOrLess, HttpManagerNoLimitTest, ::testing::Values(0.0f, -1.0f));

// ---- The pass ----

class HttpManagerSameFrameTest : public HttpManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HttpManagerSameFrameTest, RequestsFinishingInOneFrameCompleteInThatFrameInQueueOrder) {
    const bool firstCallbackThrows = GetParam();
    OnHttpResponse first = Record("first");
    // Captures the old function by value before first is replaced, as the wrapper would otherwise
    // call itself. It records before throwing, so this completion counts, and the second one must
    // still come in the same frame.
    if (firstCallbackThrows)
        first = [record = first](const std::optional<std::string>& e, const std::shared_ptr<WebRequest>& w) {
            record(e, w);
            throw std::runtime_error("caller's fault");
        };
    (void)manager().SimpleGet(server.Url("/slow/0"), first);
    (void)manager().SimpleGet(server.Url("/slow/1"), Record("second"));
    // Both requests must be waiting at their gates before one opens, as the order of the answers
    // would otherwise be left to chance.
    ASSERT_TRUE(StepUntil(world, [&] { return arrived.value() >= 2; }));
    // The second answers first; both answers are in before the next frame.
    gates[1].Open();
    // Waits without stepping a frame, so the manager cannot notice the second answer before the
    // first is written too.
    ASSERT_TRUE(server.responsesWritten().WaitFor(1));
    gates[0].Open();
    ASSERT_TRUE(server.responsesWritten().WaitFor(2));
    // One step has to deliver both. Request 1 was answered first, yet the one queued first is
    // completed first.
    world.Step();
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].tag, "first");
    EXPECT_EQ(completions[0].body, "0");
    EXPECT_EQ(completions[1].tag, "second");
    EXPECT_EQ(completions[1].body, "1");
    EXPECT_EQ(completions[0].frame, completions[1].frame);
    EXPECT_TRUE(manager().requests().empty());
    if (firstCallbackThrows) {
        EXPECT_TRUE(Log::RecentContains("caller's fault"));
    }
}

INSTANTIATE_TEST_SUITE_P(CallbackThrows, HttpManagerSameFrameTest, ::testing::Bool());

TEST_F(HttpManagerTest, ProgressIsReportedEveryFrameWhileOutstandingAndOnceAtCompletion) {
    // The first report is due in the frame after queueing, not within the call.
    const std::int64_t firstFrame = Time::frameCount + 1;
    auto www = manager().Get(server.Url("/big"), Record("big"), RecordProgress(), 0.0f);
    // The server stops at one half, so a quarter is sure to be reached while the transfer is held,
    // and the next two frames report a value between 0 and 1.
    ASSERT_TRUE(StepUntil(world, [&] { return www->downloadProgress() >= 0.25f; }));
    world.RunFrames(2);
    gates[0].Open();
    ASSERT_TRUE(StepUntilCompletions(1));
    world.RunFrames(3);

    ASSERT_EQ(completions[0].error, std::nullopt);
    EXPECT_EQ(completions[0].body.size(), BIG_SIZE);
    ASSERT_FALSE(progress.empty());
    // One report for each frame, both ends included: with a first frame of 11 and completion in
    // frame 20, that is 20 - 11 + 1 = 10. The three frames run after completion must add none.
    EXPECT_EQ(progress.size(), static_cast<std::size_t>(completions[0].frame - firstFrame + 1));
    bool sawPartWay = false;
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].frame, firstFrame + static_cast<std::int64_t>(i)) << "report " << i;
        if (i > 0) {
            EXPECT_GE(progress[i].progress, progress[i - 1].progress) << "report " << i;
        }
        sawPartWay = sawPartWay || (progress[i].progress > 0.0f && progress[i].progress < 1.0f);
    }
    EXPECT_TRUE(sawPartWay);
    EXPECT_FLOAT_EQ(progress.back().progress, 1.0f);
}

// The new request is queued while the manager is still handling the finished one, so its list has
// to bear being added to in the middle of a pass. The new one completes in a later frame.
TEST_F(HttpManagerTest, CallbackMayQueueTheNextRequest) {
    (void)manager().SimpleGet(server.Url("/hello"), [this](const std::optional<std::string>& error,
                                                           const std::shared_ptr<WebRequest>& www) {
        Record("first")(error, www);
        (void)HttpManager::ins()->SimplePost(server.Url("/echo"), WWWForm{{"name", www->text()}},
                                             Record("second"));
    });
    ASSERT_TRUE(StepUntilCompletions(2));
    EXPECT_EQ(completions[1].error, std::nullopt);
    EXPECT_EQ(completions[1].body, "hi/");
    EXPECT_GT(completions[1].frame, completions[0].frame);
}

TEST_F(HttpManagerTest, DestroyingTheManagerDropsOutstandingRequestsSilently) {
    HttpManager* first = &manager();
    (void)first->Get(server.Url("/slow/0"), Record("dropped"), RecordProgress(), 0.25f);
    // Waits until the server holds the request, so that the manager is destroyed with a transfer
    // really under way.
    ASSERT_TRUE(StepUntil(world, [&] { return arrived.value() >= 1; }));
    world.Destroy(first->gameObject());
    world.Step();
    const std::size_t reports = progress.size();
    gates[0].Open();
    // Half a second is past the limit of 0.25 and leaves time for the released answer, so neither
    // a time-out nor a success may be reported after the manager is gone.
    world.RunSeconds(0.5);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(progress.size(), reports);
}

} // namespace
} // namespace bc
