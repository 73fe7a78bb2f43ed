// net/factory.cpp - creates and destroys the layer's client and server interfaces
#include "net/raknet.h"

RakClientInterface *NewClientLayer();
RakServerInterface *NewServerLayer();

RakClientInterface *RakNetworkFactory::GetRakClientInterface()
{
    return NewClientLayer();
}

RakServerInterface *RakNetworkFactory::GetRakServerInterface()
{
    return NewServerLayer();
}

void RakNetworkFactory::DestroyRakClientInterface(RakClientInterface *client)
{
    delete client;
}

void RakNetworkFactory::DestroyRakServerInterface(RakServerInterface *server)
{
    delete server;
}
