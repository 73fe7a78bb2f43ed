// shell/render_notice.cpp - the words under the title menu and of the network game: where it connects
// while it waits for its slot, and on the title screen why the last one ended or why a level did not start
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"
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

void RenderNotices()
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
    // below the title menu, whose last item ends at h + 96, on a dark band over the bright title scene; a
    // choice in the menu clears both notices, so at most one of them has words
    const char *notice = networkNotice[0] != 0 ? networkNotice : levelNotice;
    if (gameState == GAME_TITLE && menuShown != 0 && notice[0] != 0)
    {
        fnt->SetScale(0.8f);
        int lines = 1;
        for (const char *k = notice; *k; k++)
            lines += *k == '\n';
        float top = h + 130.0f, bottom = top + fnt->GetHeight() * 0.8f * (float)lines;
        if (interfaceSprites[1])
        {
            interfaceSprites[1]->SetZ(0.01f);
            interfaceSprites[1]->SetColor(0xAA000000);
            interfaceSprites[1]->RenderStretch(c - 480.0f, top - 8.0f, c + 480.0f, bottom + 8.0f);
        }
        PrintCentred(c, top, 0xFFFFB050, notice);
    }
    fnt->SetScale(1.0f);
}
