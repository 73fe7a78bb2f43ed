// protocol/messages.h - game message ids 82..92, their records, builders and readers; shared by both programs
#ifndef PROTOCOL_MESSAGES_H
#define PROTOCOL_MESSAGES_H

#include "net/raknet.h"

enum
{
    ID_CHAT = 82, ID_CONSOLE_VALUE, ID_PLAYER_STATE, ID_PLAYER_SLOT, ID_PLAYER_LEAVE, ID_KEEP_ALIVE,
    ID_SHOT, ID_KILL, ID_PLAYER_NAMES, ID_TARGET_MARK, ID_SET_LEVEL
};
const int GAME_MESSAGE_COUNT = ID_SET_LEVEL - ID_CHAT + 1;

const int MAX_PLAYERS = 32;
const int NO_SLOT = 9999;                    // no slot given yet, or the server is full
const int NAME_LENGTH = 40;                  // a name field; a full one has no NUL of its own
const int STATIC_CLIENT_DATA_LENGTH = 41;    // reserved byte, name
const int SERVER_STATIC_DATA_LENGTH = 90;    // motd 50, server name 40
const int MOTD_LENGTH = 50;

inline bool IsPlayerSlot(int slot) { return slot >= 0 && slot < MAX_PLAYERS; }

extern const int gameMessageLength[GAME_MESSAGE_COUNT];   // bytes by (id - ID_CHAT); 0 = text ending in NUL

// the records, field by field in wire order (every field is 4 bytes little-endian after the id byte)
struct ConsoleValueMessage { float value; };                                   // 83, 5 bytes
struct PlayerStateMessage                                                      // 84, 81 bytes
{
    int index;
    float x, y, angle, turretAngle;
    int trackFrame, moving, firing, radius, weapon, shieldHit, shieldAlpha, laserLoopOn, points, money;
    int keys[3];
    float life, armor;
};
struct SlotMessage { int slot; };                                              // 85, 86, 87: 5 bytes
struct ShotMessage                                                             // 88, 49 bytes
{
    int owner;                               // the shooter's slot + 1
    int sprite, type;
    float x, y, targetX, targetY, angle, speed, speedMult;
    int lifetime, damage;
};
struct KillMessage { int victim, killer, decalType; float x, y, angle; };      // 89, 25 bytes
struct PlayerNamesMessage { char names[MAX_PLAYERS][NAME_LENGTH]; };           // 90, 1281 bytes
struct TargetMarkMessage { int tag; float x, y; };                             // 91, 13 bytes
struct SetLevelMessage { int level; };                                         // 92, 5 bytes

const int PLAYER_STATE_LENGTH = 81;
const int SLOT_MESSAGE_LENGTH = 5;
const int SHOT_LENGTH = 49;
const int KILL_LENGTH = 25;
const int PLAYER_NAMES_LENGTH = 1 + MAX_PLAYERS * NAME_LENGTH;
const int TARGET_MARK_LENGTH = 13;
const int CONSOLE_VALUE_LENGTH = 5;
const int SET_LEVEL_LENGTH = 5;

// a reader over received bytes: after the first read past the end, or a non-finite float, every read
// gives 0 and bad stays set, so a handler reads all fields and decides once
struct MsgReader { const unsigned char *data; int length; int pos; bool bad; };
void ReaderStart(MsgReader &r, const unsigned char *data, int length);     // pos 1: byte 0 is the id
int ReadInt32(MsgReader &r);
float ReadFloat32(MsgReader &r);
void ReadBytes(MsgReader &r, void *dst, int count);

// a writer into a fixed buffer; an overflow sets bad and writes nothing more
struct MsgWriter { unsigned char *data; int capacity; int pos; bool bad; };
void WriterStart(MsgWriter &w, unsigned char *data, int capacity, unsigned char id);
void WriteInt32(MsgWriter &w, int value);
void WriteFloat32(MsgWriter &w, float value);
void WriteBytes(MsgWriter &w, const void *src, int count);

// the identifier: byte 0, or byte 5 behind ID_TIMESTAMP; 255 for no packet or one too short to hold it
unsigned char ReadMessageId(const Packet *p);
// true when data holds exactly the record of id (text: id, characters, one NUL as the last byte)
bool GameMessageLengthOk(const unsigned char *data, unsigned int length, int id);

// copies at most 39 bytes, stops at a NUL, and always terminates; srcLength: the bytes really there
void CopyName(char (&dst)[NAME_LENGTH], const unsigned char *src, int srcLength);

// builders write the whole record and return its length; 0 when it does not fit (text) or text is null
int BuildChat(unsigned char *out, int capacity, const char *text);
int BuildConsoleValue(unsigned char (&out)[CONSOLE_VALUE_LENGTH], float value);
int BuildPlayerState(unsigned char (&out)[PLAYER_STATE_LENGTH], const PlayerStateMessage &m);
int BuildSlotMessage(unsigned char (&out)[SLOT_MESSAGE_LENGTH], unsigned char id, int slot);   // 85, 86, 87
int BuildShot(unsigned char (&out)[SHOT_LENGTH], const ShotMessage &m);
int BuildKill(unsigned char (&out)[KILL_LENGTH], const KillMessage &m);
int BuildPlayerNames(unsigned char (&out)[PLAYER_NAMES_LENGTH], const char (*names)[NAME_LENGTH]);
int BuildTargetMark(unsigned char (&out)[TARGET_MARK_LENGTH], const TargetMarkMessage &m);
int BuildSetLevel(unsigned char (&out)[SET_LEVEL_LENGTH], int level);

// readers return true only for the exact record of their id with finite floats; slots are not judged
// here: the caller checks them with IsPlayerSlot where they become indices
bool ReadChat(const Packet *p, const char *&text);          // text points into the packet
bool ReadConsoleValue(const Packet *p, ConsoleValueMessage &m);
bool ReadPlayerState(const Packet *p, PlayerStateMessage &m);
bool ReadSlotMessage(const Packet *p, unsigned char id, SlotMessage &m);   // 85, 86 or 87
bool ReadShot(const Packet *p, ShotMessage &m);
bool ReadKill(const Packet *p, KillMessage &m);
bool ReadPlayerNames(const Packet *p, PlayerNamesMessage &m);   // entries copied whole, 40 bytes each
bool ReadTargetMark(const Packet *p, TargetMarkMessage &m);
bool ReadSetLevel(const Packet *p, SetLevelMessage &m);

// static data: the client's block (reserved byte, name) and the server's (motd, server name)
void BuildStaticClientData(unsigned char (&out)[STATIC_CLIENT_DATA_LENGTH], const char *name);
void ReadStaticClientName(char (&dst)[NAME_LENGTH], const unsigned char *data, int length);
void BuildServerStaticData(unsigned char (&out)[SERVER_STATIC_DATA_LENGTH], const char *motd,
                           const char *serverName);

#endif
