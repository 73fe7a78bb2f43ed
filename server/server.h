// server/server.h - the dedicated server's globals and functions, grouped by file
#ifndef SERVER_SERVER_H
#define SERVER_SERVER_H

#include "net/raknet.h"
#include "protocol/messages.h"

#include <cstdio>
#include <signal.h>

const unsigned short SERVER_PORT = 60000;
const unsigned int FIRST_DEADLINE = 25000;       // ms from a new connection to its first lag check
const unsigned int KEEP_ALIVE_DEADLINE = 20000;  // ms from a keep-alive to the next
const unsigned int LAG_WARNING_INTERVAL = 5000;
const int MAX_LAG_WARNINGS = 60;
const int SERVER_MESSAGE_SIZE = 2048;
// messages a second one connection may send; an honest game program sends about 30 states, and with
// shots, marks and kills at most about 150
const unsigned int MESSAGE_BUDGET = 300;
const int ADDRESS_TEXT_SIZE = 32;
const char SERVER_VERSION[] = "0.17";
const char SERVER_DATE[] = "23.06.2007";

// slots.cpp
extern RakServerInterface *serverInterface;
extern int playerSlotUsed[MAX_PLAYERS];
extern unsigned int playerDeadline[MAX_PLAYERS];
extern int playerLagWarnings[MAX_PLAYERS];
extern char playerNames[MAX_PLAYERS][NAME_LENGTH];
extern PlayerID playerConnection[MAX_PLAYERS];   // the connection that holds each used slot
extern char serverMessage[SERVER_MESSAGE_SIZE];  // the console line, then the composed chat line
extern unsigned int (*serverClock)();            // RakNet::GetTime; tests put their own clock here
extern FILE *serverOutput;                       // the console's output; tests capture it

void ResetSlots();
int LowestFreeSlot();                            // -1 when all 32 are used
int SlotOfSender(const PlayerID &sender);        // -1 when the connection holds no slot
void FreeSlot(int slot);                         // warnings, deadline and name stay
void ServerPrint(const char *format, ...) __attribute__((format(printf, 1, 2)));
// the name at byte 1 of the sender's static data, bounded; empty when the layer holds none
void SenderName(const PlayerID &sender, char (&name)[NAME_LENGTH]);

// drop_log.cpp: the first drop from a sender is printed at once, later ones as one count a second
void ResetDropLog();
// true when the caller prints its line now; otherwise the count is added to the sender's next line
bool DropLineDue(const PlayerID &sender, unsigned int count);
void FlushDropLog();                             // prints the counts whose second has ended
void FlushDropsOf(const PlayerID &sender);       // prints the sender's count now: it has gone
int DropLogWait(unsigned int now);               // ms until a count is due; -1 when none waits
void FormatAddress(const PlayerID &id, char (&text)[ADDRESS_TEXT_SIZE]);   // "a.b.c.d:port"

// senders.cpp: every message reliable and ordered on channel 1
void BroadcastChat(const char *text);            // nothing for a null text
void BroadcastConsoleValue(float value);
void RelayPlayerState(const PlayerID &sender, const PlayerStateMessage &m);
void SendPlayerSlot(const PlayerID &newcomer, int slot);   // to the new connection only
void RelayShot(const PlayerID &sender, const ShotMessage &m);
void BroadcastKill(const KillMessage &m);
void BroadcastPlayerNames();
void RelayTargetMark(const PlayerID &sender, const TargetMarkMessage &m);
void BroadcastSetLevel(int level);

// handlers.cpp
void HandleServerPacket(const Packet *packet);

// watchdog.cpp
void RunWatchdog();
int WatchdogWait(unsigned int now);              // ms until a used slot's deadline passes; -1 when none is used

// console.cpp: reads the console without blocking; at the end of input the server runs on without it
extern int consoleFd;                            // 0; tests use a pipe
extern bool consoleOpen;
void ResetConsole();
bool ReadConsoleLine(char (&line)[SERVER_MESSAGE_SIZE]);   // true when a whole line was taken
bool HandleConsoleLine(const char *line);        // true for a console value: the pass ends there
// returns early when a line, a packet or a stop signal arrives; a negative wait lasts until one does
void WaitForInput(int milliseconds);

// stop_signals.cpp: SIGTERM and SIGINT end the loop (one ignored since the program started stays ignored)
// installs the handlers and blocks both outside the loop's wait; called before the server starts
void CatchStopSignals();
bool StopSignalled();                            // true once SIGTERM or SIGINT came
const sigset_t *StopSignalWaitMask();            // the mask the wait lets them in under; null when not caught

// server_loop.cpp
// prints the start-up texts; false (after the failure text and why) when the port cannot be opened
bool StartServer(unsigned short port, const char *bindAddress);
// sleeps until a console line, a packet or a deadline is due, but at most longestWait ms (negative:
// no limit); then the console, the watchdog and at most one packet
void ServerPass(int longestWait);
void StopServer();
// the program on the given port: 1 when the server cannot start; 0 after SIGTERM or SIGINT ended its loop
// and it let go of the port and the layer
int ServerMain(unsigned short port);

#endif
