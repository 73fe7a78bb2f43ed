// fuzz/seeds.cpp - writes the starting corpus of every fuzz target: the shipped data files of the game folder
// and small valid records and operation lists. usage: fuzz_seeds GAME_FOLDER CORPUS_FOLDER
#include "fuzz/fuzz_common.h"
#include "fuzz/fuzz_ops.h"

#include "protocol/messages.h"

#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

static std::string corpus;

static bool Seed(const std::string &target, const std::string &name, const std::string &bytes)
{
    std::string folder = corpus + "/" + target;
    mkdir(folder.c_str(), 0755);
    FILE *f = fopen((folder + "/" + name).c_str(), "wb");
    bool ok = f && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = f && fclose(f) == 0 && ok;
    if (!ok)
        fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", folder.c_str(), name.c_str());
    return ok;
}

static std::string Bytes(const unsigned char *b, int n) { return std::string((const char *)b, n); }

// the records of every game message, as the programs build them
static std::vector<std::string> Records()
{
    std::vector<std::string> r;
    unsigned char chat[64];
    r.push_back(Bytes(chat, BuildChat(chat, sizeof chat, "hello all")));
    r.push_back(Bytes(chat, BuildChat(chat, sizeof chat, "")));
    unsigned char value[CONSOLE_VALUE_LENGTH];
    r.push_back(Bytes(value, BuildConsoleValue(value, 1.6f)));
    PlayerStateMessage state = {};
    state.index = 1;
    state.x = 300.5f;
    state.y = 200;
    state.weapon = 3;
    state.life = 100;
    unsigned char stateBytes[PLAYER_STATE_LENGTH];
    r.push_back(Bytes(stateBytes, BuildPlayerState(stateBytes, state)));
    unsigned char slot[SLOT_MESSAGE_LENGTH];
    for (unsigned char id : { ID_PLAYER_SLOT, ID_PLAYER_LEAVE, ID_KEEP_ALIVE })
        r.push_back(Bytes(slot, BuildSlotMessage(slot, id, 1)));
    ShotMessage shot = { 2, 0, 1, 100, 120, 512, 384, 1.5f, 12, 0.99f, 60, 25 };
    unsigned char shotBytes[SHOT_LENGTH];
    r.push_back(Bytes(shotBytes, BuildShot(shotBytes, shot)));
    KillMessage kill = { 0, 1, 4, 300, 200, 0.5f };
    unsigned char killBytes[KILL_LENGTH];
    r.push_back(Bytes(killBytes, BuildKill(killBytes, kill)));
    static char names[MAX_PLAYERS][NAME_LENGTH] = { "UNNAMED CLIENT", "tanker" };
    static unsigned char namesBytes[PLAYER_NAMES_LENGTH];
    r.push_back(Bytes(namesBytes, BuildPlayerNames(namesBytes, names)));
    TargetMarkMessage mark = { 1, 640, 480 };
    unsigned char markBytes[TARGET_MARK_LENGTH];
    r.push_back(Bytes(markBytes, BuildTargetMark(markBytes, mark)));
    unsigned char level[SET_LEVEL_LENGTH];
    r.push_back(Bytes(level, BuildSetLevel(level, 2)));
    return r;
}

static std::string Piece(const std::string &bytes)
{
    std::string s;
    s += (char)(bytes.size() & 0xFF);
    s += (char)(bytes.size() >> 8);
    return s + bytes;
}

static std::string StaticData(const char *name)
{
    unsigned char block[STATIC_CLIENT_DATA_LENGTH];
    BuildStaticClientData(block, name);
    return Bytes(block, sizeof block);
}

static void DataSeeds(const std::string &game)
{
    const char *exts[] = { "ini", "gnd", "enm", "obs", "dtm", "obj" };
    const std::string separator("\0QUOB\0", 6);
    DIR *levels = opendir((game + "/levels").c_str());
    for (dirent *e; levels && (e = readdir(levels));)
    {
        std::string name = e->d_name;
        if (name.size() != 12 || name.compare(0, 5, "level") != 0 || name.compare(8, 4, ".ini") != 0)
            continue;
        std::string stem = name.substr(0, 8), all;
        for (int i = 0; i < 6; i++)
        {
            std::string bytes = ReadWhole(game + "/levels/" + stem + "." + exts[i]);
            if (stem == "level000")   // the one level whose size the five other files of those targets have
                Seed(std::string("level_") + exts[i], stem, bytes);
            all += (i ? separator : "") + bytes;
        }
        Seed("level_all", stem, all);
        Seed("ini", stem, ReadWhole(game + "/levels/" + name));
    }
    if (levels)
        closedir(levels);
    Seed("ini", "main", ReadWhole(game + "/main.ini"));
    Seed("font", "font1", ReadWhole(game + "/font1.fnt"));
    for (int n = 1; n <= 9; n++)
    {
        std::string preset = ReadWhole(game + "/particles/par" + std::to_string(n) + ".psi");
        if (!preset.empty())
            Seed("particle_preset", "par" + std::to_string(n), preset + std::string("\x03\x01\x40\x41\x02\x81", 6));
    }
}

static void RecordSeeds()
{
    std::vector<std::string> records = Records();
    for (size_t i = 0; i < records.size(); i++)
    {
        Seed("messages", "record" + std::to_string(i), records[i]);
        Seed("messages", "stamped" + std::to_string(i), std::string("\x1A\x01\x02\x03\x04", 5) + records[i]);
    }

    // the server: three programs join (two from one address), talk, one lags out, one leaves
    std::string join;
    for (int peer = 0; peer < 3; peer++)
        join += std::string(1, (char)SERVER_CONNECT) + (char)peer + Piece(StaticData(peer ? "second" : "first"));
    Seed("server", "join", join);
    std::string talk = join;
    for (const std::string &r : records)
        talk += std::string(1, (char)SERVER_MESSAGE) + (char)1 + Piece(r);
    Seed("server", "talk", talk);
    std::string lag = join + (char)SERVER_TIME + '\0' + std::string("\x60\xEA\x00\x00", 4) + (char)SERVER_TIME + '\0' +
                      std::string("\x00\x00\x03\x00", 4) + (char)SERVER_LOST + (char)2 + (char)SERVER_CONNECT +
                      (char)2 + Piece(StaticData("again")) + (char)SERVER_CONSOLE + '\0' + Piece("5") +
                      (char)SERVER_CONSOLE + '\0' + Piece("hello") + (char)SERVER_LEFT + (char)0;
    Seed("server", "lag", lag);
    Seed("server", "flood", join + (char)SERVER_DROPPED + (char)1 + Piece(std::string("\x2C\x01\0\0\x03\0\0\0", 8)) +
                                (char)SERVER_FLOODED + (char)1 + (char)SERVER_CONNECT + (char)1 + Piece(StaticData("back")));

    // the game: every record the server passes on, from slot 1 to the program in slot 0
    std::string packets;
    for (const std::string &r : records)
        packets += Piece(r);
    Seed("handle_packet", "records", packets);
    Seed("handle_packet", "state_then_shot", Piece(records[3]) + Piece(records[7]) + Piece(records[7]) + Piece(records[8]));

    // the network layer: messages on both channels, a rejoin with static data, a bare datagram
    std::string net;
    for (const std::string &r : records)
        net += std::string(1, (char)NET_SEND) + (char)(r.size() % NET_PEERS) + (char)1 + Piece(r);
    Seed("net_receive", "messages", net);
    Seed("net_receive", "rejoin",
         std::string(1, (char)NET_REJOIN) + (char)1 + (char)0 + Piece("\x1C" + StaticData("rejoined")) +
             (char)NET_SEND + (char)1 + (char)1 + Piece(records[3]));
    Seed("net_receive", "datagram", std::string(1, (char)NET_RAW) + Piece(std::string("\x80\x00\x12\x34", 4) + records[0]));
    Seed("net_receive", "static", std::string(1, (char)NET_SEND) + (char)0 + (char)0 + Piece("\x1C" + StaticData("x")));
}

int main(int argc, char **argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: fuzz_seeds GAME_FOLDER CORPUS_FOLDER\n");
        return 2;
    }
    corpus = argv[2];
    mkdir(corpus.c_str(), 0755);
    DataSeeds(argv[1]);
    RecordSeeds();
    return 0;
}
