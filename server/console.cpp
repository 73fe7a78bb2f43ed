// server/console.cpp - console lines read without blocking the loop; "1".."10" are values, the rest chat
#include "server/server.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <time.h>
#include <unistd.h>

int consoleFd = 0;
bool consoleOpen = true;
static char consoleBuffer[2 * SERVER_MESSAGE_SIZE];
static int consoleBuffered;
static bool consoleSkipping;                 // the rest of an overlong line is dropped up to its end

void ResetConsole()
{
    consoleOpen = consoleFd >= 0;
    consoleBuffered = 0;
    consoleSkipping = false;
}

static void TakeBytes(int count)
{
    memmove(consoleBuffer, consoleBuffer + count, consoleBuffered - count);
    consoleBuffered -= count;
}

// one line from the buffer; at the end of input a last line without its break counts too
static bool TakeLine(char (&line)[SERVER_MESSAGE_SIZE], bool endOfInput)
{
    for (;;)
    {
        char *end = (char *)memchr(consoleBuffer, '\n', consoleBuffered);
        if (consoleSkipping)
        {
            if (!end)
            {
                consoleBuffered = 0;
                return false;
            }
            TakeBytes((int)(end - consoleBuffer) + 1);
            consoleSkipping = false;
            continue;
        }
        int length;
        if (end)
            length = (int)(end - consoleBuffer);
        else if (consoleBuffered >= SERVER_MESSAGE_SIZE - 1 || (endOfInput && consoleBuffered > 0))
            length = consoleBuffered;
        else
            return false;
        if (length > SERVER_MESSAGE_SIZE - 1)
            length = SERVER_MESSAGE_SIZE - 1;
        memcpy(line, consoleBuffer, length);
        line[length] = 0;
        bool whole = end && end - consoleBuffer == length;
        TakeBytes(whole ? length + 1 : length);
        if (!whole && !endOfInput)
            consoleSkipping = true;          // the line was cut at 2047 characters
        return true;
    }
}

bool ReadConsoleLine(char (&line)[SERVER_MESSAGE_SIZE])
{
    if (TakeLine(line, false))
        return true;
    if (!consoleOpen)
        return false;
    pollfd p = { consoleFd, POLLIN, 0 };
    if (poll(&p, 1, 0) <= 0)
        return false;
    ssize_t n = read(consoleFd, consoleBuffer + consoleBuffered, sizeof consoleBuffer - consoleBuffered);
    if (n > 0)
    {
        consoleBuffered += (int)n;
        return TakeLine(line, false);
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return false;
    consoleOpen = false;                     // end of input, or no console at all: run on without it
    return TakeLine(line, true);
}

bool HandleConsoleLine(const char *line)
{
    if (line[0] >= '1' && line[0] <= '9' && line[1] == 0)
    {
        BroadcastConsoleValue(0.1f * (float)(1 << (line[0] - '1')));
        return true;
    }
    if (strcmp(line, "10") == 0)
    {
        BroadcastConsoleValue(0.0f);
        return true;
    }
    BroadcastChat(line);
    return false;
}

void WaitForInput(int milliseconds)
{
    pollfd fds[2];
    int n = 0;
    if (consoleOpen)
        fds[n++] = { consoleFd, POLLIN, 0 };
    int network = serverInterface ? serverInterface->GetPacketWaitHandle() : -1;
    if (network >= 0)
        fds[n++] = { network, POLLIN, 0 };
    // nothing to wait on: no console and no server; a bounded sleep keeps a loop from spinning
    if (n == 0 && (milliseconds < 0 || milliseconds > 1000))
        milliseconds = 1000;
    timespec ts = { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
    // a stop signal is let in only here, and ends the wait
    ppoll(fds, n, milliseconds < 0 ? 0 : &ts, StopSignalWaitMask());
}
