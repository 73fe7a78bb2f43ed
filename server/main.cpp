// server/main.cpp - quob-server: the dedicated server on port 60000
#include "server/server.h"

int main()
{
    return ServerMain(SERVER_PORT);
}
