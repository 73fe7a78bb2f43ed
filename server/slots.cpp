// server/slots.cpp - the slot tables, who holds which slot, and the console output
#include "server/server.h"

#include <cstdarg>
#include <cstring>

RakServerInterface *serverInterface;
int playerSlotUsed[MAX_PLAYERS];
unsigned int playerDeadline[MAX_PLAYERS];
int playerLagWarnings[MAX_PLAYERS];
char playerNames[MAX_PLAYERS][NAME_LENGTH];
PlayerID playerConnection[MAX_PLAYERS];
char serverMessage[SERVER_MESSAGE_SIZE];
unsigned int (*serverClock)() = RakNet::GetTime;
FILE *serverOutput;

void ResetSlots()
{
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        playerSlotUsed[i] = 0;
        playerDeadline[i] = 0;
        playerLagWarnings[i] = 0;
        playerConnection[i] = UNASSIGNED_PLAYER_ID;
    }
    memset(playerNames, 0, sizeof playerNames);
}

int LowestFreeSlot()
{
    for (int i = 0; i < MAX_PLAYERS; i++)
        if (!playerSlotUsed[i])
            return i;
    return -1;
}

int SlotOfSender(const PlayerID &sender)
{
    if (sender == UNASSIGNED_PLAYER_ID)
        return -1;
    for (int i = 0; i < MAX_PLAYERS; i++)
        if (playerSlotUsed[i] && playerConnection[i] == sender)
            return i;
    return -1;
}

void FreeSlot(int slot)
{
    if (!IsPlayerSlot(slot))
        return;
    playerSlotUsed[slot] = 0;
    playerConnection[slot] = UNASSIGNED_PLAYER_ID;
}

void ServerPrint(const char *format, ...)
{
    FILE *out = serverOutput ? serverOutput : stdout;
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fflush(out);                             // the operator may watch through a pipe
}

void SenderName(const PlayerID &sender, char (&name)[NAME_LENGTH])
{
    RakNet::BitStream *data = serverInterface ? serverInterface->GetStaticClientData(sender) : 0;
    if (!data)
    {
        memset(name, 0, NAME_LENGTH);
        return;
    }
    ReadStaticClientName(name, data->GetData(), data->GetNumberOfBytesUsed());
}
