// world/network.h - the game program's side of the network: the connection, received packets, the senders
#ifndef WORLD_NETWORK_H
#define WORLD_NETWORK_H

#include "engine/window_limits.h"
#include "protocol/messages.h"
#include "world/world.h"

// ---- network_client.cpp ----

const int NETWORK_LEVEL = 100;                    // the arena every network game starts in
const unsigned int SLOT_WAIT_LIMIT = 10000;       // ms a network game waits for the server's slot
const int SERVER_ADDRESS_SIZE = 256;              // a host name has at most 253 characters
const int NETWORK_NOTICE_SIZE = SERVER_ADDRESS_SIZE + 192;   // the address and two lines of words

// why a network game ended by itself; the frame driver then goes back to the title menu
enum NetworkEnd
{
    NETWORK_RUNNING,         // nothing ended it (also: no network game)
    NETWORK_CANNOT_START,    // the attempt could not even start: address, ports or memory
    NETWORK_NO_ANSWER,       // nobody accepted the connection in time
    NETWORK_NO_SLOT_GIVEN,   // the server accepted, but sent no slot in time
    NETWORK_SERVER_FULL,     // the server answered NO_SLOT
    NETWORK_REFUSED,         // the server closed the connection before giving a slot
    NETWORK_CLOSED,          // the server closed the connection during the game
    NETWORK_LOST,            // the connection broke down during the game
};

extern RakClientInterface *client;                // the open connection, or null
extern char serverAddress[SERVER_ADDRESS_SIZE];   // [Network] ServerIP, read at each connect
extern unsigned char staticClientData[STATIC_CLIENT_DATA_LENGTH];
extern NetworkEnd networkEnd;                     // set by the pump and the handlers, judged once a frame
// why the last network game ended by itself, for the title screen; empty when it did not
extern char networkNotice[NETWORK_NOTICE_SIZE];
extern unsigned int (*networkClock)();            // RakNet::GetTime; tests put their own clock here

// closes a connection still open, then opens a new one to ServerIP and ServerPort of "main.ini" from
// ClientPort; sets connected when the attempt started, else networkEnd says why it could not
void ConnectToServer();
void DisconnectFromServer();   // accepts no open connection
// takes one received packet and applies it; false when none was waiting or the network game has ended
bool PumpNetwork();
// judged once a frame after the packets: the wait for a slot, the connection's end, remote tanks gone
// silent. true once when the network game has ended by itself: the connection is closed, this program
// is on slot 0 again and networkNotice says why
bool NetworkGameEnded();
// ends a network game, also one still waiting for its slot: while it holds a slot the leave message, then
// the disconnect; afterwards this program is on slot 0 again
void CloseNetworkGame();

// the senders; each sends nothing while no connection is open or this program holds no slot
void SendChat(const char *text);
void SendConsoleValue(float value);
void SendKeepAlive(int slot);
void SendLeave(int slot);
void SendPlayerState(int slot);   // the record of players[slot], passed bit for bit
void SendShot(int sprite, int owner, int type, float x, float y, float targetX, float targetY, float angle,
              float speed, float speedMult, int lifetime, int damage);
void SendKill(int victim, int killer, int decalType, float x, float y, float angle);
void SendTargetMark(int tag, float x, float y);
void SendLevel(int level);

// the last simulated step of a frame: the local tank's state while connected
void ReportPlayerState();

// the 19 fields a state record carries, as pairs (player record field, message field) in the record's
// order: one list serves the sender (record to message) and the receiver (message to record)
template <class Pair>
void PairStateFields(Player &p, PlayerStateMessage &m, Pair pair)
{
    pair(p.x, m.x);
    pair(p.y, m.y);
    pair(p.angle, m.angle);
    pair(p.turretAngle, m.turretAngle);
    pair(p.trackFrame, m.trackFrame);
    pair(p.moving, m.moving);
    pair(p.firing, m.firing);
    pair(p.radius, m.radius);
    pair(p.weapon, m.weapon);
    pair(p.shieldHit, m.shieldHit);
    pair(p.shieldAlpha, m.shieldAlpha);
    pair(p.laserLoopOn, m.laserLoopOn);
    pair(p.points, m.points);
    pair(p.money, m.money);
    for (int k = 0; k < 3; k++)
        pair(p.keys[k], m.keys[k]);
    pair(p.life, m.life);
    pair(p.armor, m.armor);
}

// ---- network_handlers.cpp ----

const unsigned int SILENT_TANK_LIMIT = 5000;      // ms without a state before a remote tank leaves the field
// the whole pixels of the diagonal of a w by h window
constexpr int WindowDiagonal(int w, int h)
{
    long long square = (long long)w * w + (long long)h * h;
    int d = 0;
    while ((long long)(d + 1) * (d + 1) <= square)
        d++;
    return d;
}
// frames: the longest shot is a mortar shell, which lives 92 frames per 650 pixels from the tank to the
// mouse; both lie inside the window, so across the largest one it lives about 1,250 frames
const int MAX_SHOT_LIFETIME = WindowDiagonal(MAX_SCREEN_WIDTH, MAX_SCREEN_HEIGHT) * 92 / 650 + 1;
const float MAX_SHOT_SPEED = 50.0f;               // pixels per frame, twice the fastest weapon's
const float MAX_WORLD_COORDINATE = 65536.0f;      // four times the largest level, far inside an int
const int MAX_SCORE = 1000000000;                 // points and money no game reaches, far from overflow

extern unsigned int lastStateTime[MAX_PLAYERS];   // networkClock when each slot's state last came
extern bool stateHeard[MAX_PLAYERS];              // its tank stands on the field by such a state

// applies one received record to the world (table of ids 28, 82 to 85 and 88 to 92); false when it was
// dropped: a damaged, foreign or unknown record changes nothing and leaves one line in quob.log
bool HandlePacket(const Packet *packet, unsigned char id);
// a remote tank whose program sent no state for SILENT_TANK_LIMIT leaves the field until its next state
void HideSilentTanks(unsigned int now);
// a new connection: no state heard yet, and the log of dropped records starts afresh
void ResetReceivedState();

#endif
