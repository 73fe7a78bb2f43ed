// world/world.h - the world state: player records, state variables, the 13 entity lists and their mechanics
#ifndef WORLD_WORLD_H
#define WORLD_WORLD_H

#include "engine/hge.h"
#include "protocol/messages.h"

class hgeRect;
class hgeAnimation;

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
    int weapon;                  // selected weapon 1..12
    int ammo[12];                // ammunition of weapon w in element w-1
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
    char name[40];               // NUL-terminated, at most 39 characters
};

extern Player players[MAX_PLAYERS];

// one looping sound channel per slot, indexed like players
extern HCHANNEL engineChannels[MAX_PLAYERS];
extern HCHANNEL weaponChannels[MAX_PLAYERS];

// game-state variables, shared by the frame and the render callback
extern int gameState;            // 0 title menu, 1 playing, 2 editor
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
extern int menuLastId;           // id of the menu item last chosen

// the frame callback; true only when the player chose "Exit" or "Exit Game"
bool FrameFunc();

// ends a network game, also one still waiting for its slot: while connected the leave message, then the
// disconnect; afterwards this program is on slot 0 again
void CloseNetworkGame();

// plays sounds[sound] as heard by the local tank; x, y are screen pixels of the source
void PlayPositionalSound(int sound, int volume, int x, int y, bool loop);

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

// entity lists: singly linked heap nodes, newest first; every node type starts with next and id
template <class T>
struct EntityList
{
    T *head;
    int nextId;
    int count;
};

const int MAX_ENTITY_ID = 0x8000;   // identifiers run 0 .. 32768, then 0 again

inline int NextEntityId(int id)
{
    return id + 1 > MAX_ENTITY_ID ? 0 : id + 1;
}

template <class T>
void ListNumber(EntityList<T> &list, T *node)
{
    node->id = list.nextId;
    list.nextId = NextEntityId(list.nextId);
    list.count++;
}

// numbers the node and makes it the head
template <class T>
void ListPush(EntityList<T> &list, T *node)
{
    ListNumber(list, node);
    node->next = list.head;
    list.head = node;
}

// numbers the node and links it at the end (the decal list)
template <class T>
void ListAppend(EntityList<T> &list, T *node)
{
    ListNumber(list, node);
    node->next = 0;
    T **link = &list.head;
    while (*link)
        link = &(*link)->next;
    *link = node;
}

// unlinks the first node in list order for which match(node) holds, then release(node) plays its side
// effects and frees it; returns the node a walk continues from: the predecessor, or the head after the
// release when the head went (also when nothing matched, and then nothing changes)
template <class T, class Match, class Release>
T *ListRemoveFirst(EntityList<T> &list, Match match, Release release)
{
    T *prev = 0, *node = list.head;
    while (node && !match(node))
    {
        prev = node;
        node = node->next;
    }
    if (!node)
        return list.head;
    if (prev)
        prev->next = node->next;
    else
        list.head = node->next;
    list.count--;
    release(node);
    return prev ? prev : list.head;
}

template <class T, class Release>
T *ListRemoveById(EntityList<T> &list, int id, Release release)
{
    return ListRemoveFirst(list, [id](const T *node) { return node->id == id; }, release);
}

// the walk of every per-frame update: step(node) returns the node itself, or what the node's remove
// returned; the walk goes on after it, so a new head left by removing the head is not visited this pass
template <class T, class Step>
void ListWalk(EntityList<T> &list, Step step)
{
    for (T *node = list.head; node; node = node->next)
    {
        node = step(node);
        if (!node)
            break;
    }
}

// removes the head through the list's own remove function until the list is empty
template <class T, class Remove>
void ListEmpty(EntityList<T> &list, Remove removeById)
{
    while (list.head)
        removeById(list.head->id);
}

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
