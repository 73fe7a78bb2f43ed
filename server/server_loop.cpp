// server/server_loop.cpp - start-up texts, one pass of the loop, and the program
#include "server/server.h"

#include <cerrno>
#include <cstring>

// the one line that says why the port could not be opened
static void PrintStartError(int error, unsigned short port)
{
    switch (error)
    {
    case 0:
        ServerPrint("The network layer could not start.\n");
        break;
    case EADDRINUSE:
        ServerPrint("UDP port %u is in use by another program (another quob-server?).\n", (unsigned int)port);
        break;
    case EACCES:
        ServerPrint("UDP port %u may not be opened by this user.\n", (unsigned int)port);
        break;
    case EADDRNOTAVAIL:
        ServerPrint("The address to listen on is not one of this machine's.\n");
        break;
    default:
        ServerPrint("UDP port %u cannot be opened: %s.\n", (unsigned int)port, strerror(error));
        break;
    }
}

bool StartServer(unsigned short port, const char *bindAddress)
{
    ResetSlots();
    ResetConsole();
    ResetDropLog();
    serverInterface = RakNetworkFactory::GetRakServerInterface();
    unsigned char enumerationDataStruct[SERVER_STATIC_DATA_LENGTH];
    BuildServerStaticData(enumerationDataStruct, "MOTD", "Server");
    if (serverInterface)
    {
        serverInterface->SetStaticServerData((const char *)enumerationDataStruct, sizeof enumerationDataStruct);
        serverInterface->SetMessageBudget(MESSAGE_BUDGET);
    }
    ServerPrint("Starting QUOB-Server %s (%s)...\n\n", SERVER_VERSION, SERVER_DATE);
    if (!serverInterface || !serverInterface->Start(MAX_PLAYERS, 0, 0, port, bindAddress))
    {
        PrintStartError(serverInterface ? serverInterface->GetStartError() : ENOMEM, port);
        ServerPrint("Server failed to start!  Terminating.\n\n");
        RakNetworkFactory::DestroyRakServerInterface(serverInterface);
        serverInterface = 0;
        return false;
    }
    ServerPrint("Server started, waiting for connections...\n\n");
    memset(serverMessage, 0, sizeof serverMessage);
    return true;
}

// the wait until the watchdog or the drop log has something to do, within longestWait
static int DueWait(int longestWait)
{
    unsigned int now = serverClock();
    const int due[] = { WatchdogWait(now), DropLogWait(now) };
    int wait = longestWait;
    for (int d : due)
        if (d >= 0 && (wait < 0 || d < wait))
            wait = d;
    return wait;
}

void ServerPass(int longestWait)
{
    // an idle server sleeps here; a waiting packet or console line wakes it at once
    WaitForInput(DueWait(longestWait));
    FlushDropLog();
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

int ServerMain(unsigned short port)
{
    CatchStopSignals();
    if (!StartServer(port, 0))
        return 1;
    while (!StopSignalled())
        ServerPass(-1);
    StopServer();
    return 0;
}
