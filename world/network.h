// world/network.h - the game program's side of the network: the connection, received packets, the senders
#ifndef WORLD_NETWORK_H
#define WORLD_NETWORK_H

#include "protocol/messages.h"

// ---- network_client.cpp ----

const int NETWORK_LEVEL = 100;   // the arena every network game starts in

void ConnectToServer();
void DisconnectFromServer();
// takes one received packet and applies it; false when none was waiting
bool PumpNetwork();
// ends a network game, also one still waiting for its slot: while connected the leave message, then the
// disconnect; afterwards this program is on slot 0 again
void CloseNetworkGame();

// the senders; each does nothing while no connection is open
void SendKeepAlive(int slot);
void SendLeave(int slot);
void SendPlayerState(int slot);
void SendShot(int sprite, int owner, int type, float x, float y, float targetX, float targetY, float angle,
              float speed, float speedMult, int lifetime, int damage);
void SendKill(int victim, int killer, int decalType, float x, float y, float angle);
void SendTargetMark(int tag, float x, float y);
void SendLevel(int level);

// the last simulated step of a frame: the local tank's state while connected
void ReportPlayerState();

#endif
