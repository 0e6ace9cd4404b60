// The server itself: it listens on 127.0.0.1 and nowhere else, refuses a port
// it cannot have, starts and stops again; and bc-devservices, the executable
// developers run.
#include "tests/tools/devservices/DevServicesFixture.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves it to the program to declare environ. The last test passes it to posix_spawn so
// that the tool runs with the environment of the test.
extern char** environ;

namespace bc {
namespace {

using ::testing::HasSubstr;

// The tests share the fixture's running service as services and the port it listens on as port.
class ServerTest : public test::DevServicesFixture {};

// 127.0.0.2 reaches this machine through the loopback interface too, so a
// server bound to every address would answer there.
TEST_F(ServerTest, ItListensOnlyOn127001) {
    // HTTP/1.1 keeps a connection open by default; the close header asks the server to end it
    // after the one reply.
    const std::string request = "GET /dev/counts HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    EXPECT_THAT(test::RawExchange("127.0.0.1", port, request).bytes, HasSubstr("200 OK"));
    const test::RawReply other = test::RawExchange("127.0.0.2", port, request);
    EXPECT_FALSE(other.connected);
    EXPECT_EQ(services->BaseUrl(), "http://127.0.0.1:" + std::to_string(port));
}

// Covers three refusals: a port held by the fixture's server, a second Start on a running service,
// and a number that is no port.
TEST_F(ServerTest, APortInUseOrAServiceAlreadyRunningIsRefused) {
    test::TempDir other;
    DevServices second(other.path());
    // The message matters as well as the type, hence the try block. ADD_FAILURE does not leave the
    // test, so running() is checked either way.
    try {
        (void)second.Start(port);
        ADD_FAILURE() << "bound a port in use";
    } catch (const DevServicesError& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot listen on 127.0.0.1:" + std::to_string(port)));
    }
    EXPECT_FALSE(second.running());
    EXPECT_THROW((void)services->Start(0), DevServicesError);
    // 70000 is above 65535, the highest port; cut to 16 bits it would pass as 4464.
    EXPECT_THROW((void)second.Start(70000), DevServicesError);
}

TEST_F(ServerTest, StopEndsServingAndStartServesAgain) {
    services->Stop();
    EXPECT_FALSE(services->running());
    EXPECT_EQ(services->port(), 0);
    // The member port still holds the old number here, so this knocks where the server was
    // listening until just now.
    EXPECT_FALSE(test::RawExchange("127.0.0.1", port, "GET /dev/counts HTTP/1.1\r\n\r\n").connected);
    services->Stop(); // nothing to stop
    // Port 0 asks for any free port. The number may differ from the first one, so the member is
    // replaced.
    port = services->Start(0);
    EXPECT_EQ(Result("Client.Alive", R"({"sessionId":"s"})")->ToString(), "{}");
}

// A client on its own thread waits for what the server received.
TEST_F(ServerTest, WaitForRequestsReturnsOnceTheCountIsReached) {
    // No request has been sent yet, so the wait runs out after its millisecond and returns false.
    EXPECT_FALSE(services->WaitForRequests("Client.Alive", 1, std::chrono::milliseconds(1)));
    std::thread client([this] { (void)Result("Client.Alive", R"({"sessionId":"s"})"); });
    // The 20 seconds are only an upper limit. EXPECT rather than ASSERT keeps the test going to
    // join(): destroying a thread that is still joinable ends the process.
    EXPECT_TRUE(services->WaitForRequests("Client.Alive", 1, std::chrono::seconds(20)));
    client.join();
}

// ---- bc-devservices ----

struct ToolRun {
    // Stays -1 when the pipe cannot be opened, and is -1 as well when the command did not exit
    // normally.
    int code = -1;
    std::string out;
};

// Runs the executable with the arguments; standard output and error together.
ToolRun RunTool(const std::vector<std::string>& args) {
    // The command goes through a shell. Single quotes keep blanks and special characters in an
    // argument as they are, so an argument must not contain a single quote itself.
    std::string command = BC_DEVSERVICES_EXE;
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " 2>&1";
    ToolRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    // Reads to the end before pclose, so the tool cannot block on a full pipe. A line longer than
    // the buffer arrives in pieces, which the appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.out += buffer;
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code; WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(DevServicesTool, BadOptionsAreAUsageError) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Options are tried both as two arguments and joined by '='. 65536 is the first number past
    // the range.
    const Case cases[] = {
        {{}, "--state DIR is needed"},
        {{"--state"}, "--state needs a value"},
        {{"--state", "/tmp/x", "--port", "http"}, "--port needs a number from 0 to 65535, found 'http'"},
        {{"--state=/tmp/x", "--port=65536"}, "found '65536'"},
        {{"--state", "/tmp/x", "--host", "0.0.0.0"}, "unknown option '--host'"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.args);
        SCOPED_TRACE(run.out);
        EXPECT_EQ(run.code, 2);
        EXPECT_THAT(run.out, HasSubstr(c.message));
        EXPECT_THAT(run.out, HasSubstr("Usage: bc-devservices --state DIR [--port N]"));
    }
    EXPECT_EQ(RunTool({"--help"}).code, 0);
}

TEST(DevServicesTool, AStateItCannotUseEndsItWithCode1) {
    test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    std::ofstream(dir / DevServices::STATE_FILE) << "not a database";
    const ToolRun run = RunTool({"--state", dir.path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.out, HasSubstr("not a database"));
}

// Spawns the tool directly instead of using RunTool, because the test needs its process id and has
// to read its output while it runs.
TEST(DevServicesTool, ItPrintsItsPortServesAndStopsOnTerm) {
    test::TempDir dir;
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string state = dir.path().string();
    // The array must end in a null pointer, and it points into state, which therefore has to
    // outlive the spawn.
    const char* argv[] = {BC_DEVSERVICES_EXE, "--state", state.c_str(), "--port", "0", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, BC_DEVSERVICES_EXE, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::FILE* lines = ::fdopen(out[0], "r");
    char first[128] = {};
    // Blocks until the tool prints its port, so the test needs no sleep before it connects.
    ASSERT_NE(std::fgets(first, sizeof first, lines), nullptr);
    int port = 0;
    ASSERT_EQ(std::sscanf(first, "port %d", &port), 1) << first;

    httplib::Client client("127.0.0.1", port);
    const auto reply =
        client.Post("/api", httplib::Params{{"A", "Client.Alive"}, {"P", R"({"sessionId":"s"})"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, R"({"P":{}})");

    ::kill(pid, SIGTERM);
    int status = 0;
    // Waiting for the exit comes before the state folder is opened below, so the tool is done
    // writing by then.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string rest;
    char buffer[512];
    // The end of the pipe comes only once no process holds its write end: the test closed its own
    // after the spawn, and the tool's went with its exit.
    while (std::fgets(buffer, sizeof buffer, lines) != nullptr)
        rest += buffer;
    std::fclose(lines);
    EXPECT_THAT(rest, HasSubstr("POST /api Client.Alive -> 200"));
    // What it received is in the state folder.
    DevServices after(dir.path());
    // This instance is never started and received nothing itself, so the request it counts was
    // read from the folder.
    EXPECT_EQ(after.Requests("Client.Alive", true)->Count(), 1);
}

} // namespace
} // namespace bc
