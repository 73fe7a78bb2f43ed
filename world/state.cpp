// world/state.cpp - the world state globals and settings, the entity lists, and one frame of every rule
#include "world/world.h"

#include "world/entities.h"
#include "world/tanks.h"

int screenWidth = 1024;
int screenHeight = 768;
int maxDecals = 5000;
int godMode = 0;
int debugMode = 0;
char playerName[NAME_LENGTH] = "UNNAMED CLIENT";
int serverPort = 80;
int clientPort = 60001;

Player players[MAX_PLAYERS];
HCHANNEL engineChannels[MAX_PLAYERS];
HCHANNEL weaponChannels[MAX_PLAYERS];

int gameState = GAME_TITLE;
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
int cameraPanActive = 0;
int cameraPanX = 0, cameraPanY = 0;
int returnToTitlePending = 0;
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

float mx, my;
int mouseButton;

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

void EmptyEntityLists()
{
    ListEmpty(projectiles, [](int id) { RemoveProjectile(id, 0); });
    ListEmpty(enemies, RemoveEnemy);
    ListEmpty(vehicles, RemoveVehicle);
    ListEmpty(obstacles, RemoveObstacle);
    ListEmpty(objects, RemoveObject);
    ListEmpty(grounds, RemoveGroundTile);
    ListEmpty(dirtMaps, RemoveDirtMap);
    ListEmpty(decals, RemoveDecal);
    ListEmpty(pickups, RemovePickup);
    ListEmpty(coronas, RemoveCorona);
    ListEmpty(explosions, RemoveExplosion);
    ListEmpty(muzzleFlashes, RemoveMuzzleFlash);
}

void UpdateWorld()
{
    int slot = localPlayer;   // this program's tank, and where it stood before the frame moved it
    float fromX = IsPlayerSlot(slot) ? players[slot].x : 0, fromY = IsPlayerSlot(slot) ? players[slot].y : 0;
    UpdatePlayers();
    UpdateProjectiles();
    UpdateExplosions();
    UpdateMuzzleFlashes();
    UpdateCoronas();
    UpdatePickups();
    UpdateVehicles();
    UpdateEnemies();
    UpdateObjects();
    UpdateObstacles();
    TakeBackFromObstacles(slot, fromX, fromY);
}
