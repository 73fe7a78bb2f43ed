// net/raknet.h - the network layer both programs talk through: client and server interfaces over ENet
#ifndef NET_RAKNET_H
#define NET_RAKNET_H

// identifiers of the layer's own messages; a packet that a peer sends is never allowed to start with one
enum
{
    ID_CONNECTION_REQUEST_ACCEPTED = 16,
    ID_CONNECTION_ATTEMPT_FAILED = 17,
    ID_NEW_INCOMING_CONNECTION = 18,
    ID_DISCONNECTION_NOTIFICATION = 20,
    ID_CONNECTION_LOST = 21,
    ID_MODIFIED_PACKET = 25,
    ID_TIMESTAMP = 26,
    ID_RECEIVED_STATIC_DATA = 28,
    ID_REMOTE_DISCONNECTION_NOTIFICATION = 29,
    ID_REMOTE_CONNECTION_LOST = 30,
    ID_REMOTE_NEW_INCOMING_CONNECTION = 31,
    ID_REMOTE_EXISTING_CONNECTION = 32,
    // the server's layer dropped messages of the sender: bytes 1-4 how many arrived over its budget,
    // bytes 5-8 how many found the queue full (uint32 little-endian); at most one a second per connection,
    // and one just before its departure
    ID_MESSAGES_DROPPED = 33,
    // the server's layer closed the sender's connection: it stayed far over its budget for seconds
    ID_CONNECTION_FLOODED = 34,
    ID_USER_PACKET_ENUM = 82                 // first identifier the programs may send
};

const int MESSAGES_DROPPED_LENGTH = 9;
const unsigned int FLOOD_SECONDS = 3;        // seconds in a row at over twice the budget close a connection
const unsigned int MAX_QUEUED_BYTES = 1u << 20;   // received packets waiting for the program, at most

const unsigned int MAX_PACKET_LENGTH = 4096; // longer and empty packets are dropped on arrival

enum PacketPriority { SYSTEM_PRIORITY, HIGH_PRIORITY, MEDIUM_PRIORITY, LOW_PRIORITY, NUMBER_OF_PRIORITIES };
enum PacketReliability { UNRELIABLE, UNRELIABLE_SEQUENCED, RELIABLE, RELIABLE_ORDERED, RELIABLE_SEQUENCED };

struct PlayerID                              // a peer's address: ipv4 as ENet stores it, and the port
{
    unsigned int binaryAddress;
    unsigned short port;
};

inline bool operator==(const PlayerID &a, const PlayerID &b)
{
    return a.binaryAddress == b.binaryAddress && a.port == b.port;
}
inline bool operator!=(const PlayerID &a, const PlayerID &b) { return !(a == b); }

extern const PlayerID UNASSIGNED_PLAYER_ID;  // nobody; as a broadcast address, everybody

struct Packet                                // a received message; free it with DeallocatePacket
{
    PlayerID playerId;                       // the sender
    unsigned int length;                     // bytes of data
    unsigned int bitSize;
    unsigned char *data;
};

namespace RakNet
{
unsigned int GetTime();                      // monotonic milliseconds, 32 bits, far from 0 at start

class BitStream                              // a block of bytes, as static data is handed out
{
public:
    BitStream() : bytes(0), used(0) {}
    ~BitStream() { delete[] bytes; }
    unsigned char *GetData() const { return bytes; }
    int GetNumberOfBytesUsed() const { return used; }
    int GetNumberOfBitsUsed() const { return used * 8; }
    bool SetData(const void *data, int length);   // false (and empty) when out of memory
    void Reset();

private:
    BitStream(const BitStream &);
    BitStream &operator=(const BitStream &);
    unsigned char *bytes;
    int used;
};
}

// the game program's side: one connection to a server. reserved and threadSleepTimer below are taken
// and ignored: the layer's thread sleeps on its socket; priority has no counterpart in ENet either
class RakClientInterface
{
public:
    virtual ~RakClientInterface() {}
    // starts the attempt from clientPort (0: any); true means only that it started
    virtual bool Connect(const char *host, unsigned short serverPort, unsigned short clientPort,
                         unsigned int reserved, int threadSleepTimer) = 0;
    // queued packets go out first; waits at most blockDuration ms for the server to confirm
    virtual void Disconnect(unsigned int blockDuration, unsigned char orderingChannel = 0) = 0;
    // every send travels on the layer's message channel; false when not sent
    virtual bool Send(const char *data, const int length, PacketPriority priority,
                      PacketReliability reliability, char orderingChannel) = 0;
    virtual Packet *Receive() = 0;           // 0 when nothing is waiting
    virtual void DeallocatePacket(Packet *packet) = 0;
    // the own block (playerId UNASSIGNED_PLAYER_ID), sent to the server right after connecting
    virtual void SetStaticClientData(const PlayerID playerId, const char *data, const int length) = 0;
    virtual bool IsConnected() const = 0;
};

// what the server's layer has queued and dropped since it started
struct ServerQueueStatistics
{
    unsigned int queuedBytes;                // waiting for Receive now, the records' own memory included
    unsigned int peakQueuedBytes;
    unsigned long long droppedOverBudget;
    unsigned long long droppedQueueFull;
    unsigned int connectionsFlooded;         // closed for staying far over their budget
};

// the dedicated server's side: up to 32 connections. a PlayerID names the connection the program knows
// by that address: the one whose arrival it has taken and whose departure it has not yet freed (or the
// sender of the packet in hand), so a newcomer from the same address is not taken for its predecessor
class RakServerInterface
{
public:
    virtual ~RakServerInterface() {}
    // forceHostAddress 0 listens on every address; false when the port cannot be opened
    virtual bool Start(unsigned short allowedPlayers, unsigned int reserved, int threadSleepTimer,
                       unsigned short port, const char *forceHostAddress = 0) = 0;
    // why the last Start failed, as an errno value (EADDRINUSE: the port is taken); 0 when it did not
    // fail on the system
    virtual int GetStartError() const = 0;
    virtual void Disconnect(unsigned int blockDuration, unsigned char orderingChannel = 0) = 0;
    // broadcast: to all (playerId UNASSIGNED_PLAYER_ID) or to all but playerId; else to playerId only
    virtual bool Send(const char *data, const int length, PacketPriority priority,
                      PacketReliability reliability, char orderingChannel, PlayerID playerId,
                      bool broadcast) = 0;
    virtual Packet *Receive() = 0;
    virtual void DeallocatePacket(Packet *packet) = 0;
    virtual void SetStaticServerData(const char *data, const int length) = 0;
    // 0 when the layer holds nothing for playerId; valid until the next Receive or DeallocatePacket.
    // while a packet is in hand its sender's block comes first, so a departed peer's block stays
    // readable until its lost or disconnected packet has been freed
    virtual RakNet::BitStream *GetStaticClientData(const PlayerID playerId) = 0;
    // closes the connection with an orderly disconnect; the messages it sent that still wait are dropped
    virtual void CloseConnection(const PlayerID playerId, bool sendDisconnectionNotification) = 0;
    // each connection may send this many messages a second, in bursts of up to one second's worth;
    // what arrives beyond it is dropped before it is queued and reported with ID_MESSAGES_DROPPED, and
    // a connection that sends over twice as much for FLOOD_SECONDS seconds in a row is closed and
    // reported with ID_CONNECTION_FLOODED. 0, the default, sets no budget
    virtual void SetMessageBudget(unsigned int messagesPerSecond) = 0;
    virtual void GetQueueStatistics(ServerQueueStatistics &statistics) const = 0;
    virtual bool IsActive() const = 0;
    // a descriptor that polls readable while packets wait or data arrives for Receive to take in,
    // so a loop can sleep until a packet comes; -1 while the server is not started
    virtual int GetPacketWaitHandle() const = 0;
};

class RakNetworkFactory
{
public:
    static RakClientInterface *GetRakClientInterface();   // 0 when out of memory
    static RakServerInterface *GetRakServerInterface();
    static void DestroyRakClientInterface(RakClientInterface *client);   // accepts 0
    static void DestroyRakServerInterface(RakServerInterface *server);
};

#endif
