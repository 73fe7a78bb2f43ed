// protocol/messages.cpp - the length table, byte reader and writer, message id gate, names and static data
#include "protocol/messages.h"

#include <cmath>
#include <cstdint>
#include <cstring>

const int gameMessageLength[] = { 0, CONSOLE_VALUE_LENGTH, PLAYER_STATE_LENGTH, SLOT_MESSAGE_LENGTH,
                                  SLOT_MESSAGE_LENGTH, SLOT_MESSAGE_LENGTH, SHOT_LENGTH, KILL_LENGTH,
                                  PLAYER_NAMES_LENGTH, TARGET_MARK_LENGTH, SET_LEVEL_LENGTH };
static_assert(sizeof(gameMessageLength) / sizeof(gameMessageLength[0]) == GAME_MESSAGE_COUNT,
              "one length per game message");
static_assert(ID_SET_LEVEL == 92 && (int)ID_CHAT == (int)ID_USER_PACKET_ENUM,
              "game message ids are part of the wire protocol");
static_assert(PLAYER_NAMES_LENGTH == 1281, "the name table record is 1 + 32 * 40 bytes");

void ReaderStart(MsgReader &r, const unsigned char *data, int length)
{
    r.data = data;
    r.length = data ? length : 0;
    r.pos = 1;
    r.bad = r.length < 1;
}

int ReadInt32(MsgReader &r)
{
    if (r.bad || r.pos + 4 > r.length)
    {
        r.bad = true;
        return 0;
    }
    const unsigned char *b = r.data + r.pos;
    r.pos += 4;
    return (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
}

float ReadFloat32(MsgReader &r)
{
    uint32_t bits = (uint32_t)ReadInt32(r);
    float f;
    memcpy(&f, &bits, 4);
    if (!std::isfinite(f))                   // positions become grid indices further on
    {
        r.bad = true;
        return 0.0f;
    }
    return f;
}

void ReadBytes(MsgReader &r, void *dst, int count)
{
    if (r.bad || count < 0 || r.pos + count > r.length)
    {
        r.bad = true;
        memset(dst, 0, count > 0 ? count : 0);
        return;
    }
    memcpy(dst, r.data + r.pos, count);
    r.pos += count;
}

void WriterStart(MsgWriter &w, unsigned char *data, int capacity, unsigned char id)
{
    w.data = data;
    w.capacity = capacity;
    w.pos = 0;
    w.bad = capacity < 1;
    if (!w.bad)
        w.data[w.pos++] = id;
}

void WriteInt32(MsgWriter &w, int value)
{
    if (w.bad || w.pos + 4 > w.capacity)
    {
        w.bad = true;
        return;
    }
    uint32_t u = (uint32_t)value;
    unsigned char *b = w.data + w.pos;
    b[0] = (unsigned char)u;
    b[1] = (unsigned char)(u >> 8);
    b[2] = (unsigned char)(u >> 16);
    b[3] = (unsigned char)(u >> 24);
    w.pos += 4;
}

void WriteFloat32(MsgWriter &w, float value)
{
    uint32_t bits;
    memcpy(&bits, &value, 4);
    WriteInt32(w, (int)bits);
}

void WriteBytes(MsgWriter &w, const void *src, int count)
{
    if (w.bad || count < 0 || w.pos + count > w.capacity)
    {
        w.bad = true;
        return;
    }
    memcpy(w.data + w.pos, src, count);
    w.pos += count;
}

unsigned char ReadMessageId(const Packet *p)
{
    if (!p || !p->data || p->length < 1)
        return 255;
    if (p->data[0] == ID_TIMESTAMP)
        return p->length >= 6 ? p->data[5] : 255;   // too short to hold an id behind the time
    return p->data[0];
}

bool GameMessageLengthOk(const unsigned char *data, unsigned int length, int id)
{
    if (id < ID_CHAT || id > ID_SET_LEVEL || !data || length < 1 || data[0] != id)
        return false;
    int want = gameMessageLength[id - ID_CHAT];
    if (want == 0)
        return length >= 2 && memchr(data + 1, 0, length - 1) == data + length - 1;
    return length == (unsigned int)want;
}

void CopyName(char (&dst)[NAME_LENGTH], const unsigned char *src, int srcLength)
{
    int limit = srcLength < NAME_LENGTH - 1 ? srcLength : NAME_LENGTH - 1;
    int n = 0;
    if (src)
        while (n < limit && src[n] != 0)
            n++;
    if (n > 0)
        memcpy(dst, src, n);
    memset(dst + n, 0, NAME_LENGTH - n);
}

void BuildStaticClientData(unsigned char (&out)[STATIC_CLIENT_DATA_LENGTH], const char *name)
{
    memset(out, 0, sizeof out);
    if (name)                                // at most 39 characters, so the field keeps its NUL
        memcpy(out + 1, name, strnlen(name, NAME_LENGTH - 1));
}

void ReadStaticClientName(char (&dst)[NAME_LENGTH], const unsigned char *data, int length)
{
    if (!data || length < 2)
    {
        memset(dst, 0, NAME_LENGTH);
        return;
    }
    int available = length - 1 < NAME_LENGTH ? length - 1 : NAME_LENGTH;
    CopyName(dst, data + 1, available);
}

void BuildServerStaticData(unsigned char (&out)[SERVER_STATIC_DATA_LENGTH], const char *motd,
                           const char *serverName)
{
    memset(out, 0, sizeof out);
    if (motd)
        memcpy(out, motd, strnlen(motd, MOTD_LENGTH - 1));
    if (serverName)
        memcpy(out + MOTD_LENGTH, serverName, strnlen(serverName, NAME_LENGTH - 1));
}
