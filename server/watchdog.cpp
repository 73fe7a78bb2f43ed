// server/watchdog.cpp - lag warnings for slots whose deadline passed, and freeing after 60 of them
#include "server/server.h"

// the deadline lies behind the clock; the difference stays right across the 32-bit wrap
static bool PastDeadline(unsigned int now, unsigned int deadline)
{
    return (int)(now - deadline) > 0;
}

void RunWatchdog()
{
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
    {
        if (!playerSlotUsed[slot] || !PastDeadline(serverClock(), playerDeadline[slot]))
            continue;
        if (playerLagWarnings[slot] < MAX_LAG_WARNINGS)
        {
            ServerPrint("Player %d: >>%s<< lagging!\n", slot, playerNames[slot]);
            playerDeadline[slot] = serverClock() + LAG_WARNING_INTERVAL;
            playerLagWarnings[slot]++;
            continue;
        }
        ServerPrint("Player %d: >>%s<< force disconnected by lagging too much!!!\n", slot, playerNames[slot]);
        // the connection goes too, so no later newcomer shares this slot with it
        PlayerID connection = playerConnection[slot];
        FreeSlot(slot);
        playerLagWarnings[slot] = 0;
        if (serverInterface && connection != UNASSIGNED_PLAYER_ID)
            serverInterface->CloseConnection(connection, true);
    }
}

int WatchdogWait(unsigned int now)
{
    int wait = -1;
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
    {
        if (!playerSlotUsed[slot])
            continue;
        int due = PastDeadline(now, playerDeadline[slot]) ? 0 : (int)(playerDeadline[slot] - now) + 1;
        if (wait < 0 || due < wait)
            wait = due;
    }
    return wait;
}
