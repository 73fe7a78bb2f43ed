// server/drop_log.cpp - lines about dropped messages: at most one a second per sender, the rest counted
#include "server/server.h"

#include <arpa/inet.h>

struct DropLogEntry
{
    PlayerID sender;
    bool open;                               // a line was printed and its second still counts
    unsigned int windowEnd;                  // server clock at which the count is printed
    unsigned int count;                      // dropped since the last line
};

// more than the connections there can be, so a sender only loses its entry to a flood of strangers
static const int DROP_LOG_SIZE = 64;
static const unsigned int DROP_LINE_INTERVAL = 1000;
static DropLogEntry dropLog[DROP_LOG_SIZE];

void FormatAddress(const PlayerID &id, char (&text)[ADDRESS_TEXT_SIZE])
{
    in_addr address;
    address.s_addr = id.binaryAddress;
    char host[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &address, host, sizeof host);
    snprintf(text, sizeof text, "%s:%u", host, (unsigned int)id.port);
}

static bool Due(const DropLogEntry &e, unsigned int now)
{
    return (int)(now - e.windowEnd) >= 0;
}

static void PrintCount(DropLogEntry &e)
{
    char from[ADDRESS_TEXT_SIZE];
    FormatAddress(e.sender, from);
    ServerPrint("Dropped %u more messages from %s in the last second\n", e.count, from);
    e.count = 0;
}

void ResetDropLog()
{
    for (DropLogEntry &e : dropLog)
        e = DropLogEntry();
}

bool DropLineDue(const PlayerID &sender, unsigned int count)
{
    unsigned int now = serverClock();
    DropLogEntry *free = 0, *oldest = 0;
    for (DropLogEntry &e : dropLog)
    {
        if (e.open && e.sender == sender)
        {
            if (!Due(e, now) || e.count > 0)
            {
                e.count += count;            // printed with the count when its second ends
                return false;
            }
            free = &e;                       // a quiet second passed: this drop gets a line of its own
            break;
        }
        if (!e.open && !free)
            free = &e;
        if (e.open && (!oldest || (int)(e.windowEnd - oldest->windowEnd) < 0))
            oldest = &e;
    }
    if (!free)
    {
        free = oldest;                       // every entry is taken: the oldest gives its count now
        if (free->count > 0)
            PrintCount(*free);
    }
    free->sender = sender;
    free->open = true;
    free->windowEnd = now + DROP_LINE_INTERVAL;
    free->count = 0;
    return true;
}

void FlushDropLog()
{
    unsigned int now = serverClock();
    for (DropLogEntry &e : dropLog)
    {
        if (!e.open || !Due(e, now))
            continue;
        if (e.count == 0)
        {
            e.open = false;
            continue;
        }
        PrintCount(e);
        e.windowEnd = now + DROP_LINE_INTERVAL;   // a flood goes on as one line a second
    }
}

void FlushDropsOf(const PlayerID &sender)
{
    for (DropLogEntry &e : dropLog)
        if (e.open && e.sender == sender)
        {
            if (e.count > 0)
                PrintCount(e);
            e.open = false;
        }
}

int DropLogWait(unsigned int now)
{
    int wait = -1;
    for (const DropLogEntry &e : dropLog)
    {
        if (!e.open || e.count == 0)
            continue;
        int due = Due(e, now) ? 0 : (int)(e.windowEnd - now);
        if (wait < 0 || due < wait)
            wait = due;
    }
    return wait;
}
