// server/senders.cpp - one sender per message the server sends
#include "server/server.h"

#include <cstring>
#include <new>

static void SendRecord(const unsigned char *data, int length, PacketPriority priority, const PlayerID &to,
                       bool broadcast)
{
    if (serverInterface && length > 0)
        serverInterface->Send((const char *)data, length, priority, RELIABLE_ORDERED, 1, to, broadcast);
}

void BroadcastChat(const char *text)
{
    if (!text)
        return;
    int length = (int)strlen(text) + 2;
    unsigned char *record = new (std::nothrow) unsigned char[length];
    if (!record)
        return;
    if (BuildChat(record, length, text) == length)
        SendRecord(record, length, LOW_PRIORITY, UNASSIGNED_PLAYER_ID, true);
    delete[] record;
}

void BroadcastConsoleValue(float value)
{
    unsigned char record[CONSOLE_VALUE_LENGTH];
    SendRecord(record, BuildConsoleValue(record, value), HIGH_PRIORITY, UNASSIGNED_PLAYER_ID, true);
}

void RelayPlayerState(const PlayerID &sender, const PlayerStateMessage &m)
{
    unsigned char record[PLAYER_STATE_LENGTH];
    SendRecord(record, BuildPlayerState(record, m), HIGH_PRIORITY, sender, true);
}

void SendPlayerSlot(const PlayerID &newcomer, int slot)
{
    unsigned char record[SLOT_MESSAGE_LENGTH];
    SendRecord(record, BuildSlotMessage(record, ID_PLAYER_SLOT, slot), HIGH_PRIORITY, newcomer, false);
}

void RelayShot(const PlayerID &sender, const ShotMessage &m)
{
    unsigned char record[SHOT_LENGTH];
    SendRecord(record, BuildShot(record, m), HIGH_PRIORITY, sender, true);
}

void BroadcastKill(const KillMessage &m)
{
    unsigned char record[KILL_LENGTH];
    SendRecord(record, BuildKill(record, m), HIGH_PRIORITY, UNASSIGNED_PLAYER_ID, true);
}

void BroadcastPlayerNames()
{
    unsigned char record[PLAYER_NAMES_LENGTH];
    SendRecord(record, BuildPlayerNames(record, playerNames), HIGH_PRIORITY, UNASSIGNED_PLAYER_ID, true);
}

void RelayTargetMark(const PlayerID &sender, const TargetMarkMessage &m)
{
    unsigned char record[TARGET_MARK_LENGTH];
    SendRecord(record, BuildTargetMark(record, m), HIGH_PRIORITY, sender, true);
}

void BroadcastSetLevel(int level)
{
    unsigned char record[SET_LEVEL_LENGTH];
    SendRecord(record, BuildSetLevel(record, level), HIGH_PRIORITY, UNASSIGNED_PLAYER_ID, true);
}
