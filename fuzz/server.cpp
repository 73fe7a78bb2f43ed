// fuzz/server.cpp - the server's packet handling with several connections, in process: a stand-in for the
// network layer delivers what the layer would (arrivals with static data, departures, messages of 82 and
// up) in an order the fuzzer writes, with its clock, the watchdog and console lines in between
#include "fuzz/fuzz_common.h"
#include "fuzz/fuzz_ops.h"

#include "server/server.h"

#include <vector>

namespace
{

struct FakePeer
{
    PlayerID id;
    bool connected;
    bool everConnected;
    RakNet::BitStream staticData;
};

FakePeer peers[SERVER_PEERS];
unsigned int fakeNow;

unsigned int FakeClock() { return fakeNow; }

FakePeer *PeerOf(const PlayerID &id)
{
    for (FakePeer &p : peers)
        if (p.id == id)
            return &p;
    return 0;
}

bool ServerSends(unsigned char id)
{
    return id == ID_CHAT || id == ID_CONSOLE_VALUE || id == ID_PLAYER_STATE || id == ID_PLAYER_SLOT ||
           id == ID_SHOT || id == ID_KILL || id == ID_PLAYER_NAMES || id == ID_TARGET_MARK || id == ID_SET_LEVEL;
}

// the layer's side as the server sees it; every send must be a whole record of a message the server sends
class FakeLayer : public RakServerInterface
{
public:
    bool Start(unsigned short, unsigned int, int, unsigned short, const char *) override { return true; }
    int GetStartError() const override { return 0; }
    void Disconnect(unsigned int, unsigned char) override {}
    bool Send(const char *data, const int length, PacketPriority, PacketReliability, char, PlayerID playerId,
              bool broadcast) override
    {
        const unsigned char *b = (const unsigned char *)data;
        if (!data || length < 1 || length > (int)MAX_PACKET_LENGTH || !ServerSends(b[0]) ||
            !GameMessageLengthOk(b, (unsigned int)length, b[0]))
        {
            fprintf(stderr, "the server sent a message that is not a whole record\n");
            abort();
        }
        if (!broadcast)
        {
            FakePeer *to = PeerOf(playerId);
            return to && to->connected;
        }
        return true;
    }
    Packet *Receive() override { return 0; }
    void DeallocatePacket(Packet *) override {}
    void SetStaticServerData(const char *, const int) override {}
    RakNet::BitStream *GetStaticClientData(const PlayerID playerId) override
    {
        FakePeer *p = PeerOf(playerId);
        return p && p->everConnected ? &p->staticData : 0;
    }
    void CloseConnection(const PlayerID playerId, bool) override
    {
        if (FakePeer *p = PeerOf(playerId))
            p->connected = false;
    }
    void SetMessageBudget(unsigned int) override {}
    void GetQueueStatistics(ServerQueueStatistics &statistics) const override { statistics = ServerQueueStatistics(); }
    bool IsActive() const override { return true; }
    int GetPacketWaitHandle() const override { return -1; }
};

FakeLayer layer;

void Deliver(const PlayerID &from, const std::string &bytes)
{
    std::vector<unsigned char> copy(bytes.begin(), bytes.end());   // the packet owns exactly its bytes
    Packet p = { from, (unsigned int)copy.size(), (unsigned int)copy.size() * 8, copy.data() };
    HandleServerPacket(&p);
}

void Depart(FakePeer &p, unsigned char notice)
{
    p.connected = false;
    Deliver(p.id, std::string(1, (char)notice));
}

// a used slot belongs to a live connection, and no connection holds two slots
void CheckSlots()
{
    for (int s = 0; s < MAX_PLAYERS; s++)
    {
        if (!playerSlotUsed[s])
            continue;
        FakePeer *p = PeerOf(playerConnection[s]);
        bool ok = p && p->connected && strnlen(playerNames[s], NAME_LENGTH) < (size_t)NAME_LENGTH;
        for (int t = s + 1; ok && t < MAX_PLAYERS; t++)
            ok = !(playerSlotUsed[t] && playerConnection[t] == playerConnection[s]);
        if (!ok)
        {
            fprintf(stderr, "slot %d is held by no live connection, or by one that holds another\n", s);
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (int i = 0; i < SERVER_PEERS; i++)
    {
        peers[i].id.binaryAddress = i == 3 ? 0x0200007Fu : 0x0100007Fu;   // 127.0.0.1 three times, 127.0.0.2
        peers[i].id.port = (unsigned short)(60001 + (i == 3 ? 0 : i));
    }
    serverOutput = fopen("/dev/null", "w");
    serverClock = FakeClock;
    serverInterface = &layer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ResetSlots();
    for (FakePeer &p : peers)
    {
        p.connected = p.everConnected = false;
        p.staticData.Reset();
    }
    fakeNow = 0x20000000u;
    FuzzCursor in(data, size);
    for (int op = 0; in.More() && op < 64; op++)
    {
        int kind = in.Byte() % SERVER_OPS;
        FakePeer &peer = peers[in.Byte() % SERVER_PEERS];
        switch (kind)
        {
        case SERVER_CONNECT:
        {
            // the same address and port again: the layer reports the old connection lost first
            if (peer.connected)
                Depart(peer, ID_CONNECTION_LOST);
            std::string block = in.Piece(64);
            peer.staticData.SetData(block.data(), (int)block.size());
            peer.connected = peer.everConnected = true;
            Deliver(peer.id, std::string(1, (char)ID_NEW_INCOMING_CONNECTION));
            Deliver(peer.id, std::string(1, (char)ID_RECEIVED_STATIC_DATA) + block);
            break;
        }
        case SERVER_MESSAGE:
        {
            std::string bytes = in.Piece(PIECE_LIMIT);
            if (peer.connected && !bytes.empty() && (unsigned char)bytes[0] >= ID_USER_PACKET_ENUM)
                Deliver(peer.id, bytes);
            break;
        }
        case SERVER_LOST:
        case SERVER_LEFT:
            if (peer.connected)
                Depart(peer, kind == SERVER_LOST ? ID_CONNECTION_LOST : ID_DISCONNECTION_NOTIFICATION);
            break;
        case SERVER_TIME:
            fakeNow += in.U32() % 200000;
            RunWatchdog();
            break;
        case SERVER_CONSOLE:
            HandleConsoleLine(in.Piece(SERVER_MESSAGE_SIZE - 1).c_str());
            break;
        case SERVER_DROPPED:
        {
            // the layer's count of a live connection's messages it dropped: 8 bytes of counts
            std::string counts = in.Piece(MESSAGES_DROPPED_LENGTH - 1);
            if (peer.connected)
                Deliver(peer.id, std::string(1, (char)ID_MESSAGES_DROPPED) + counts);
            break;
        }
        case SERVER_FLOODED:
            if (peer.connected)
                Depart(peer, ID_CONNECTION_FLOODED);   // the layer has closed it already
            break;
        }
        CheckSlots();
    }
    return 0;
}
