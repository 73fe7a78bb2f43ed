// fuzz/font.cpp - the font description file: any bytes as the file beside the game's font picture, then text
// drawn and measured with every character
#include "fuzz/fuzz_common.h"

#include "engine/hge_headless.h"
#include "engine/hgefont.h"

#include "stb_image_write.h"

#include <vector>

static HGEHeadless *engine;
static std::string folder;
static char allCharacters[256];

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // a small picture under the game font's name: decoding the real one would take most of each run
    folder = ScratchFolder("quob_fuzz_font");
    std::vector<unsigned char> rgba(64 * 64 * 4, 200);
    if (!stbi_write_png((folder + "/font1.png").c_str(), 64, 64, 4, rgba.data(), 64 * 4))
        abort();
    engine = hgeCreateHeadless();
    if (!engine)
        abort();
    engine->SetDataRoot(folder.c_str());
    engine->System_Initiate();
    for (int i = 1; i < 256; i++)
        allCharacters[i - 1] = (char)(i == '\n' ? ' ' : i);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WriteWholeFile(folder + "/f.fnt", data, size);
    hgeFont font("f.fnt");
    engine->Gfx_BeginScene();             // also empties the record of drawn quads
    font.SetScale(size ? data[0] / 16.0f : 1.0f);
    font.Render(100, 100, HGETEXT_CENTER, allCharacters);
    font.Render(0, 0, HGETEXT_RIGHT, "Single Player\nNetwork Game\n\nExit");
    font.printf(5, 5, HGETEXT_LEFT, "%s %d", "Life", 100);
    font.GetStringWidth(allCharacters, true);
    engine->Gfx_EndScene();
    return 0;
}
