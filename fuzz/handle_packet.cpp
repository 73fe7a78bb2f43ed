// fuzz/handle_packet.cpp - the game's handling of received records: each piece of the input is one packet as
// the layer hands it over, applied by HandlePacket to a small level with tanks, turrets and a vehicle, and
// followed by one simulated frame of the world, so what a record leaves behind is also moved and hit
#include "fuzz/fuzz_world.h"

#include "world/level.h"
#include "world/network.h"
#include "world/tanks.h"

#include <vector>

static std::string folder;

// level 7: 512 by 512 pixels of grass walled in, a crate, a mine, a vehicle carrying a turret, a fixed turret
static void WriteSmallLevel()
{
    std::string ini = "[LevelSize]\nWidth=512\nHeight=512\n[Players]\n";
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
        ini += std::to_string(100 + slot) + "=" + std::to_string(100 + 8 * slot) + "\n" + std::to_string(200 + slot) +
               "=" + std::to_string(300 - 4 * slot) + "\n";
    std::string gnd, obs, dtm, obj;
    for (int r = 0; r < 8; r++)
    {
        for (int c = 0; c < 8; c++)
            gnd += "000015|";
        gnd += '\r';
    }
    for (int r = 0; r < 32; r++)
    {
        for (int c = 0; c < 32; c++)
        {
            bool wall = r == 0 || c == 0 || r == 31 || c == 31;
            obs += wall ? "11" : "01";
            dtm += r == 5 && c == 5 ? "224" : "000";
            obj += r == 10 && c == 10 ? '1' : (r == 12 && c == 20 ? '?' : '0');
        }
        obs += '\r';
        dtm += '\r';
        obj += '\r';
    }
    std::string enm = ";\r1,3,1,0,0,256,400,90;\r2,3,1,1,0,10,0,0;\r0,0,1,2,0,400,100,180;\r|";
    struct File { const char *ext; const std::string &bytes; bool grid; } files[] = {
        { "ini", ini, false }, { "gnd", gnd, true }, { "obs", obs, true },
        { "dtm", dtm, true }, { "obj", obj, true }, { "enm", enm, false },
    };
    for (const File &f : files)
    {
        std::string bytes = f.bytes + (f.grid ? "...." : "");   // four full stops end a grid
        WriteWholeFile(folder + "/levels/level007." + f.ext, bytes.data(), bytes.size());
    }
}

static void SimulateFrame()
{
    UpdateWorld();
    HideSilentTanks(networkClock());
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = StartWorldEngine("quob_fuzz_packet");
    WriteSmallLevel();
    firstLoad = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // a network game in slot 0 on a fresh copy of the level
    srand(1);
    gameState = GAME_PLAYING;
    editorLayer = 0;
    localPlayer = 0;
    levelNumber = 7;
    restartPending = 1;
    RestartLevel();
    countdownActive = 0;
    connected = 1;
    ResetReceivedState();
    FuzzCursor in(data, size);
    for (int n = 0; in.More() && n < 32; n++)
    {
        std::string bytes = in.Piece(MAX_PACKET_LENGTH);
        if (bytes.empty())
            continue;                        // the layer hands out no empty packet
        std::vector<unsigned char> copy(bytes.begin(), bytes.end());
        Packet p = { UNASSIGNED_PLAYER_ID, (unsigned int)copy.size(), (unsigned int)copy.size() * 8, copy.data() };
        HandlePacket(&p, ReadMessageId(&p));
        if (restartPending)
        {
            RestartLevel();                  // an accepted level change, as the next frame performs it
            countdownActive = 0;
        }
        SimulateFrame();
    }
    connected = 0;
    EmptyWorldQuietly();
    return 0;
}
