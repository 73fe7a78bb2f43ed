// world/network_client.cpp - the connection to the server, the packet pump, the end of a network game and
// the senders
#include "world/network.h"

#include "assets/assets.h"
#include "world/world.h"

#include <stdio.h>
#include <string.h>

#include <new>

RakClientInterface *client;
char serverAddress[SERVER_ADDRESS_SIZE];
unsigned char staticClientData[STATIC_CLIENT_DATA_LENGTH];
NetworkEnd networkEnd = NETWORK_RUNNING;
char networkNotice[NETWORK_NOTICE_SIZE];
unsigned int (*networkClock)() = RakNet::GetTime;

static unsigned int connectTime;   // networkClock when the attempt started
static bool accepted;              // the server accepted the connection

// the configured address, cut to its buffer; false when it does not fit or is empty
static bool ReadServerAddress()
{
    const char *address = 0;
    if (hge)
    {
        hge->System_SetState(HGE_INIFILE, "main.ini");   // the level loader and saver leave a level's ini here
        address = hge->Ini_GetString("Network", "ServerIP", "127.0.0.1");
    }
    if (!address)
        address = "";
    size_t n = strnlen(address, SERVER_ADDRESS_SIZE);
    if (n >= (size_t)SERVER_ADDRESS_SIZE)
    {
        memcpy(serverAddress, address, SERVER_ADDRESS_SIZE - 1);
        serverAddress[SERVER_ADDRESS_SIZE - 1] = 0;
        return false;
    }
    memcpy(serverAddress, address, n + 1);
    return n > 0;
}

static bool IsPort(int port, bool anyAllowed)
{
    return port >= (anyAllowed ? 0 : 1) && port <= 65535;
}

void ConnectToServer()
{
    if (client)
        DisconnectFromServer();   // a second network game starts from a closed connection
    ResetReceivedState();
    networkEnd = NETWORK_RUNNING;
    networkNotice[0] = 0;
    accepted = false;
    connectTime = networkClock();

    bool addressOk = ReadServerAddress();
    client = RakNetworkFactory::GetRakClientInterface();
    if (client)
    {
        BuildStaticClientData(staticClientData, playerName);
        client->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)staticClientData, sizeof staticClientData);
    }
    // a port outside 0..65535 would wrap to another one: the player gets told instead
    bool portsOk = IsPort(serverPort, false) && IsPort(clientPort, true);
    if (client && addressOk && portsOk &&
        client->Connect(serverAddress, (unsigned short)serverPort, (unsigned short)clientPort, 0, 0))
    {
        connected = 1;
        return;
    }
    RakNetworkFactory::DestroyRakClientInterface(client);
    client = 0;
    connected = 0;
    networkEnd = NETWORK_CANNOT_START;
}

void DisconnectFromServer()
{
    if (client)
    {
        client->Disconnect(300, 0);   // the leave message queued before still goes out
        RakNetworkFactory::DestroyRakClientInterface(client);
    }
    client = 0;
    connected = 0;
    accepted = false;
}

// the layer's own reports about the connection
static void NoteConnectionReport(unsigned char id)
{
    bool waiting = localPlayer == NO_SLOT;
    switch (id)
    {
    case ID_CONNECTION_REQUEST_ACCEPTED:
        accepted = true;
        break;
    case ID_CONNECTION_ATTEMPT_FAILED:
        networkEnd = NETWORK_NO_ANSWER;
        break;
    case ID_DISCONNECTION_NOTIFICATION:
        networkEnd = waiting ? NETWORK_REFUSED : NETWORK_CLOSED;
        break;
    case ID_CONNECTION_LOST:
        networkEnd = NETWORK_LOST;
        break;
    default:                                 // the ID_REMOTE_ reports about other programs
        break;
    }
}

static bool IsGameRecord(unsigned char id)
{
    return id == ID_RECEIVED_STATIC_DATA || (id >= ID_CHAT && id <= ID_SET_LEVEL);
}

bool PumpNetwork()
{
    if (!client || networkEnd != NETWORK_RUNNING)
        return false;
    Packet *packet = client->Receive();
    if (!packet)
        return false;
    unsigned char id = ReadMessageId(packet);
    if (IsGameRecord(id))
        HandlePacket(packet, id);
    else
        NoteConnectionReport(id);
    client->DeallocatePacket(packet);
    return true;
}

// the notice of the title screen and the line in quob.log: what happened, then what to check
static void ComposeNotice(NetworkEnd end)
{
    const char *a = serverAddress;
    int s = serverPort, c = clientPort;
    char *n = networkNotice;
    const int size = NETWORK_NOTICE_SIZE;
    switch (end)
    {
    case NETWORK_CANNOT_START:
        snprintf(n, size, "Cannot connect to %s:%d from client port %d\n"
                          "Check ServerIP, ServerPort and ClientPort in main.ini", a, s, c);
        break;
    case NETWORK_NO_ANSWER:
        snprintf(n, size, "No server answered at %s:%d\n"
                          "Is quob-server running there with a free slot? (ServerIP, ServerPort in main.ini)", a, s);
        break;
    case NETWORK_NO_SLOT_GIVEN:
        snprintf(n, size, "The server at %s:%d gave no player slot", a, s);
        break;
    case NETWORK_SERVER_FULL:
        snprintf(n, size, "The server at %s:%d is full: all %d player slots are taken", a, s, MAX_PLAYERS);
        break;
    case NETWORK_REFUSED:
        snprintf(n, size, "The server at %s:%d refused the connection", a, s);
        break;
    case NETWORK_CLOSED:
        snprintf(n, size, "The server at %s:%d closed the connection", a, s);
        break;
    case NETWORK_LOST:
        snprintf(n, size, "The connection to the server at %s:%d was lost", a, s);
        break;
    case NETWORK_RUNNING:
        n[0] = 0;
        break;
    }
}

bool NetworkGameEnded()
{
    unsigned int now = networkClock();
    if (client && networkEnd == NETWORK_RUNNING && localPlayer == NO_SLOT && now - connectTime >= SLOT_WAIT_LIMIT)
        networkEnd = accepted ? NETWORK_NO_SLOT_GIVEN : NETWORK_NO_ANSWER;
    if (networkEnd == NETWORK_RUNNING)
    {
        if (client && IsPlayerSlot(localPlayer))
            HideSilentTanks(now);
        return false;
    }
    ComposeNotice(networkEnd);
    if (hge)
        hge->System_Log("Network game ended: %s", networkNotice);
    networkEnd = NETWORK_RUNNING;
    CloseNetworkGame();
    return true;
}

void CloseNetworkGame()
{
    if (client)
    {
        SendLeave(localPlayer);   // sends nothing without a slot
        DisconnectFromServer();
    }
    connected = 0;
    localPlayer = 0;   // back to the slot of single-player play and the editor, the wait for one ended
}

// ---- senders ----

// hands one whole record to the server, reliable and ordered on channel 1
static void SendRecord(const unsigned char *data, int length, PacketPriority priority)
{
    if (!client || !connected || !IsPlayerSlot(localPlayer) || length <= 0)
        return;
    client->Send((const char *)data, length, priority, RELIABLE_ORDERED, 1);
}

void SendChat(const char *text)
{
    if (!text)
        return;
    int length = (int)strlen(text) + 2;
    unsigned char *record = new (std::nothrow) unsigned char[length];
    if (!record)
        return;
    SendRecord(record, BuildChat(record, length, text), LOW_PRIORITY);
    delete[] record;
}

void SendConsoleValue(float value)
{
    unsigned char record[CONSOLE_VALUE_LENGTH];
    SendRecord(record, BuildConsoleValue(record, value), HIGH_PRIORITY);
}

static void SendSlotMessage(unsigned char id, int slot)
{
    if (!IsPlayerSlot(slot))
        return;   // NO_SLOT while waiting: the server would take it for a slot number
    unsigned char record[SLOT_MESSAGE_LENGTH];
    SendRecord(record, BuildSlotMessage(record, id, slot), HIGH_PRIORITY);
}

void SendKeepAlive(int slot)
{
    SendSlotMessage(ID_KEEP_ALIVE, slot);
}

void SendLeave(int slot)
{
    SendSlotMessage(ID_PLAYER_LEAVE, slot);
}

void SendPlayerState(int slot)
{
    if (!IsPlayerSlot(slot))
        return;
    PlayerStateMessage m;
    m.index = slot;
    PairStateFields(players[slot], m, [](auto &field, auto &sent) { sent = field; });
    unsigned char record[PLAYER_STATE_LENGTH];
    SendRecord(record, BuildPlayerState(record, m), HIGH_PRIORITY);
}

void SendShot(int sprite, int owner, int type, float x, float y, float targetX, float targetY, float angle,
              float speed, float speedMult, int lifetime, int damage)
{
    ShotMessage m = { owner, sprite, type, x, y, targetX, targetY, angle, speed, speedMult, lifetime, damage };
    unsigned char record[SHOT_LENGTH];
    SendRecord(record, BuildShot(record, m), HIGH_PRIORITY);
}

void SendKill(int victim, int killer, int decalType, float x, float y, float angle)
{
    KillMessage m = { victim, killer, decalType, x, y, angle };
    unsigned char record[KILL_LENGTH];
    SendRecord(record, BuildKill(record, m), HIGH_PRIORITY);
}

void SendTargetMark(int tag, float x, float y)
{
    TargetMarkMessage m = { tag, x, y };
    unsigned char record[TARGET_MARK_LENGTH];
    SendRecord(record, BuildTargetMark(record, m), HIGH_PRIORITY);
}

void SendLevel(int level)
{
    unsigned char record[SET_LEVEL_LENGTH];
    SendRecord(record, BuildSetLevel(record, level), HIGH_PRIORITY);
}

void ReportPlayerState()
{
    if (connected)
        SendPlayerState(localPlayer);
}
