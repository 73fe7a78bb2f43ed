// shell/render_notice.cpp - the network game's words on screen: where it connects while it waits for its
// slot, and on the title screen why the last one ended
#include "shell/render.h"

#include "engine/hgefont.h"
#include "shell/shell.h"
#include "world/network.h"
#include "world/world.h"

#include <stdio.h>

// a text with its shadow, centred on x; each line after "\n" is centred on its own
static void PrintCentred(float x, float y, DWORD colour, const char *text)
{
    fnt->SetColor(0xC0000000);
    fnt->printf(x + 1.0f, y + 1.5f, HGETEXT_CENTER, "%s", text);
    fnt->SetColor(colour);
    fnt->printf(x, y, HGETEXT_CENTER, "%s", text);
}

void RenderNetworkNotice()
{
    if (!fnt)
        return;
    float c = (float)(screenWidth / 2), h = (float)(screenHeight / 2);
    fnt->SetZ(0.0f);
    if (connected && localPlayer == NO_SLOT)
    {
        char line[SERVER_ADDRESS_SIZE + 64];
        snprintf(line, sizeof line, "Connecting to %s:%d ...", serverAddress, serverPort);
        fnt->SetScale(1.0f);
        PrintCentred(c, h - 12.0f, 0xFFE0E0E0, line);
    }
    // below the title menu, whose last item ends at h + 96
    if (gameState == GAME_TITLE && menuShown != 0 && networkNotice[0] != 0)
    {
        fnt->SetScale(0.8f);
        PrintCentred(c, h + 130.0f, 0xFFFFB050, networkNotice);
    }
    fnt->SetScale(1.0f);
}
