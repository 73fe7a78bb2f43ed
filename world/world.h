// world/world.h - the world state: player records, state variables, settings, key arming and the 13 lists
#ifndef WORLD_WORLD_H
#define WORLD_WORLD_H

#include "engine/hge.h"
#include "protocol/messages.h"
#include "world/entity_list.h"

#include <math.h>

class hgeRect;
class hgeAnimation;

// angles: a full turn, a half turn and a quarter turn as the rules write them
const float FULL_TURN = 6.2831853f;
const float PI = 3.14159265f;
const float HALF_PI = 1.570796325f;

const int WEAPON_COUNT = 12;     // weapon keys 1..12; the ammunition table has one entry each

// one record per network slot; no constructor: the level restart and the spawn fill it
struct Player
{
    float x, y;                  // world position of the tank centre, pixels
    float angle;                 // body angle, radians
    float turretAngle;           // turret angle, radians
    float speed;                 // pixels per frame along angle
    float accel;                 // speed gained per second while driving
    float groundFactor;          // friction factor of the ground under the tank
    float turnRate;              // body turning, radians per second
    float turretRate;            // turret turning, radians per second
    float damping;               // factor applied to speed each frame
    int trackFrame;              // tread frame 0..2, index of the body sprite
    int moving;                  // 1 while the engine loop sound is wanted
    int firing;                  // 1 while the weapon loop sound is wanted
    int radius;                  // collision half-size, pixels
    int weapon;                  // selected weapon 1..WEAPON_COUNT
    int ammo[WEAPON_COUNT];      // ammunition of weapon w in element w-1
    int shieldHit;               // 1 after armour absorbed a hit, until the shield flash peaked
    int shieldAlpha;             // alpha of the shield flash
    int laserLoopOn;             // 1 while the laser loop sound plays
    int points;                  // kills scored
    int money;
    int keys[3];                 // keys 1..3 held
    float life;                  // 100 full; -1 means no tank
    float armor;                 // 0..200, absorbs damage before life
    int cooldownLimit;           // frames between shots of the current weapon
    int cooldownCounter;         // frames since the last shot, up to cooldownLimit
    int driveSoundLimit;
    int driveSoundCounter;
    int chargeLimit;             // spin-up frames of the current weapon
    int chargeCounter;
    hgeRect *tankRect;           // owned: collision box of the hull
    hgeRect *shieldRect;         // owned: collision box of the shield
    hgeAnimation *forcefield;    // owned: shield animation
    int dead;                    // 1 while the tank is destroyed
    DWORD protectedUntil;        // network clock, ms: shots of a network game do not hurt before it
    char name[NAME_LENGTH];      // NUL-terminated, at most NAME_LENGTH - 1 characters
};

extern Player players[MAX_PLAYERS];

// one looping sound channel per slot, indexed like players
extern HCHANNEL engineChannels[MAX_PLAYERS];
extern HCHANNEL weaponChannels[MAX_PLAYERS];

// settings from "main.ini", read once at start-up by the game program
extern int screenWidth;          // [Screensize] Width, 1024
extern int screenHeight;         // [Screensize] Height, 768
extern int maxDecals;            // [Globals] MaxDecals, 5000
extern int godMode;              // [Globals] GodMode, 0
extern int debugMode;            // [Globals] DebugMode, 0: 1 enables the debug keys
extern char playerName[NAME_LENGTH];   // [Network] Name, "UNNAMED CLIENT"
extern int serverPort;           // [Network] ServerPort, 80
extern int clientPort;           // [Network] ClientPort, 60001

enum GameState { GAME_TITLE = 0, GAME_PLAYING = 1, GAME_EDITOR = 2 };

// game-state variables, shared by the frame and the render callback
extern int gameState;            // a GameState
extern int editorLayer;          // 0 play; 1..7 editor tool
extern int levelNumber;          // the running level; 0 is the title scene
extern int restartPending;       // a level (re)start is due; removals play no side effects
extern int firstLoad;            // the next load reads level file 0
extern int levelExitArmed;       // the exit object may end the level
extern int menuShown;            // the menu items stand on the GUI
extern unsigned char connected;  // a network connection was opened
extern int localPlayer;          // this program's slot; NO_SLOT while waiting for one
extern int countdownActive;      // the start countdown runs; the simulation waits
extern int countdownValue;
extern float frameDelta;         // seconds since the previous frame
extern int frameDegrees;         // frame counter 0..359
extern int scrollX, scrollY;     // screen = world + scroll
extern int prevScrollX, prevScrollY, scrollChanged;
extern int cameraPanActive;      // the camera glides to (cameraPanX, cameraPanY) instead of following
extern int cameraPanX, cameraPanY;
extern int returnToTitlePending; // the campaign's last exit was taken: the frame driver shows the title menu
extern int keyRepeatCounter, keyRepeatLimit;         // editor and debug keys, limit 25
extern int toggleRepeatCounter, toggleRepeatLimit;   // toggles and dialogs, limit 12
extern int debugOverlay;         // debug drawing level 0..2
extern int overlayX;             // team rings shown
extern int minimapShown;
extern int playerListHeld;       // names over tanks while Y is held
extern int scoreboardShown;
extern int gotoLevelDialog;      // "Next level" dialog open
extern int saveLevelDialog;      // "New levelnumber" dialog open
extern int dialogLevelNumber;    // number edited in both level dialogs
extern int editorTestMode;       // vehicles and enemies move inside the editor
extern int interfaceBarY;        // 0 .. -68
extern int levelWidth, levelHeight;

// input of this frame, read by the frame driver
extern float mx, my;             // mouse position, screen pixels
extern int mouseButton;          // 1 left held, else 2 right held, else 0

// ---- sound.cpp ----

// plays sounds[sound] as heard by the local tank; x, y are screen pixels of the source
void PlayPositionalSound(int sound, int volume, int x, int y, bool loop);

// ---- turning.cpp ----

// turns angle toward target (0 .. FULL_TURN) by at most rate * frameDelta, the shorter way round, and stops
// on it; angle is first brought into 0 .. FULL_TURN
void TurnToward(float &angle, float target, float rate);
// the cheap first stage of every contact test: both coordinates closer than window (strict); the boxes'
// Intersect decides after it. Inline: every projectile asks it of every entity in every frame
inline bool InSquareWindow(float ax, float ay, float bx, float by, float window)
{
    return fabsf(ax - bx) < window && fabsf(ay - by) < window;
}

// ---- keys.cpp ----

// key arming: a handler acts when its key is down and KeyArmed says so, then calls KeyActed
enum KeyForm
{
    KEY_FULL,        // armed at the limit, re-armed from 0
    KEY_PARAMETER,   // keyRepeatCounter: armed at the limit, re-armed from limit * 0.8
    KEY_FAST,        // keyRepeatCounter: armed at the limit, re-armed from limit * 0.95
    KEY_PAINT,       // keyRepeatCounter: armed at the limit, stays armed
    KEY_STEP,        // toggleRepeatCounter: armed from limit * 0.06, re-armed from 0
};
// counter is keyRepeatCounter or toggleRepeatCounter; its limit goes with it
bool KeyArmed(const int &counter, KeyForm form);
void KeyActed(int &counter, KeyForm form);
// true when key is held and the counter armed; then the counter takes its re-arm value
bool KeyAction(int key, int &counter, KeyForm form);
// the last step of every frame: each counter climbs by one up to its limit; returns false
bool AdvanceRepeatCounters();

// node records: world/entities.h
struct Projectile;
struct Decal;
struct Enemy;
struct Vehicle;
struct Pickup;
struct LevelObject;
struct Obstacle;
struct GroundTile;
struct DirtMap;
struct Corona;
struct Explosion;
struct MuzzleFlash;
struct TargetMark;

struct ExplosionList : EntityList<Explosion>
{
    int burningCount;
};

extern EntityList<Projectile> projectiles;
extern EntityList<Decal> decals;
extern EntityList<Enemy> enemies;
extern EntityList<Vehicle> vehicles;
extern EntityList<Pickup> pickups;
extern EntityList<LevelObject> objects;
extern EntityList<Obstacle> obstacles;
extern EntityList<GroundTile> grounds;
extern EntityList<DirtMap> dirtMaps;
extern EntityList<Corona> coronas;
extern ExplosionList explosions;
extern EntityList<MuzzleFlash> muzzleFlashes;
extern EntityList<TargetMark> targetMarks;

#endif
