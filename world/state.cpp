// world/state.cpp - the world state globals with their start values, the entity lists and positional sound
#include "world/world.h"

#include "shell/resources.h"
#include "shell/shell.h"

#include <math.h>

Player players[MAX_PLAYERS];
HCHANNEL engineChannels[MAX_PLAYERS];
HCHANNEL weaponChannels[MAX_PLAYERS];

int gameState = 0;
int editorLayer = 0;
int levelNumber = 0;             // the title scene; the LevelNumber setting waits for the first game
int restartPending = 1;          // the first frame loads the title scene
int firstLoad = 1;
int levelExitArmed = 0;
int menuShown = 1;
unsigned char connected = 0;
int localPlayer = 0;
int countdownActive = 0;
int countdownValue = 0;
float frameDelta = 0;
int frameDegrees = 0;
int scrollX = 0, scrollY = 0;
int prevScrollX = 0, prevScrollY = 0, scrollChanged = 0;
int keyRepeatCounter = 25, keyRepeatLimit = 25;
int toggleRepeatCounter = 12, toggleRepeatLimit = 12;
int debugOverlay = 0;
int overlayX = 1;
int minimapShown = 1;
int playerListHeld = 0;
int scoreboardShown = 0;
int gotoLevelDialog = 0;
int saveLevelDialog = 0;
int dialogLevelNumber = 100;
int editorTestMode = 0;
int interfaceBarY = 0;
int levelWidth = 0, levelHeight = 0;

EntityList<Projectile> projectiles;
EntityList<Decal> decals;
EntityList<Enemy> enemies;
EntityList<Vehicle> vehicles;
EntityList<Pickup> pickups;
EntityList<LevelObject> objects;
EntityList<Obstacle> obstacles;
EntityList<GroundTile> grounds;
EntityList<DirtMap> dirtMaps;
EntityList<Corona> coronas;
ExplosionList explosions;
EntityList<MuzzleFlash> muzzleFlashes;
EntityList<TargetMark> targetMarks;

void PlayPositionalSound(int sound, int volume, int x, int y, bool loop)
{
    if (sound < 0 || sound >= SOUND_COUNT)
        return;
    // while no slot is known there is no listener: hear the source as if at the screen's origin
    float listenerX = (float)scrollX, listenerY = (float)scrollY;
    if (IsPlayerSlot(localPlayer))
    {
        listenerX += players[localPlayer].x;
        listenerY += players[localPlayer].y;
    }
    float pan = (x - listenerX) / 5;
    if (pan < -100)
        pan = -100;
    if (pan > 100)
        pan = 100;
    float dx = listenerX - x, dy = listenerY - y;
    int distance = (int)sqrtf(dx * dx + dy * dy);
    int played = (int)(volume - (float)volume * distance / 1000);
    if (played < 1)
        played = 1;
    hge->Effect_PlayEx(sounds[sound], played, (int)pan, 1.0f, loop);
}
