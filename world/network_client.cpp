// world/network_client.cpp - the connection to the server, the packet pump and the senders
#include "world/network.h"

#include "world/world.h"

void ConnectToServer()
{
}

void DisconnectFromServer()
{
    connected = 0;
}

bool PumpNetwork()
{
    return false;
}

void CloseNetworkGame()
{
    if (connected)
    {
        SendLeave(localPlayer);
        DisconnectFromServer();
    }
    connected = 0;
    localPlayer = 0;   // back to the slot of single-player play and the editor, the wait for one ended
}

void SendKeepAlive(int slot)
{
    (void)slot;
}

void SendLeave(int slot)
{
    (void)slot;
}

void SendPlayerState(int slot)
{
    (void)slot;
}

void SendShot(int sprite, int owner, int type, float x, float y, float targetX, float targetY, float angle,
              float speed, float speedMult, int lifetime, int damage)
{
    (void)sprite, (void)owner, (void)type, (void)x, (void)y, (void)targetX, (void)targetY, (void)angle;
    (void)speed, (void)speedMult, (void)lifetime, (void)damage;
}

void SendKill(int victim, int killer, int decalType, float x, float y, float angle)
{
    (void)victim, (void)killer, (void)decalType, (void)x, (void)y, (void)angle;
}

void SendTargetMark(int tag, float x, float y)
{
    (void)tag, (void)x, (void)y;
}

void SendLevel(int level)
{
    (void)level;
}

void ReportPlayerState()
{
}
