// server/server_loop.cpp - start-up texts, one pass of the loop, and the program
#include "server/server.h"

#include <cstring>

bool StartServer(unsigned short port, const char *bindAddress)
{
    ResetSlots();
    ResetConsole();
    serverInterface = RakNetworkFactory::GetRakServerInterface();
    unsigned char enumerationDataStruct[SERVER_STATIC_DATA_LENGTH];
    BuildServerStaticData(enumerationDataStruct, "MOTD", "Server");
    if (serverInterface)
        serverInterface->SetStaticServerData((const char *)enumerationDataStruct, sizeof enumerationDataStruct);
    ServerPrint("Starting QUOB-Server %s (%s)...\n\n", SERVER_VERSION, SERVER_DATE);
    if (!serverInterface || !serverInterface->Start(MAX_PLAYERS, 0, 0, port, bindAddress))
    {
        ServerPrint("Server failed to start!  Terminating.\n\n");
        RakNetworkFactory::DestroyRakServerInterface(serverInterface);
        serverInterface = 0;
        return false;
    }
    ServerPrint("Server started, waiting for connections...\n\n");
    memset(serverMessage, 0, sizeof serverMessage);
    return true;
}

void ServerPass()
{
    // an idle server sleeps here; a waiting packet or console line wakes it at once
    WaitForInput(1);
    if (ReadConsoleLine(serverMessage) && HandleConsoleLine(serverMessage))
        return;
    RunWatchdog();
    if (!serverInterface)
        return;
    Packet *packet = serverInterface->Receive();
    if (!packet)
        return;
    HandleServerPacket(packet);
    serverInterface->DeallocatePacket(packet);
}

void StopServer()
{
    if (serverInterface)
        serverInterface->Disconnect(0);
    RakNetworkFactory::DestroyRakServerInterface(serverInterface);
    serverInterface = 0;
}

int ServerMain()
{
    if (!StartServer(SERVER_PORT, 0))
        return 1;
    for (;;)
        ServerPass();
}
