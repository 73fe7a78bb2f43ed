// tests/server/test_server_stop.cpp - SIGTERM and SIGINT end the server program: status 0, no line more
#include "server/server.h"
#include "tests/fixtures/net_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace
{

// a child process that runs body and ends with its status, through exit(), so that a sanitized build
// checks it for leaks at its end as it does the program; the parent's buffered output goes first
template <typename Body> pid_t StartChild(Body body)
{
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0)
    {
        // a known start, whatever the test runner left: both signals at their defaults
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        exit(body());
    }
    return pid;
}

// the child's wait status; -1 when it has not ended within ms (it is killed then)
int WaitChild(pid_t pid, int ms)
{
    int status = 0;
    bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms);
    if (ended)
        return status;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// reads what the child writes to the pipe until text holds wanted; false at the pipe's end or after ms
bool ReadUntil(int fd, std::string &text, const std::string &wanted, int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (text.find(wanted) == std::string::npos)
    {
        int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                       .count();
        pollfd p = { fd, POLLIN, 0 };
        if (left <= 0 || poll(&p, 1, left) <= 0)
            return false;
        char bytes[512];
        ssize_t n = read(fd, bytes, sizeof bytes);
        if (n <= 0)
            return false;
        text.append(bytes, n);
    }
    return true;
}

// the rest of what an ended child wrote
void ReadRest(int fd, std::string &text)
{
    char bytes[512];
    for (ssize_t n; (n = read(fd, bytes, sizeof bytes)) > 0;)
        text.append(bytes, n);
}

const char STARTED[] = "Starting QUOB-Server 0.17 (23.06.2007)...\n\n"
                       "Server started, waiting for connections...\n\n";

struct StopCase
{
    const char *what;
    int signal;
    bool withPlayer;     // a program holds a slot when the signal comes
};

const StopCase STOP_CASES[] = {
    { "SIGTERM, nobody connected", SIGTERM, false },
    { "SIGINT, nobody connected", SIGINT, false },
    { "SIGTERM, one player connected", SIGTERM, true },
};

}   // namespace

// the program ends its loop, lets go of its port and its layer, and says nothing more than it had
TEST(ServerStop, ASignalEndsTheProgramWithStatusZeroAndNoLineMore)
{
    for (const StopCase &c : STOP_CASES)
    {
        SCOPED_TRACE(c.what);
        int out[2];
        ASSERT_EQ(0, pipe(out));
        unsigned short port = FreeUdpPort();
        pid_t pid = StartChild([&] {
            close(out[0]);
            serverOutput = fdopen(out[1], "w");
            consoleFd = open("/dev/null", O_RDONLY);   // as `quob-server </dev/null`
            return ServerMain(port);
        });
        ASSERT_LT(0, pid);
        close(out[1]);
        std::string text;
        EXPECT_TRUE(ReadUntil(out[0], text, STARTED, 10000)) << text;
        std::string expected = STARTED;
        RakClientInterface *player = 0;
        if (c.withPlayer)
        {
            player = RakNetworkFactory::GetRakClientInterface();
            unsigned char data[STATIC_CLIENT_DATA_LENGTH];
            BuildStaticClientData(data, "Alpha");
            player->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)data, sizeof data);
            EXPECT_TRUE(player->Connect("127.0.0.1", port, 0, 0, 0));
            expected += "Player 0: >>Alpha<< has connected...\n";
            EXPECT_TRUE(ReadUntil(out[0], text, expected, 10000)) << text;
        }
        kill(pid, c.signal);
        int status = WaitChild(pid, 10000);
        ASSERT_NE(-1, status) << "the server still ran 10 s after the signal";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(0, WEXITSTATUS(status));
        ReadRest(out[0], text);
        EXPECT_EQ(expected, text);
        close(out[0]);
        RakNetworkFactory::DestroyRakClientInterface(player);
    }
}

// a signal that comes before the loop waits is not lost to it: the wait lets it in and ends at once,
// instead of sleeping on a console that never speaks
TEST(ServerStop, ASignalBeforeTheWaitEndsTheWait)
{
    pid_t pid = StartChild([] {
        int console[2];
        if (pipe(console) != 0)
            return 2;
        consoleFd = console[0];
        ResetConsole();
        CatchStopSignals();
        raise(SIGTERM);
        WaitForInput(-1);
        return StopSignalled() ? 0 : 1;
    });
    ASSERT_LT(0, pid);
    int status = WaitChild(pid, 10000);
    ASSERT_NE(-1, status) << "the wait slept on after the signal";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}
