// world/local_control.cpp - the local tank: driving, turning, the trigger, the homing mark, weapon choice,
// the display toggles, the host's level dialog and the revive; and the loop of burning debris
#include "world/tanks.h"

#include "assets/assets.h"
#include "net/raknet.h"
#include "world/editor.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/network.h"
#include "world/world.h"

HCHANNEL fireChannel = 0;

const int KEY_F4 = HGEK_F1 + 3;

static bool KeyDown(int key)
{
    return hge->Input_GetKeyState(key);
}

// the weapon keys, in the order they are read: 1..9, 0, [, ]; weapon n sits at n - 1
static const int weaponKeys[WEAPON_COUNT] = { '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
                                              HGEK_LBRACKET, HGEK_RBRACKET };

static void LayTrackMark(const Player &p)
{
    AddDecal(DECAL_TRACK, p.x, p.y, p.angle + HALF_PI, 0.0f, 0);
}

// a W or S press restarts the engine sound's hold time
static void HoldEngineSound(Player &p)
{
    if (p.driveSoundCounter == p.driveSoundLimit)
    {
        p.driveSoundCounter = 0;
        p.moving = 1;
    }
}

static void Drive(Player &p)
{
    if (p.angle < 0)
        p.angle += FULL_TURN;
    else if (p.angle > FULL_TURN)
        p.angle -= FULL_TURN;
    if (p.driveSoundCounter == p.driveSoundLimit)
        p.moving = 0;

    float turn = frameDelta * p.turnRate * p.groundFactor;
    if (KeyDown('A'))
    {
        p.angle -= turn;
        p.moving = 1;
    }
    if (KeyDown('D'))
    {
        p.angle += turn;
        p.moving = 1;
    }
    // the treads run backwards while driving forward: frames 2, 1, 0, and a mark at each wrap
    if (KeyDown('W'))
    {
        p.speed += frameDelta * p.accel;
        if (--p.trackFrame < 0)
        {
            p.trackFrame = 2;
            LayTrackMark(p);
        }
        HoldEngineSound(p);
    }
    if (KeyDown('S'))
    {
        p.speed -= frameDelta * p.accel;
        if (++p.trackFrame > 2)
        {
            p.trackFrame = 0;
            LayTrackMark(p);
        }
        HoldEngineSound(p);
    }
}

// the trigger waits for the cooldown; releasing it (or opening the menu) ends every spin-up
static void PullTrigger(Player &p)
{
    bool held = KeyDown(HGEK_ENTER) || mouseButton == 1;
    if (!held || menuShown)
    {
        p.chargeCounter = 0;
        p.chargeLimit = 0;
        p.firing = 0;
        return;
    }
    if (p.cooldownCounter != p.cooldownLimit)
        return;
    if (connected)
        SendPlayerState(localPlayer);   // the peers see the tank where the shot leaves it
    FireWeapon();
}

// the right button places the local mark for guided missiles, under the mouse, in every frame it is held
static void PlaceTargetMark(const Player &p)
{
    if (mouseButton != 2 || p.weapon != 4)
        return;
    float x = mx - (float)scrollX, y = my - (float)scrollY;
    RemoveTargetMark(localPlayer);
    if (connected)
        SendTargetMark(localPlayer, x, y);
    AddTargetMark(0, 7, x, y, 0, localPlayer);
}

static void ChooseWeapon(Player &p)
{
    for (int w = 1; w <= WEAPON_COUNT; w++)
        if (KeyDown(weaponKeys[w - 1]))
        {
            RemoveTargetMark(localPlayer);   // the peers keep the old mark until the next one is sent
            p.weapon = w;
        }
}

static void Toggle(int key, int &flag)
{
    if (KeyAction(key, toggleRepeatCounter, KEY_FULL))
        flag = flag ? 0 : 1;
}

static void DisplayToggles()
{
    Toggle('X', overlayX);
    Toggle('M', minimapShown);
    if (connected)
        Toggle(HGEK_TAB, scoreboardShown);
    playerListHeld = KeyDown('Y') ? 1 : 0;
}

// the network host picks the next level for everybody; it changes when the server's echo arrives. The
// number keeps the editor's bounds in every frame, also when the editor's keys wait for the key counter
static void HostLevelDialog()
{
    if (localPlayer != 0 || !connected || menuShown != 0)   // ENTER and the arrows are the menu's then
        return;
    if (KeyDown(KEY_F4) && saveLevelDialog == 0)
    {
        SetDialogNumber(levelNumber);
        Toggle(KEY_F4, gotoLevelDialog);
    }
    if (gotoLevelDialog != 1)
        return;
    StepDialogNumber();
    if (KeyDown(HGEK_ENTER))
    {
        SendLevel(dialogLevelNumber);
        gotoLevelDialog = 0;
    }
}

static void AdvanceCounters(Player &p)
{
    if (p.cooldownCounter < p.cooldownLimit)
        p.cooldownCounter++;
    if (p.driveSoundCounter < p.driveSoundLimit)
        p.driveSoundCounter++;
}

// SPACE brings the wreck back at its start; alone in the level, every pickup comes back a second later
static void Revive(Player &p)
{
    if (KeyDown(HGEK_SPACE))
    {
        SpawnPlayer(localPlayer);
        if (!connected)
        {
            uint32_t appear = RakNet::GetTime() + 1000;
            for (Pickup *pickup = pickups.head; pickup; pickup = pickup->next)
                pickup->appearTime = appear;
        }
    }
    p.moving = 0;
    p.firing = 0;
}

void ControlLocalPlayer()
{
    if (editorLayer != 0 || !IsPlayerSlot(localPlayer))
        return;
    UpdateCamera();
    Player &p = players[localPlayer];
    if (p.life <= 0)
    {
        Revive(p);
        return;
    }
    Drive(p);
    PullTrigger(p);
    PlaceTargetMark(p);
    ChooseWeapon(p);
    DisplayToggles();
    HostLevelDialog();
    AdvanceCounters(p);
}

void UpdateFireSound()
{
    bool playing = hge->Channel_IsPlaying(fireChannel);
    if (explosions.burningCount >= 1)
    {
        if (!playing)
            fireChannel = hge->Effect_PlayEx(sounds[SOUND_FIRE], 0, 0, 0.8f, true);   // silent for one frame
        else
        {
            hge->Channel_SetVolume(fireChannel, 30);
            hge->Channel_SetPanning(fireChannel, 0);
        }
    }
    else if (playing)
        hge->Channel_Stop(fireChannel);
}
