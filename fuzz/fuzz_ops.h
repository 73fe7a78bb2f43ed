// fuzz/fuzz_ops.h - the little languages in which the server and network fuzz inputs are written: each input
// is a list of operations, an operation byte and its arguments, read with FuzzCursor
#ifndef FUZZ_FUZZ_OPS_H
#define FUZZ_FUZZ_OPS_H

// fuzz_server: operation byte % SERVER_OPS, then the peer byte (% SERVER_PEERS) where one is named
enum ServerOp
{
    SERVER_CONNECT,                          // peer, name piece: arrival, then its static data
    SERVER_MESSAGE,                          // peer, message piece (a first byte below 82 never reaches the server)
    SERVER_LOST,                             // peer
    SERVER_LEFT,                             // peer: an orderly disconnect
    SERVER_TIME,                             // 4 bytes of milliseconds (% 200000) pass, then the watchdog runs
    SERVER_CONSOLE,                          // a piece typed at the console
    SERVER_DROPPED,                          // peer, a piece of counts: the layer dropped some of its messages
    SERVER_FLOODED,                          // peer: the layer cut it off for flooding
    SERVER_OPS
};
const int SERVER_PEERS = 4;                  // two share an address; a connect of a live peer replaces it

// fuzz_net_receive: operation byte % NET_OPS
enum NetOp
{
    NET_SEND,                                // peer, flags (bit 0 channel, bit 1 unreliable), message piece
    NET_RAW,                                 // a piece sent as one bare datagram to the server's port
    NET_REJOIN,                              // peer, flags (bit 0: connect data from 4 more bytes), first piece
    NET_OPS
};
const int NET_PEERS = 3;

const int PIECE_LIMIT = 1400;                // what one piece of an input may hold

#endif
