// tests/e2e/tools/fill_server.cpp - takes every player slot of the quob-server on 127.0.0.1:60000 with
// clients of the network layer, prints "slots taken: N" once they hold them, and keeps them until killed
#include "net/raknet.h"
#include "protocol/messages.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

int main(int argc, char **argv)
{
    int count = argc > 1 ? atoi(argv[1]) : MAX_PLAYERS;
    std::vector<RakClientInterface *> clients;
    std::vector<bool> slotted;
    for (int i = 0; i < count; i++)
    {
        RakClientInterface *c = RakNetworkFactory::GetRakClientInterface();
        if (!c)
            return 1;
        unsigned char data[STATIC_CLIENT_DATA_LENGTH];
        BuildStaticClientData(data, ("Filler " + std::to_string(i)).c_str());
        c->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)data, sizeof data);
        if (!c->Connect("127.0.0.1", 60000, 0, 0, 0))
            return 1;
        clients.push_back(c);
        slotted.push_back(false);
    }
    int taken = 0;
    bool told = false;
    for (;;)
    {
        for (int i = 0; i < count; i++)
            while (Packet *p = clients[i]->Receive())
            {
                SlotMessage m;
                if (!slotted[i] && ReadSlotMessage(p, ID_PLAYER_SLOT, m) && IsPlayerSlot(m.slot))
                {
                    slotted[i] = true;
                    taken++;
                }
                clients[i]->DeallocatePacket(p);
            }
        if (taken == count && !told)
        {
            printf("slots taken: %d\n", taken);
            fflush(stdout);
            told = true;
        }
        usleep(5000);
    }
}
