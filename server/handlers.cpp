// server/handlers.cpp - what the server does with each received packet, checked against its sender
#include "server/server.h"

#include <arpa/inet.h>
#include <cstring>

static void PrintDrop(const Packet *p, unsigned char id, const char *why)
{
    in_addr address;
    address.s_addr = p->playerId.binaryAddress;
    char text[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &address, text, sizeof text);
    ServerPrint("Dropped message %d from %s:%u: %s\n", id, text, (unsigned int)p->playerId.port, why);
}

// the sender's slot, or -1 after printing why its record is dropped
static int SenderSlot(const Packet *p, unsigned char id)
{
    int slot = SlotOfSender(p->playerId);
    if (slot < 0)
        PrintDrop(p, id, "the sender holds no slot");
    return slot;
}

// the record's own slot field must be the sender's
static bool OwnSlot(const Packet *p, unsigned char id, int field, int senderSlot)
{
    if (field == senderSlot)
        return true;
    PrintDrop(p, id, IsPlayerSlot(field) ? "the slot is not the sender's" : "the slot is out of range");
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
    int slot = SlotOfSender(p->playerId);
    if (slot < 0)
        return;
    ServerPrint(format, slot, playerNames[slot]);
    FreeSlot(slot);
}

static void HandleChat(const Packet *p, unsigned char id)
{
    const char *text;
    if (!ReadChat(p, text))
    {
        PrintDrop(p, id, "not a whole record");
        return;
    }
    if (SenderSlot(p, id) < 0)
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
        if (!ReadConsoleValue(p, m))
            PrintDrop(p, id, "not a whole record");
        else if (SenderSlot(p, id) >= 0)
            BroadcastConsoleValue(m.value);
        break;
    }
    case ID_PLAYER_STATE:
    {
        PlayerStateMessage m;
        int slot;
        if (!ReadPlayerState(p, m))
            PrintDrop(p, id, "not a whole record");
        else if ((slot = SenderSlot(p, id)) >= 0 && OwnSlot(p, id, m.index, slot))
            RelayPlayerState(p->playerId, m);
        break;
    }
    case ID_PLAYER_LEAVE:
    {
        SlotMessage m;
        int slot;
        if (!ReadSlotMessage(p, id, m))
            PrintDrop(p, id, "not a whole record");
        else if ((slot = SenderSlot(p, id)) >= 0 && OwnSlot(p, id, m.slot, slot))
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
        int slot;
        if (!ReadSlotMessage(p, id, m))
            PrintDrop(p, id, "not a whole record");
        else if ((slot = SenderSlot(p, id)) >= 0 && OwnSlot(p, id, m.slot, slot))
            playerDeadline[slot] = serverClock() + KEEP_ALIVE_DEADLINE;
        break;
    }
    case ID_SHOT:
    {
        ShotMessage m;
        int slot;
        if (!ReadShot(p, m))
            PrintDrop(p, id, "not a whole record");
        else if ((slot = SenderSlot(p, id)) >= 0 && OwnSlot(p, id, m.owner - 1, slot))
            RelayShot(p->playerId, m);
        break;
    }
    case ID_KILL:
    {
        KillMessage m;
        if (!ReadKill(p, m))
            PrintDrop(p, id, "not a whole record");
        else if (!IsPlayerSlot(m.victim) || !IsPlayerSlot(m.killer))
            PrintDrop(p, id, "the victim or killer is out of range");
        else if (SenderSlot(p, id) >= 0)
            BroadcastKill(m);
        break;
    }
    case ID_TARGET_MARK:
    {
        TargetMarkMessage m;
        int slot;
        if (!ReadTargetMark(p, m))
            PrintDrop(p, id, "not a whole record");
        else if ((slot = SenderSlot(p, id)) >= 0 && OwnSlot(p, id, m.tag, slot))
            RelayTargetMark(p->playerId, m);
        break;
    }
    case ID_SET_LEVEL:
    {
        SetLevelMessage m;
        int slot;
        if (!ReadSetLevel(p, m))
            PrintDrop(p, id, "not a whole record");
        else if ((slot = SenderSlot(p, id)) < 0)
            break;
        else if (slot != 0)
            PrintDrop(p, id, "only slot 0 sets the level");
        else
            BroadcastSetLevel(m.level);
        break;
    }
    default:                                 // the layer's other reports, and ids nobody sends here
        break;
    }
}
