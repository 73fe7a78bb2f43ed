// server/handlers.cpp - what the server does with each received packet, checked against its sender
#include "server/server.h"

#include <cstring>

static void PrintDrop(const Packet *p, unsigned char id, const char *why)
{
    if (!DropLineDue(p->playerId, 1))
        return;
    char from[ADDRESS_TEXT_SIZE];
    FormatAddress(p->playerId, from);
    ServerPrint("Dropped message %d from %s: %s\n", id, from, why);
}

static unsigned int ReadUint32(const unsigned char *at)
{
    return (unsigned int)at[0] | (unsigned int)at[1] << 8 | (unsigned int)at[2] << 16 | (unsigned int)at[3] << 24;
}

// what the layer dropped of one connection in the last second, before it was queued
static void HandleMessagesDropped(const Packet *p)
{
    if (p->length != (unsigned int)MESSAGES_DROPPED_LENGTH)
        return;
    char from[ADDRESS_TEXT_SIZE];
    FormatAddress(p->playerId, from);
    unsigned int overBudget = ReadUint32(p->data + 1), queueFull = ReadUint32(p->data + 5);
    if (overBudget > 0 && DropLineDue(p->playerId, overBudget))
        ServerPrint("Dropped %u messages from %s: over its budget of %u a second\n", overBudget, from,
                    MESSAGE_BUDGET);
    if (queueFull > 0 && DropLineDue(p->playerId, queueFull))
        ServerPrint("Dropped %u messages from %s: the queue of received messages was full\n", queueFull, from);
}

// the layer has closed a connection that kept sending far over its budget
static void HandleFlooded(const Packet *p)
{
    FlushDropsOf(p->playerId);
    int slot = SlotOfSender(p->playerId);
    if (slot < 0)
    {
        char from[ADDRESS_TEXT_SIZE];
        FormatAddress(p->playerId, from);
        ServerPrint("Cut off %s: it sent far over %u messages a second\n", from, MESSAGE_BUDGET);
        return;
    }
    ServerPrint("Player %d: >>%s<< cut off: it sent far over %u messages a second!!!\n", slot, playerNames[slot],
                MESSAGE_BUDGET);
    FreeSlot(slot);
}

// the sender's slot when the record is whole and the sender holds a slot; -1 after printing why the
// record is dropped
static int WholeRecordSender(const Packet *p, unsigned char id, bool whole)
{
    if (!whole)
    {
        PrintDrop(p, id, "not a whole record");
        return -1;
    }
    int slot = SlotOfSender(p->playerId);
    if (slot < 0)
        PrintDrop(p, id, "the sender holds no slot");
    return slot;
}

// the record's own slot field must be the sender's; wide, so a shot's owner - 1 cannot overflow
static bool OwnSlot(const Packet *p, unsigned char id, long long field, int senderSlot)
{
    if (field == senderSlot)
        return true;
    bool inRange = field >= 0 && field < MAX_PLAYERS;
    PrintDrop(p, id, inRange ? "the slot is not the sender's" : "the slot is out of range");
    return false;
}

static void HandleNewConnection(const Packet *p)
{
    int slot = LowestFreeSlot();
    if (slot < 0)
    {
        SendPlayerSlot(p->playerId, NO_SLOT);
        return;
    }
    playerSlotUsed[slot] = 1;
    playerConnection[slot] = p->playerId;
    playerDeadline[slot] = serverClock() + FIRST_DEADLINE;
    SenderName(p->playerId, playerNames[slot]);
    ServerPrint("Player %d: ", slot);        // the static data's line ends it
    SendPlayerSlot(p->playerId, slot);
    for (int i = 0; i < MAX_PLAYERS; i++)
        if (playerSlotUsed[i])
            BroadcastPlayerNames();
}

// a departure frees the slot of that very connection, whatever its name
static void HandleDeparture(const Packet *p, const char *format)
{
    FlushDropsOf(p->playerId);
    int slot = SlotOfSender(p->playerId);
    if (slot < 0)
        return;
    ServerPrint(format, slot, playerNames[slot]);
    FreeSlot(slot);
}

static void HandleChat(const Packet *p, unsigned char id)
{
    const char *text;
    if (WholeRecordSender(p, id, ReadChat(p, text)) < 0)
        return;
    char name[NAME_LENGTH];
    SenderName(p->playerId, name);
    snprintf(serverMessage, sizeof serverMessage, "%s: %s\n", name, text);
    BroadcastChat(serverMessage);
    ServerPrint("%s", serverMessage);
}

void HandleServerPacket(const Packet *p)
{
    if (!p)
        return;
    unsigned char id = ReadMessageId(p);
    char name[NAME_LENGTH];
    switch (id)
    {
    case ID_NEW_INCOMING_CONNECTION:
        HandleNewConnection(p);
        break;
    case ID_CONNECTION_LOST:
        HandleDeparture(p, "Player %d: >>%s<< has lagged out!!!\n");
        break;
    case ID_DISCONNECTION_NOTIFICATION:      // a program that left orderly has freed its slot already
        HandleDeparture(p, "Player %d: >>%s<< disconnected!\n");
        break;
    case ID_MODIFIED_PACKET:
        ServerPrint("ID_MODIFIED_PACKET\n");
        break;
    case ID_MESSAGES_DROPPED:
        HandleMessagesDropped(p);
        break;
    case ID_CONNECTION_FLOODED:
        HandleFlooded(p);
        break;
    case ID_RECEIVED_STATIC_DATA:
        SenderName(p->playerId, name);
        ServerPrint(">>%s<< has connected...\n", name);
        break;
    case ID_CHAT:
        HandleChat(p, id);
        break;
    case ID_CONSOLE_VALUE:
    {
        ConsoleValueMessage m;
        if (WholeRecordSender(p, id, ReadConsoleValue(p, m)) >= 0)
            BroadcastConsoleValue(m.value);
        break;
    }
    case ID_PLAYER_STATE:
    {
        PlayerStateMessage m;
        int slot = WholeRecordSender(p, id, ReadPlayerState(p, m));
        if (slot >= 0 && OwnSlot(p, id, m.index, slot))
            RelayPlayerState(p->playerId, m);
        break;
    }
    case ID_PLAYER_LEAVE:
    {
        SlotMessage m;
        int slot = WholeRecordSender(p, id, ReadSlotMessage(p, id, m));
        if (slot >= 0 && OwnSlot(p, id, m.slot, slot))
        {
            SenderName(p->playerId, name);
            ServerPrint("Player %d: >>%s<< disconnected!\n", slot, name);
            FreeSlot(slot);
        }
        break;
    }
    case ID_KEEP_ALIVE:
    {
        SlotMessage m;
        int slot = WholeRecordSender(p, id, ReadSlotMessage(p, id, m));
        if (slot >= 0 && OwnSlot(p, id, m.slot, slot))
            playerDeadline[slot] = serverClock() + KEEP_ALIVE_DEADLINE;
        break;
    }
    case ID_SHOT:
    {
        ShotMessage m;
        int slot = WholeRecordSender(p, id, ReadShot(p, m));
        if (slot >= 0 && OwnSlot(p, id, (long long)m.owner - 1, slot))
            RelayShot(p->playerId, m);
        break;
    }
    case ID_KILL:
    {
        KillMessage m;
        if (WholeRecordSender(p, id, ReadKill(p, m)) < 0)
            break;
        if (IsPlayerSlot(m.victim) && IsPlayerSlot(m.killer))
            BroadcastKill(m);
        else
            PrintDrop(p, id, "the victim or killer is out of range");
        break;
    }
    case ID_TARGET_MARK:
    {
        TargetMarkMessage m;
        int slot = WholeRecordSender(p, id, ReadTargetMark(p, m));
        if (slot >= 0 && OwnSlot(p, id, m.tag, slot))
            RelayTargetMark(p->playerId, m);
        break;
    }
    case ID_SET_LEVEL:
    {
        SetLevelMessage m;
        int slot = WholeRecordSender(p, id, ReadSetLevel(p, m));
        if (slot == 0)
            BroadcastSetLevel(m.level);
        else if (slot > 0)
            PrintDrop(p, id, "only slot 0 sets the level");
        break;
    }
    default:                                 // the layer's other reports, and ids nobody sends here
        break;
    }
}
